// Listener of the card-played push ("tarsu:iq:broadcast:move").
#ifndef CLASSES_MOVECARDLISTENERTASK_H_
#define CLASSES_MOVECARDLISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class MoveCardListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static TableCardReceivedStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_MOVECARDLISTENERTASK_H_
