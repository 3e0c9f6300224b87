// Request task: the player's choice of trump ("tarsu:iq:selecttrump").
#ifndef CLASSES_TRUMPSELECTIONTASK_H_
#define CLASSES_TRUMPSELECTIONTASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"
#include "shared/session/xmppnotifiertask.h"
#include "xmpp/jid.h"

namespace Tarsu_Jabber {

class TrumpSelectionTask : public buzz::XmppNotifierTask<TrumpCardInfoStruct> {
 public:
  // On the session's client; build the request, set the callback, start.
  TrumpSelectionTask() = default;

  // Prepares the iq "set" to the table |table_jid|.
  void SendTrump(const std::string& table_jid, const std::string& trump);

  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query(const std::string& trump);
  // Null when not |ok|; else the accepted trump (empty without it).
  static std::unique_ptr<TrumpCardInfoStruct> Parse(bool ok, const buzz::XmlElement* answer);

 protected:
  std::unique_ptr<TrumpCardInfoStruct> ExtractFromPacket(bool ok,
                                                         const buzz::XmlElement* answer) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_TRUMPSELECTIONTASK_H_
