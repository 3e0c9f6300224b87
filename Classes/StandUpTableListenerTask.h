// Listener of the stand-up push ("tarsu:iq:standup").
#ifndef CLASSES_STANDUPTABLELISTENERTASK_H_
#define CLASSES_STANDUPTABLELISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class StandUpTableListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static StandUpTableStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_STANDUPTABLELISTENERTASK_H_
