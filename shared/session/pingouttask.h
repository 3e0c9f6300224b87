// The single ping: one "pingx" that must be answered within 15 seconds.
#ifndef SHARED_SESSION_PINGOUTTASK_H_
#define SHARED_SESSION_PINGOUTTASK_H_

#include <memory>
#include <string>

#include "talk/base/sigslot.h"
#include "xmpp/xmpptask.h"

namespace buzz {

// Sends one ping to the own server at level 2 and ends quietly on the
// answer (of any type) from the own server; silence for 15 s emits
// SignalPingFailed. Runs on the XMPP thread.
class PingOutTask : public XmppTask {
 public:
  static constexpr char kPingId[] = "pingx";
  static constexpr int kTimeoutSeconds = 15;

  explicit PingOutTask(XmppClient* client);
  ~PingOutTask() override;

  // Prepares the ping; XMPP_RETURN_BADSTATE unless the task is still in INIT.
  XmppStatus Send();

  bool HandleStanza(const XmlElement* stanza) override;

  // An iq "get" to the own server with |id| and an empty query of "google:relay".
  static std::unique_ptr<XmlElement> MakePing(const std::string& id);

  sigslot::signal0<sigslot::single_threaded> SignalPingFailed;

 protected:
  int ProcessStart() override;
  int ProcessResponse() override;
  int OnTimeout() override;

 private:
  std::unique_ptr<XmlElement> request_;
};

}  // namespace buzz

#endif  // SHARED_SESSION_PINGOUTTASK_H_
