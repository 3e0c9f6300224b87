// Listener of the dealer and trump choice push ("tarsu:iq:announcedealer").
#ifndef CLASSES_DEALERTRUMPLISTENERTASK_H_
#define CLASSES_DEALERTRUMPLISTENERTASK_H_

#include <memory>

#include "Classes/TablePushListenerTask.h"
#include "Classes/TarsuJabberRecords.h"

namespace Tarsu_Jabber {

class DealerTrumpListenerTask : public TablePushListenerTask<DealerInfoStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  DealerTrumpListenerTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<DealerInfoStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<DealerInfoStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_DEALERTRUMPLISTENERTASK_H_
