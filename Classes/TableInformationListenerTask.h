// Listener of the table snapshot push ("tarsu:iq:tableinfo").
#ifndef CLASSES_TABLEINFORMATIONLISTENERTASK_H_
#define CLASSES_TABLEINFORMATIONLISTENERTASK_H_

#include <memory>

#include "Classes/TarsuJabberRecords.h"
#include "shared/session/xmpplistenertask.h"

namespace Tarsu_Jabber {

// Takes snapshots only from the game service's domain; each one names the
// session's current table, from which alone table play is then taken.
class TableInformationListenerTask : public buzz::XmppListenerTask<TableInfoStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  TableInformationListenerTask();
  // The session's current table is forgotten with its listener.
  ~TableInformationListenerTask() override;

  // The snapshot in |iq| as a new record; null when |iq| has no query in
  // this push's namespace. Timers are made absolute against the wall clock.
  static std::unique_ptr<TableInfoStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<TableInfoStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
  bool AcceptsSender(const buzz::XmlElement* stanza) const override;

 private:
  const buzz::XmppClient* const client_;  // the session's, for forgetting its table
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_TABLEINFORMATIONLISTENERTASK_H_
