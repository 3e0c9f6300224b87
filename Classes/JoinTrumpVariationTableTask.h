// Request task: the request to join a trump-variation table ("tarsu:iq:jointrumpvariation").
#ifndef CLASSES_JOINTRUMPVARIATIONTABLETASK_H_
#define CLASSES_JOINTRUMPVARIATIONTABLETASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"
#include "shared/session/xmppnotifiertask.h"
#include "xmpp/jid.h"

namespace Tarsu_Jabber {

class JoinTrumpVariationTableTask : public buzz::XmppNotifierTask<JoinPublicTableStruct> {
 public:
  // On the session's client; build the request, set the callback, start.
  JoinTrumpVariationTableTask() = default;

  // Prepares the iq "set" to the game service |to|.
  void JoinTable(const buzz::Jid& to, const std::string& bet_value);

  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query(const std::string& bet_value);
  // A record always: the answer's message when |ok|, its error text otherwise.
  static std::unique_ptr<JoinPublicTableStruct> Parse(bool ok, const buzz::XmlElement* answer);

 protected:
  std::unique_ptr<JoinPublicTableStruct> ExtractFromPacket(bool ok,
                                                           const buzz::XmlElement* answer) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_JOINTRUMPVARIATIONTABLETASK_H_
