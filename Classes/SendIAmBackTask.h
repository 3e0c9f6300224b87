// Request task: the notice that the player is back at the table ("tarsu:iq:iamback").
#ifndef CLASSES_SENDIAMBACKTASK_H_
#define CLASSES_SENDIAMBACKTASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"
#include "shared/session/xmppnotifiertask.h"
#include "xmpp/jid.h"

namespace Tarsu_Jabber {

class SendIAmBackTask : public buzz::XmppNotifierTask<BackOnTableStruct> {
 public:
  // On the session's client; build the request, set the callback, start.
  SendIAmBackTask() = default;

  // Prepares the iq "set" to the table |table_jid|.
  void SendIAmBack(const std::string& table_jid);

  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query();
  // Null when not |ok|; else the table that took the notice.
  static std::unique_ptr<BackOnTableStruct> Parse(bool ok, const buzz::XmlElement* answer);

 protected:
  std::unique_ptr<BackOnTableStruct> ExtractFromPacket(bool ok,
                                                       const buzz::XmlElement* answer) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_SENDIAMBACKTASK_H_
