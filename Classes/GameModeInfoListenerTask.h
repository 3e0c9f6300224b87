// Listener of the game modes push ("tarsu:iq:gamemodeinfo").
#ifndef CLASSES_GAMEMODEINFOLISTENERTASK_H_
#define CLASSES_GAMEMODEINFOLISTENERTASK_H_

#include <memory>

#include "Classes/TarsuJabberRecords.h"
#include "shared/session/xmpplistenertask.h"

namespace Tarsu_Jabber {

class GameModeInfoListenerTask : public buzz::XmppListenerTask<GameModeInfoStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  GameModeInfoListenerTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<GameModeInfoStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<GameModeInfoStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_GAMEMODEINFOLISTENERTASK_H_
