// The task runner of one session: owns the client as its child task and runs tasks on the XMPP thread.
#ifndef XMPP_XMPPPUMP_H_
#define XMPP_XMPPPUMP_H_

#include <memory>

#include "talk/base/messagehandler.h"
#include "talk/base/sigslot.h"
#include "talk/base/taskrunner.h"
#include "xmpp/xmppengine.h"

namespace buzz {

class AsyncSocket;
class XmlElement;
class XmppClient;
class XmppClientSettings;

// Told of the pump's state changes.
class XmppPumpNotify {
 public:
  virtual ~XmppPumpNotify() = default;
  // A state the pump had not reported before.
  virtual void OnStateChange(XmppEngine::State state) = 0;
};

// Wake-ups post a message to the calling thread's queue; its dispatch runs
// every ready task. Create, use and delete it on the session's XMPP thread.
// Deleting it aborts and deletes the client (and with it the engine and socket).
class XmppPump : public talk_base::MessageHandler, public talk_base::TaskRunner {
 public:
  // |notify| (not owned, may be null) hears each new state once.
  explicit XmppPump(XmppPumpNotify* notify = nullptr);
  ~XmppPump() override;

  // Reports state 1, then, while the client task lives, hands it the
  // settings and |socket| and starts it.
  void DoLogin(const XmppClientSettings& settings, std::unique_ptr<AsyncSocket> socket);
  // Disconnects the client while it lives, then reports state 4.
  void DoDisconnect();
  // XMPP_RETURN_BADSTATE once the client task has ended.
  XmppStatus SendStanza(const XmlElement* stanza);

  // The session's client; valid while its task lives (see AllChildrenDone).
  XmppClient* client() const { return client_; }
  // The last state reported.
  XmppEngine::State state() const { return state_; }

  // Stores a new state and tells the notify target; repeats are dropped.
  void OnStateChange(XmppEngine::State state);

  // Posts one message to the calling thread's queue; each one runs the tasks.
  void WakeTasks() override;
  // The one clock's milliseconds (talk_base::TimeMillis), which never wrap.
  int64_t CurrentTime() override;
  // Runs every ready task, whatever the message.
  void OnMessage(talk_base::Message* msg) override;

 private:
  XmppClient* client_;  // a child task: once started, the runner deletes it
  bool client_started_ = false;
  XmppEngine::State state_ = XmppEngine::STATE_NONE;
  XmppPumpNotify* const notify_;
};

}  // namespace buzz

#endif  // XMPP_XMPPPUMP_H_
