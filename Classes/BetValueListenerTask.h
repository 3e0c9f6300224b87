// Listener of the bids push ("tarsu:iq:broadcast:bid").
#ifndef CLASSES_BETVALUELISTENERTASK_H_
#define CLASSES_BETVALUELISTENERTASK_H_

#include <memory>

#include "Classes/TablePushListenerTask.h"
#include "Classes/TarsuJabberRecords.h"

namespace Tarsu_Jabber {

class BetValueListenerTask : public TablePushListenerTask<BetValueStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  BetValueListenerTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<BetValueStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<BetValueStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_BETVALUELISTENERTASK_H_
