// Listener of the turn push ("tarsu:iq:broadcast:turn").
#ifndef CLASSES_PLAYERTURNLISTENERTASK_H_
#define CLASSES_PLAYERTURNLISTENERTASK_H_

#include <memory>

#include "Classes/TablePushListenerTask.h"
#include "Classes/TarsuJabberRecords.h"

namespace Tarsu_Jabber {

class PlayerTurnListenerTask : public TablePushListenerTask<TurnReceivedStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  PlayerTurnListenerTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<TurnReceivedStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<TurnReceivedStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_PLAYERTURNLISTENERTASK_H_
