// Listener of the dealt hand push ("tarsu:iq:player_cards").
#ifndef CLASSES_HANDCARDSRECEIVEDLISTENERTASK_H_
#define CLASSES_HANDCARDSRECEIVEDLISTENERTASK_H_

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class HandCardsReceivedListenerTask {
 public:
  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static TarsuHandCardsReceivedStruct* Parse(const buzz::XmlElement* iq);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_HANDCARDSRECEIVEDLISTENERTASK_H_
