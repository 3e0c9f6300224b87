// The session hub's own tasks that a higher layer builds: its server-message listeners and the game vCard request.
#ifndef SHARED_SESSION_SERVER_TASKS_H_
#define SHARED_SESSION_SERVER_TASKS_H_

#include <memory>

#include "xmpp/jid.h"

class CJabber;
struct VCardInfoStrt;

namespace buzz {

class XmppClient;

// The hub starts these tasks through the installed instance; without one it
// starts none of them. Every call comes on the XMPP thread.
class ServerTasks {
 public:
  virtual ~ServerTasks() = default;

  // The installed instance, or null.
  static ServerTasks* Get();
  // Installs |tasks| (not owned; null removes it).
  static void Install(ServerTasks* tasks);

  // While logging in, after the keep-alive: starts the deep-link, friend-list,
  // admin-message and Facebook-post listeners on |client|, in this order,
  // each delivering to |hub| on the main thread.
  virtual void StartListeners(CJabber* hub, XmppClient* client) = 0;
  // Starts a game vCard request (a set, else a get) for |card| to |to|;
  // its result reaches the hub's OnVcardInfoSuccess or OnVcardInfoError.
  virtual void StartVcardRequest(CJabber* hub, XmppClient* client,
                                 std::unique_ptr<VCardInfoStrt> card, bool set,
                                 const Jid& to) = 0;
};

}  // namespace buzz

#endif  // SHARED_SESSION_SERVER_TASKS_H_
