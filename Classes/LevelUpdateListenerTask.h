// Listener of the level-up push ("tarsu:iq:userlevelup").
#ifndef CLASSES_LEVELUPDATELISTENERTASK_H_
#define CLASSES_LEVELUPDATELISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class LevelUpdateListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static PlayerInfoStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_LEVELUPDATELISTENERTASK_H_
