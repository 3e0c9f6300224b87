// Listener of the table snapshot push ("tarsu:iq:tableinfo").
#ifndef CLASSES_TABLEINFORMATIONLISTENERTASK_H_
#define CLASSES_TABLEINFORMATIONLISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class TableInformationListenerTask {
 public:
  // The snapshot in |iq| as a new record; null when |iq| has no query in
  // this push's namespace. Timers are made absolute against the wall clock.
  static TableInfoStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_TABLEINFORMATIONLISTENERTASK_H_
