// Listens for the Facebook posts the game service pushes.
#ifndef SHARED_TASKS_GAMEFBPOSTLISTENERTASK_H_
#define SHARED_TASKS_GAMEFBPOSTLISTENERTASK_H_

#include <memory>
#include <string>

#include "shared/session/xmpplistenertask.h"

namespace buzz {

// A listener for ("game:iq:fbpost", "query"). Only a "set" carries a post;
// any other type delivers an empty text.
class GameFBPostListenerTask : public XmppListenerTask<std::string> {
 public:
  // On the installed hub's client.
  GameFBPostListenerTask();
  // On the client among |parent|'s ancestors.
  explicit GameFBPostListenerTask(talk_base::TaskParent* parent);

  std::unique_ptr<std::string> ExtractFromPacket(const XmlElement* stanza) override;
};

}  // namespace buzz

#endif  // SHARED_TASKS_GAMEFBPOSTLISTENERTASK_H_
