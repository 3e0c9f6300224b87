// Tells the game service the device's push token.
#ifndef SHARED_SESSION_SETPUSHTOKENTASK_H_
#define SHARED_SESSION_SETPUSHTOKENTASK_H_

#include <memory>
#include <string>

#include "talk/base/sigslot.h"
#include "xmpp/xmpptask.h"

namespace buzz {

// One iq "set" to the own server at level 2 in "jabber:iq:devicetoken"
// with the token, the platform "android_fcm" and the device id. The own
// server's answer emits SignalPushTokenSet for a "result" and
// SignalPushTokenFailed for anything else; 30 s of silence emits the
// base's SignalTaskTimeout. Runs on the XMPP thread.
class SetPushTokenTask : public XmppTask {
 public:
  static constexpr int kTimeoutSeconds = 30;

  explicit SetPushTokenTask(talk_base::Task* parent);
  ~SetPushTokenTask() override;

  // Prepares the request with the next id; XMPP_RETURN_BADSTATE unless the
  // task is still in INIT.
  XmppStatus SendSetPushToken(const std::string& token, const std::string& device_id);
  // "SetPushTokenTask" and the class's counter, which then goes up.
  static std::string NextId();

  bool HandleStanza(const XmlElement* stanza) override;

  // The request id (empty before a send operation).
  const std::string& id() const { return id_; }

  sigslot::signal0<sigslot::single_threaded> SignalPushTokenFailed;
  sigslot::signal0<sigslot::single_threaded> SignalPushTokenSet;

 protected:
  int ProcessStart() override;
  int ProcessResponse() override;
  int OnTimeout() override;

  // Keeps |request| and its |id| as the prepared request.
  void Prepare(std::unique_ptr<XmlElement> request, const std::string& id);

 private:
  std::unique_ptr<XmlElement> request_;
  std::string id_;
};

// The older form in "jabber:iq:deviceid", with the token only; nothing in
// the system makes one.
class SetDeviceTokenTask : public SetPushTokenTask {
 public:
  explicit SetDeviceTokenTask(talk_base::Task* parent);

  // Prepares the request; XMPP_RETURN_BADSTATE unless still in INIT.
  XmppStatus SendSetDeviceToken(const std::string& token);
  // "SetDeviceTokenTask" and the class's own counter.
  static std::string NextId();
};

}  // namespace buzz

#endif  // SHARED_SESSION_SETPUSHTOKENTASK_H_
