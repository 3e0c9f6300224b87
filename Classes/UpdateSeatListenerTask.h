// Listener of the seat update push ("tarsu:iq:updateseat").
#ifndef CLASSES_UPDATESEATLISTENERTASK_H_
#define CLASSES_UPDATESEATLISTENERTASK_H_

#include <memory>

#include "Classes/TablePushListenerTask.h"
#include "Classes/TarsuJabberRecords.h"

namespace Tarsu_Jabber {

class UpdateSeatListenerTask : public TablePushListenerTask<SeatInfoStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  UpdateSeatListenerTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<SeatInfoStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<SeatInfoStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_UPDATESEATLISTENERTASK_H_
