// Listener of the scoreboard push ("tarsu:iq:broadcast:leader").
#ifndef CLASSES_SCOREBOARDINFOLISTENERTASK_H_
#define CLASSES_SCOREBOARDINFOLISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class ScoreBoardInfoListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static ScoreBoardInfoStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_SCOREBOARDINFOLISTENERTASK_H_
