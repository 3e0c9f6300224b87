// Listens for the pages of the friend list the game service pushes after login.
#ifndef SHARED_TASKS_FRIENDSINFOTASK_H_
#define SHARED_TASKS_FRIENDSINFOTASK_H_

#include <memory>

#include "shared/session/xmpplistenertask.h"
#include "shared/tasks/friendinfo.h"

namespace buzz {

// A listener for QN_RAVLEN_FRIENDS_QUERY, whatever the IQ's type.
class FriendsInfoTask : public XmppListenerTask<FriendInfoStrct> {
 public:
  // On the installed hub's client.
  FriendsInfoTask();
  // On the client among |parent|'s ancestors.
  explicit FriendsInfoTask(talk_base::TaskParent* parent);

  // The page: its friends in document order, and whether it is the last.
  std::unique_ptr<FriendInfoStrct> ExtractFromPacket(const XmlElement* stanza) override;
};

}  // namespace buzz

#endif  // SHARED_TASKS_FRIENDSINFOTASK_H_
