// A thread whose message loop survives handlers that throw: each exception becomes one log line.
#ifndef XMPP_GUARDEDTHREAD_H_
#define XMPP_GUARDEDTHREAD_H_

#include "talk/base/thread.h"

namespace buzz {

// The XMPP thread of a session. Every message, sent or posted, and every
// socket event runs under a guard: an exception that escapes is written to
// the log at level 1 (tag "Thread::ProcessMessages") and the loop goes on
// with the next message. The work of the failed handler is lost.
class GuardedThread : public talk_base::Thread {
 public:
  // |ss| as for talk_base::Thread (not owned; nullptr: a socket server of its own).
  explicit GuardedThread(talk_base::SocketServer* ss = nullptr);
  ~GuardedThread() override;

  // Runs the guarded loop for |cms| ms (kForever: until quit); false when it
  // ended because the queue is quitting. Call it on a GuardedThread: the
  // base class's loop guards messages but not socket events.
  bool ProcessMessages(int cms);
  void Run() override;
  void Dispatch(talk_base::Message* pmsg) override;
};

}  // namespace buzz

#endif  // XMPP_GUARDEDTHREAD_H_
