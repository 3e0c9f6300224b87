// Listener of the chosen trump push ("tarsu:iq:broadcast:trumpcard").
#ifndef CLASSES_SELECTEDTRUMPLISTENERTASK_H_
#define CLASSES_SELECTEDTRUMPLISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class SelectedTrumpListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static TrumpCardInfoStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_SELECTEDTRUMPLISTENERTASK_H_
