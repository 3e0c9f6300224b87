// Listener of the game modes push ("tarsu:iq:gamemodeinfo").
#ifndef CLASSES_GAMEMODEINFOLISTENERTASK_H_
#define CLASSES_GAMEMODEINFOLISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class GameModeInfoListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static GameModeInfoStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_GAMEMODEINFOLISTENERTASK_H_
