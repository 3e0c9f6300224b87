// Listener of the bids push ("tarsu:iq:broadcast:bid").
#ifndef CLASSES_BETVALUELISTENERTASK_H_
#define CLASSES_BETVALUELISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class BetValueListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static BetValueStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_BETVALUELISTENERTASK_H_
