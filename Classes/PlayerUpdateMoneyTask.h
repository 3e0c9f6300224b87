// Listener of the money and statistics push ("tarsu:iq:updatemoney").
#ifndef CLASSES_PLAYERUPDATEMONEYTASK_H_
#define CLASSES_PLAYERUPDATEMONEYTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class PlayerUpdateMoneyTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static PlayerUpdateMoneyStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_PLAYERUPDATEMONEYTASK_H_
