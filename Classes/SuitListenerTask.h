// Listener of the lead card push ("tarsu:iq:broadcast:challcolor").
#ifndef CLASSES_SUITLISTENERTASK_H_
#define CLASSES_SUITLISTENERTASK_H_

#include <memory>

#include "Classes/TablePushListenerTask.h"
#include "Classes/TarsuJabberRecords.h"

namespace Tarsu_Jabber {

class SuitListenerTask : public TablePushListenerTask<TableCardReceivedStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  SuitListenerTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<TableCardReceivedStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<TableCardReceivedStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_SUITLISTENERTASK_H_
