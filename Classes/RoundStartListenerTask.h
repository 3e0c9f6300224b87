// Listener of the round start push ("tarsu:iq:broadcast:gamestart").
#ifndef CLASSES_ROUNDSTARTLISTENERTASK_H_
#define CLASSES_ROUNDSTARTLISTENERTASK_H_

#include <memory>

#include "Classes/TablePushListenerTask.h"
#include "Classes/TarsuJabberRecords.h"

namespace Tarsu_Jabber {

class RoundStartListenerTask : public TablePushListenerTask<RoundStartStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  RoundStartListenerTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<RoundStartStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<RoundStartStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_ROUNDSTARTLISTENERTASK_H_
