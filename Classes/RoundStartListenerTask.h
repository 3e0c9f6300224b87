// Listener of the round start push ("tarsu:iq:broadcast:gamestart").
#ifndef CLASSES_ROUNDSTARTLISTENERTASK_H_
#define CLASSES_ROUNDSTARTLISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class RoundStartListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static RoundStartStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_ROUNDSTARTLISTENERTASK_H_
