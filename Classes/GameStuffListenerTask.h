// Listener of the game links push ("tarsu:iq:gamestuff").
#ifndef CLASSES_GAMESTUFFLISTENERTASK_H_
#define CLASSES_GAMESTUFFLISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class GameStuffListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static GameStuffStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_GAMESTUFFLISTENERTASK_H_
