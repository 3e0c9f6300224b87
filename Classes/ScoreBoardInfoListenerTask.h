// Listener of the scoreboard push ("tarsu:iq:broadcast:leader").
#ifndef CLASSES_SCOREBOARDINFOLISTENERTASK_H_
#define CLASSES_SCOREBOARDINFOLISTENERTASK_H_

#include <memory>

#include "Classes/TablePushListenerTask.h"
#include "Classes/TarsuJabberRecords.h"

namespace Tarsu_Jabber {

class ScoreBoardInfoListenerTask : public TablePushListenerTask<ScoreBoardInfoStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  ScoreBoardInfoListenerTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<ScoreBoardInfoStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<ScoreBoardInfoStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_SCOREBOARDINFOLISTENERTASK_H_
