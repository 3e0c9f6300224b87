// Listener of the dealt hand push ("tarsu:iq:player_cards").
#ifndef CLASSES_HANDCARDSRECEIVEDLISTENERTASK_H_
#define CLASSES_HANDCARDSRECEIVEDLISTENERTASK_H_

#include <memory>

#include "Classes/TablePushListenerTask.h"
#include "Classes/TarsuJabberRecords.h"

namespace Tarsu_Jabber {

class HandCardsReceivedListenerTask : public TablePushListenerTask<TarsuHandCardsReceivedStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  HandCardsReceivedListenerTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<TarsuHandCardsReceivedStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<TarsuHandCardsReceivedStruct> ExtractFromPacket(
      const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_HANDCARDSRECEIVEDLISTENERTASK_H_
