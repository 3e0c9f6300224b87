// The few calls that session tasks make to the session hub, which implements them.
#ifndef SHARED_SESSION_TASK_HUB_H_
#define SHARED_SESSION_TASK_HUB_H_

#include "xmpp/jid.h"

namespace buzz {

class XmppClient;
class XmppTask;

// The session hub as the tasks see it. The hub installs itself once it is
// set up and removes itself before it goes; tests install a fake. The
// calls are made on the XMPP thread.
class TaskHub {
 public:
  virtual ~TaskHub() = default;

  // The client of the current session; tasks are made only while it lives.
  virtual XmppClient* getXmppClient() = 0;
  // A request went unanswered: the hub closes the session.
  virtual void OnPingmeBackFailed(XmppTask* task) = 0;
  // The game service's JID (the connection settings' game_server); its
  // domain is that of the service and its tables.
  virtual Jid getGameServer() = 0;

  // The installed hub, or null.
  static TaskHub* Get();
  // Installs |hub|; null removes the installed one.
  static void Install(TaskHub* hub);
};

}  // namespace buzz

#endif  // SHARED_SESSION_TASK_HUB_H_
