// Request task: the request to leave the table ("tarsu:iq:leavetable").
#ifndef CLASSES_LEAVETABLETASK_H_
#define CLASSES_LEAVETABLETASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"
#include "shared/session/xmppnotifiertask.h"
#include "xmpp/jid.h"

namespace Tarsu_Jabber {

class LeaveTableTask : public buzz::XmppNotifierTask<StandUpTableStruct> {
 public:
  // On the session's client; build the request, set the callback, start.
  LeaveTableTask() = default;

  // Prepares the iq "set" to the table |to|.
  void LeaveTable(const buzz::Jid& to);

  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query();
  // Null when |ok|; a refusal gives the error text of the answer (a direct child of the iq).
  static std::unique_ptr<StandUpTableStruct> Parse(bool ok, const buzz::XmlElement* answer);

 protected:
  std::unique_ptr<StandUpTableStruct> ExtractFromPacket(bool ok,
                                                        const buzz::XmlElement* answer) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_LEAVETABLETASK_H_
