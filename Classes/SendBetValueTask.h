// Request task: the player's bid ("tarsu:iq:bidvalue").
#ifndef CLASSES_SENDBETVALUETASK_H_
#define CLASSES_SENDBETVALUETASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"
#include "shared/session/xmppnotifiertask.h"
#include "xmpp/jid.h"

namespace Tarsu_Jabber {

// The bid request's namespace, "tarsu:iq:bidvalue".
extern const std::string NS_RAVLEN_BET_VALUE;

class SendBetValueTask : public buzz::XmppNotifierTask<BetValueStruct> {
 public:
  // On the session's client; build the request, set the callback, start.
  SendBetValueTask() = default;

  // Prepares the iq "set" to the table |to|.
  void SendBet(const buzz::Jid& to, const std::string& value);

  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query(const std::string& value);
  // Whatever |ok| says: null without the query, else the echoed bid and the table.
  static std::unique_ptr<BetValueStruct> Parse(bool ok, const buzz::XmlElement* answer);

 protected:
  std::unique_ptr<BetValueStruct> ExtractFromPacket(bool ok,
                                                    const buzz::XmlElement* answer) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_SENDBETVALUETASK_H_
