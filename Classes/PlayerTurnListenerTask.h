// Listener of the turn push ("tarsu:iq:broadcast:turn").
#ifndef CLASSES_PLAYERTURNLISTENERTASK_H_
#define CLASSES_PLAYERTURNLISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class PlayerTurnListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static TurnReceivedStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_PLAYERTURNLISTENERTASK_H_
