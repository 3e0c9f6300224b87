// The keep-alive: a watched ping, a spare ping after its answer, and again 30 seconds later.
#ifndef SHARED_SESSION_PERIODICPINGOUTTASK_H_
#define SHARED_SESSION_PERIODICPINGOUTTASK_H_

#include <memory>

#include "talk/base/sigslot.h"
#include "xmpp/xmpptask.h"

namespace buzz {

// Runs for the whole session at level 2. Every ping has the id "ping".
// While a watched ping waits, the own server's answer (of any type) is
// taken; a spare ping follows at once and its answer is not taken. 30 s
// after each send the next watched ping goes out, unless the watched one
// went unanswered: then SignalPingFailed is emitted and the task ends.
// Runs on the XMPP thread.
class PeriodicPingOutTask : public XmppTask {
 public:
  static constexpr char kPingId[] = "ping";
  static constexpr int kTimeoutSeconds = 30;

  explicit PeriodicPingOutTask(XmppClient* client);
  ~PeriodicPingOutTask() override;

  // Prepares the first ping; XMPP_RETURN_BADSTATE unless the task is still in INIT.
  XmppStatus Send();

  bool HandleStanza(const XmlElement* stanza) override;

  // True while the answer to the last ping is awaited.
  bool watching() const { return watching_; }

  sigslot::signal0<sigslot::single_threaded> SignalPingFailed;

 protected:
  int ProcessStart() override;
  int ProcessResponse() override;
  int OnTimeout() override;

 private:
  std::unique_ptr<XmlElement> request_;
  bool watching_ = false;
};

}  // namespace buzz

#endif  // SHARED_SESSION_PERIODICPINGOUTTASK_H_
