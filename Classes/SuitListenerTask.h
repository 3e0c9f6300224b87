// Listener of the lead card push ("tarsu:iq:broadcast:challcolor").
#ifndef CLASSES_SUITLISTENERTASK_H_
#define CLASSES_SUITLISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class SuitListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static TableCardReceivedStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_SUITLISTENERTASK_H_
