// Listener of the game links push ("tarsu:iq:gamestuff").
#ifndef CLASSES_GAMESTUFFLISTENERTASK_H_
#define CLASSES_GAMESTUFFLISTENERTASK_H_

#include <memory>

#include "Classes/TarsuJabberRecords.h"
#include "shared/session/xmpplistenertask.h"

namespace Tarsu_Jabber {

class GameStuffListenerTask : public buzz::XmppListenerTask<GameStuffStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  GameStuffListenerTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<GameStuffStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<GameStuffStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_GAMESTUFFLISTENERTASK_H_
