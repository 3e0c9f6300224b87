// Listener of the dealer and trump choice push ("tarsu:iq:announcedealer").
#ifndef CLASSES_DEALERTRUMPLISTENERTASK_H_
#define CLASSES_DEALERTRUMPLISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class DealerTrumpListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static DealerInfoStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_DEALERTRUMPLISTENERTASK_H_
