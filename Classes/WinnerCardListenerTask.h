// Listener of the trick winner push ("tarsu:iq:broadcast:winner").
#ifndef CLASSES_WINNERCARDLISTENERTASK_H_
#define CLASSES_WINNERCARDLISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class WinnerCardListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static TableCardReceivedStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_WINNERCARDLISTENERTASK_H_
