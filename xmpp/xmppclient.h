// The XMPP client: the task that owns one connection, its stream engine and its socket.
#ifndef XMPP_XMPPCLIENT_H_
#define XMPP_XMPPCLIENT_H_

#include <memory>
#include <string>

#include "talk/base/sigslot.h"
#include "talk/base/task.h"
#include "xmpp/jid.h"
#include "xmpp/xmppengine.h"

namespace buzz {

class AsyncSocket;
class XmlElement;
class XmppClientSettings;
class XmppTask;

// A task under the pump. Connect copies what the session needs from the
// settings; the task's first steps install the login mechanism, resolve the
// server and ask the socket to connect; from then on socket events feed the
// engine and the engine's output goes to the socket. Every state change is
// reported on SignalClientState, the closed state (4) exactly once.
// Everything runs on the session's XMPP thread.
class XmppClient : public talk_base::Task, public sigslot::has_slots<sigslot::single_threaded> {
 public:
  // The type code under which tasks find the client among their parents.
  static constexpr int kTypeCode = 0x366c1e47;

  // The client's own task states, after the task library's.
  enum {
    STATE_PRE_XMPP_LOGIN = STATE_NEXT,
    STATE_START_XMPP_LOGIN = STATE_NEXT + 1,
  };

  explicit XmppClient(talk_base::TaskParent* parent);
  ~XmppClient() override;

  // Prepares a session on |socket|, which the client takes over. Reports
  // state 1 first. XMPP_RETURN_BADARGUMENT without a socket,
  // XMPP_RETURN_BADSTATE when a socket is already set. Later changes to
  // |settings| do not reach the session.
  XmppStatus Connect(const XmppClientSettings& settings, const std::string& language,
                     std::unique_ptr<AsyncSocket> socket);
  // Ends the stream (closing tag when open), reports the close and deletes
  // the socket. XMPP_RETURN_BADSTATE when no socket is set.
  XmppStatus Disconnect();

  // The engine's state; STATE_NONE before Connect.
  XmppEngine::State GetState() const;
  // The engine's error (ERROR_NONE before Connect); the subcode goes to |*subcode|.
  XmppEngine::Error GetError(int* subcode) const;
  // The last stream error element received, or null.
  const XmlElement* GetStreamError() const;

  // The bound full JID (empty before the login succeeded).
  const Jid& jid() const;
  // The next stanza id; the empty text before Connect.
  std::string NextId();
  // Forwarded to the engine; XMPP_RETURN_BADSTATE before Connect.
  XmppStatus SendStanza(const XmlElement* stanza);
  XmppStatus SendStanzaError(const XmlElement* stanza, XmppStanzaError code,
                             const std::string& text);
  XmppStatus SendRaw(const std::string& text);
  // The engine, or null before Connect.
  XmppEngine* engine() const;

  // Registers a task's stanza handler with the engine at |level|, and removes it again.
  XmppStatus AddXmppTask(XmppTask* task, XmppEngine::HandlerLevel level);
  XmppStatus RemoveXmppTask(XmppTask* task);

  const std::string& appName() const;
  const std::string& appVersion() const;
  const std::string& platform() const;

  // The client itself for kTypeCode, else the parent's answer.
  talk_base::TaskParent* GetParent(int code) override;

  sigslot::signal1<XmppEngine::State, sigslot::single_threaded> SignalClientState;
  // Each chunk read from and written to the socket.
  sigslot::signal2<const char*, int, sigslot::single_threaded> SignalRawInput;
  sigslot::signal2<const char*, int, sigslot::single_threaded> SignalRawOutput;
  // Tasks connect to it when they are made; the client never emits it.
  sigslot::signal0<sigslot::single_threaded> SignalClientDisconnect;

 protected:
  std::string GetStateName(int state) const override;
  int Process(int state) override;
  int ProcessStart() override;
  int ProcessResponse() override;

 private:
  class Private;
  friend class Private;

  int ProcessStartXmppLogin();
  // Reports the closed state unless it has been reported already.
  void EnsureClosed();

  std::unique_ptr<Private> d_;
  bool delivering_signal_ = false;
};

}  // namespace buzz

#endif  // XMPP_XMPPCLIENT_H_
