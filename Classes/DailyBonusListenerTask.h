// Listener of the daily bonus push ("tarsu:iq:dailybonus").
#ifndef CLASSES_DAILYBONUSLISTENERTASK_H_
#define CLASSES_DAILYBONUSLISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class DailyBonusListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static DailyBonusStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_DAILYBONUSLISTENERTASK_H_
