// Listens for the admin and offer messages the game service pushes.
#ifndef SHARED_TASKS_GAMEADMINMESSAGELISTENERTASK_H_
#define SHARED_TASKS_GAMEADMINMESSAGELISTENERTASK_H_

#include <memory>

#include "shared/session/xmpplistenertask.h"
#include "shared/tasks/adminmessageinfo.h"

namespace talk_common {

// A listener for ("ravlen:game:adminmessage", "query").
class GameAdminMessageListenerTask : public buzz::XmppListenerTask<AdminMessageInfo> {
 public:
  // On the installed hub's client.
  GameAdminMessageListenerTask();
  // On the client among |parent|'s ancestors.
  explicit GameAdminMessageListenerTask(talk_base::TaskParent* parent);

  // The record of one push; unreadable numbers read as 0.
  std::unique_ptr<AdminMessageInfo> ExtractFromPacket(const buzz::XmlElement* stanza) override;
};

}  // namespace talk_common

#endif  // SHARED_TASKS_GAMEADMINMESSAGELISTENERTASK_H_
