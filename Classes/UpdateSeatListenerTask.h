// Listener of the seat update push ("tarsu:iq:updateseat").
#ifndef CLASSES_UPDATESEATLISTENERTASK_H_
#define CLASSES_UPDATESEATLISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class UpdateSeatListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static SeatInfoStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_UPDATESEATLISTENERTASK_H_
