// The client side of the login to the game service, up to the open stream.
#ifndef XMPP_XMPPLOGINTASK_H_
#define XMPP_XMPPLOGINTASK_H_

#include <deque>
#include <memory>
#include <string>

#include "xmpp/jid.h"

namespace buzz {

class QName;
class SaslMechanism;
class XmlElement;
class XmppEngineImpl;

// Sends the stream header and the login element in one write, then expects
// the server's stream header and directly its SASL success with the bound JID.
// With TLS use on, the TLS handshake runs first and one header follows it.
class XmppLoginTask {
 public:
  enum LoginState {
    LOGINSTATE_INIT = 0,             // the stream header is to be sent
    LOGINSTATE_TLS_INIT = 3,         // TLS is to be started (TLS use on)
    LOGINSTATE_AUTH_INIT = 4,        // the login element is to be sent
    LOGINSTATE_STREAMSTART_SENT = 5, // waiting for the server's stream header
    LOGINSTATE_SASL_RUNNING = 6,     // waiting for the SASL success
    LOGINSTATE_DONE = 16,            // success or failure
  };

  explicit XmppLoginTask(XmppEngineImpl* engine);
  ~XmppLoginTask();
  XmppLoginTask(const XmppLoginTask&) = delete;
  XmppLoginTask& operator=(const XmppLoginTask&) = delete;

  bool IsDone() const { return state_ == LOGINSTATE_DONE; }
  LoginState state() const { return state_; }
  // Whether the task waits for XmppEngineImpl::TlsConnected.
  bool IsWaitingForTls() const { return tls_started_; }
  // True while the server's first element is a SASL failure whose first
  // child has not come yet.
  bool IsAwaitingRefusal() const { return state_ == LOGINSTATE_STREAMSTART_SENT && refusal_root_; }
  // The refusal root ended, or its read ended, without a not-authorized
  // child: the login fails with the version error.
  void EndRefusal();

  // Runs the exchange with |element| (null to start it, or after the TLS
  // handshake). True while it goes on or has just succeeded.
  bool IncomingStanza(const XmlElement* element, bool is_stream_header);
  // Holds back a copy of an outgoing stanza until the login succeeds.
  void OutgoingStanza(const XmlElement* element);
  // The TLS handshake finished; the header and the login element follow.
  bool TlsConnected();

  // Unused by the exchange itself: keeps a copy of a stream features element.
  bool HandleFeatures(const XmlElement* element);
  const XmlElement* GetFeature(const QName& name) const;

  const std::string& stream_id() const { return stream_id_; }

 private:
  bool Advance();
  bool HandleStartStream(const XmlElement* element);
  const XmlElement* NextStanza();
  void FlushQueuedStanzas();
  bool Failure(int reason);

  XmppEngineImpl* const engine_;
  LoginState state_ = LOGINSTATE_INIT;
  bool tls_started_ = false;
  bool refusal_root_ = false;  // the server's first element was a SASL failure start tag
  const XmlElement* current_ = nullptr;
  bool current_is_header_ = false;
  std::unique_ptr<XmlElement> features_;
  Jid full_jid_;
  std::string stream_id_;
  std::deque<std::unique_ptr<XmlElement>> queued_;
  std::unique_ptr<SaslMechanism> mechanism_;
};

}  // namespace buzz

#endif  // XMPP_XMPPLOGINTASK_H_
