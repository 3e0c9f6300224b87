// Listener of the stand-up push ("tarsu:iq:standup").
#ifndef CLASSES_STANDUPTABLELISTENERTASK_H_
#define CLASSES_STANDUPTABLELISTENERTASK_H_

#include <memory>

#include "Classes/TablePushListenerTask.h"
#include "Classes/TarsuJabberRecords.h"

namespace Tarsu_Jabber {

class StandUpTableListenerTask : public TablePushListenerTask<StandUpTableStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  StandUpTableListenerTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<StandUpTableStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<StandUpTableStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_STANDUPTABLELISTENERTASK_H_
