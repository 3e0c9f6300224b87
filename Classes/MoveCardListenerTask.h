// Listener of the card-played push ("tarsu:iq:broadcast:move").
#ifndef CLASSES_MOVECARDLISTENERTASK_H_
#define CLASSES_MOVECARDLISTENERTASK_H_

#include <memory>

#include "Classes/TablePushListenerTask.h"
#include "Classes/TarsuJabberRecords.h"

namespace Tarsu_Jabber {

class MoveCardListenerTask : public TablePushListenerTask<TableCardReceivedStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  MoveCardListenerTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<TableCardReceivedStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<TableCardReceivedStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_MOVECARDLISTENERTASK_H_
