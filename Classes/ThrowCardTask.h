// Request task: the card the player throws ("tarsu:iq:throwcard").
#ifndef CLASSES_THROWCARDTASK_H_
#define CLASSES_THROWCARDTASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"
#include "shared/session/xmppnotifiertask.h"
#include "xmpp/jid.h"

namespace Tarsu_Jabber {

class ThrowCardTask : public buzz::XmppNotifierTask<TableCardReceivedStruct> {
 public:
  // On the session's client; build the request, set the callback, start.
  ThrowCardTask() = default;

  // Prepares the iq "set" to the table |table_jid|.
  void SendCard(const std::string& table_jid, const std::string& card);

  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query(const std::string& card);
  // Whatever |ok| says: null without the query, else the echoed card and the table.
  static std::unique_ptr<TableCardReceivedStruct> Parse(bool ok, const buzz::XmlElement* answer);

 protected:
  std::unique_ptr<TableCardReceivedStruct> ExtractFromPacket(
      bool ok, const buzz::XmlElement* answer) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_THROWCARDTASK_H_
