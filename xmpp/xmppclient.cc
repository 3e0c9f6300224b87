// The XMPP client: the task that owns one connection, its stream engine and its socket.
#include "xmpp/xmppclient.h"

#include "talk/base/cryptstring.h"
#include "talk/base/socketaddress.h"
#include "xmpp/asyncsocket.h"
#include "xmpp/constants.h"
#include "xmpp/plainsaslhandler.h"
#include "xmpp/serveraddresscache.h"
#include "xmpp/xmppclientsettings.h"
#include "xmpp/xmpptask.h"

namespace buzz {

// Reads are handed to the engine in pieces of at most this many bytes.
constexpr size_t kReadChunk = 4096;

// The glue between the socket and the engine, and the session's copies of the settings.
class XmppClient::Private : public sigslot::has_slots<sigslot::single_threaded>,
                            public XmppSessionHandler,
                            public XmppOutputHandler {
 public:
  explicit Private(XmppClient* client) : client_(client) {}

  ~Private() override {
    // No socket event may reach a half-deleted client.
    disconnect_all();
    socket_.reset();
    engine_.reset();
  }

  // The stream starts here: the engine writes its header once the transport is up, and not when
  // XmppClient::Connect is called.
  void OnSocketConnected() { engine_->Connect(); }

  void OnTlsConnected() {
    // A handshake that ends inside StartTls is reported from the client's
    // next step, once the engine has left the call that started it.
    if (starting_tls_) {
      tls_pending_ = true;
      client_->Wake();
      return;
    }
    engine_->TlsConnected();
  }

  // Hands the engine a handshake that ended while it was starting it.
  void DeliverPendingTls() {
    if (!tls_pending_) return;
    // Cleared before the call, because TlsConnected can lead back into this class through writes
    // and state changes. The handshake is thus delivered once.
    tls_pending_ = false;
    engine_->TlsConnected();
  }

  // Drains the socket until Read fails or yields nothing. The raw bytes are signalled before the
  // engine sees them, so a listener gets the input ahead of the state changes it causes.
  void OnSocketRead() {
    char bytes[kReadChunk];
    size_t read = 0;
    // The engine may close and drop the socket while it handles a chunk.
    while (socket_ && socket_->Read(bytes, sizeof(bytes), &read) && read > 0) {
      client_->SignalRawInput(bytes, static_cast<int>(read));
      engine_->HandleInput(bytes, read);
    }
  }

  // The engine gets the socket's error code as the reason, or 0 if the socket has already been
  // dropped.
  void OnSocketClosed() { engine_->ConnectionClosed(socket_ ? socket_->GetError() : 0); }

  // The closed state takes the way through EnsureClosed, which announces it once however many
  // paths lead there. Wake then gives the task a turn, in which ProcessResponse notices the closed
  // engine.
  void OnStateChange(int state) override {
    if (state == XmppEngine::STATE_CLOSED) {
      client_->EnsureClosed();
    } else {
      client_->SignalClientState(static_cast<XmppEngine::State>(state));
    }
    client_->Wake();
  }

  void WriteOutput(const char* bytes, size_t length) override {
    client_->SignalRawOutput(bytes, static_cast<int>(length));
    // Without a socket the bytes are dropped, though listeners of the raw output have still been
    // told of them.
    if (socket_) socket_->Write(bytes, length);
  }

  void StartTls(const std::string& domain) override {
    if (!socket_) return;
    // Marks the time inside the call, so that OnTlsConnected can tell a handshake that ends at
    // once from one that ends later.
    starting_tls_ = true;
    socket_->StartTls(domain);
    starting_tls_ = false;
  }

  void CloseConnection() override {
    // Closes the socket but keeps the object, as the engine may ask for this while OnSocketRead is
    // still using it. Until Disconnect drops it, another Connect returns XMPP_RETURN_BADSTATE.
    if (socket_) socket_->Close();
  }

  XmppClient* const client_;
  std::unique_ptr<AsyncSocket> socket_;
  std::unique_ptr<XmppEngine> engine_;
  // Held from Connect until ProcessStart passes it to the SASL handler, then overwritten with an
  // empty value.
  talk_base::CryptString pass_;
  std::string auth_cookie_;
  talk_base::SocketAddress server_;
  std::string proxy_host_;
  int proxy_port_ = 0;
  bool signal_closed_ = false;
  bool starting_tls_ = false;  // inside the socket's StartTls
  bool tls_pending_ = false;   // the handshake ended inside it
  bool allow_plain_ = false;
  std::string platform_;
  std::string version_;
  std::string language_;
  std::string app_name_;
  std::string latitude_;
  std::string longitude_;
  std::string network_type_;
  std::string auth_type_;
  std::string device_id_;
  std::string old_user_device_id_;
  std::string old_user_android_id_;
};

XmppClient::XmppClient(talk_base::TaskParent* parent)
    : talk_base::Task(parent), d_(std::make_unique<Private>(this)) {}

// Defined here because Private is a complete type in this file, which the unique_ptr needs in
// order to delete it.
XmppClient::~XmppClient() = default;

// Prepares the session without touching the network: the socket is opened later, when the task
// reaches ProcessStartXmppLogin. A null socket and a second call while one is held are refused
// before anything changes.
XmppStatus XmppClient::Connect(const XmppClientSettings& settings, const std::string& language,
                               std::unique_ptr<AsyncSocket> socket) {
  if (!socket) return XMPP_RETURN_BADARGUMENT;
  if (d_->socket_) return XMPP_RETURN_BADSTATE;

  // On a first Connect this is signalled before the engine exists, so a listener that calls
  // GetState at this moment gets STATE_NONE.
  d_->OnStateChange(XmppEngine::STATE_START);

  d_->socket_ = std::move(socket);
  // Connected before the socket is used, so no event of the connection can be missed.
  d_->socket_->SignalSocketConnected.connect(d_.get(), &Private::OnSocketConnected);
  d_->socket_->SignalTlsConnected.connect(d_.get(), &Private::OnTlsConnected);
  d_->socket_->SignalSocketRead.connect(d_.get(), &Private::OnSocketRead);
  d_->socket_->SignalSocketClosed.connect(d_.get(), &Private::OnSocketClosed);

  d_->engine_ = XmppEngine::Create();
  d_->engine_->SetSessionHandler(d_.get());
  d_->engine_->SetOutputHandler(d_.get());
  if (!settings.resource().empty()) d_->engine_->SetRequestedResource(settings.resource());
  d_->engine_->SetUseTls(settings.use_tls());
  // The stream header goes to the XMPP domain; TLS checks the server's own
  // name, or its bare address (an IPv6 literal without its brackets).
  std::string tls_name = settings.server().HostAsURIString();
  // "[::1]" becomes "::1". The size check keeps a bare pair of brackets from turning into an empty
  // name.
  if (tls_name.size() > 2 && tls_name.front() == '[' && tls_name.back() == ']') {
    tls_name = tls_name.substr(1, tls_name.size() - 2);
  }
  d_->engine_->SetTlsServer(settings.host(), tls_name);
  // The engine gets the language argument, while the SASL handler is later given
  // settings.language(). The two may differ.
  d_->engine_->SetLanguage(language);
  d_->engine_->SetUser(Jid(settings.user(), settings.host(), std::string()));

  // The settings are copied because ProcessStart and the login step run after this call has
  // returned, when the caller's object may have changed or gone.
  d_->pass_ = settings.pass();
  d_->auth_cookie_ = settings.auth_cookie();
  d_->server_ = settings.server();
  d_->proxy_host_ = settings.proxy_host();
  d_->proxy_port_ = settings.proxy_port();
  d_->allow_plain_ = settings.allow_plain();
  d_->platform_ = settings.platform();
  d_->version_ = settings.version();
  d_->app_name_ = settings.app_name();
  d_->language_ = settings.language();
  d_->latitude_ = settings.location().latitude;
  d_->longitude_ = settings.location().longitude;
  d_->network_type_ = settings.network_type();
  d_->auth_type_ = settings.auth_type();
  d_->device_id_ = settings.device_id();
  d_->old_user_device_id_ = settings.old_user_device_id();
  d_->old_user_android_id_ = settings.old_user_android_id();
  return XMPP_RETURN_OK;
}

XmppStatus XmppClient::Disconnect() {
  if (!d_->socket_) return XMPP_RETURN_BADSTATE;
  // The engine goes first, since it ends the stream through WriteOutput and that needs the socket.
  // The engine itself is kept, so the state, the error and the JID can still be read afterwards.
  d_->engine_->Disconnect();
  d_->socket_.reset();
  return XMPP_RETURN_OK;
}

XmppEngine::State XmppClient::GetState() const {
  return d_->engine_ ? d_->engine_->GetState() : XmppEngine::STATE_NONE;
}

XmppEngine::Error XmppClient::GetError(int* subcode) const {
  // Zeroed first, so the caller gets a defined value even when there is no engine to ask.
  if (subcode) *subcode = 0;
  if (!d_->engine_) return XmppEngine::ERROR_NONE;
  return d_->engine_->GetError(subcode);
}

const XmlElement* XmppClient::GetStreamError() const {
  return d_->engine_ ? d_->engine_->GetStreamError() : nullptr;
}

// Returns a reference into the engine, or to the shared empty JID before Connect, so it is valid
// in both cases.
const Jid& XmppClient::jid() const { return d_->engine_ ? d_->engine_->FullJid() : JID_EMPTY; }

std::string XmppClient::NextId() { return d_->engine_ ? d_->engine_->NextId() : std::string(); }

// Like the other forwarding calls here, this answers XMPP_RETURN_BADSTATE as long as Connect has
// not created an engine.
XmppStatus XmppClient::SendStanza(const XmlElement* stanza) {
  return d_->engine_ ? d_->engine_->SendStanza(stanza) : XMPP_RETURN_BADSTATE;
}

XmppStatus XmppClient::SendStanzaError(const XmlElement* stanza, XmppStanzaError code,
                                       const std::string& text) {
  return d_->engine_ ? d_->engine_->SendStanzaError(stanza, code, text) : XMPP_RETURN_BADSTATE;
}

XmppStatus XmppClient::SendRaw(const std::string& text) {
  return d_->engine_ ? d_->engine_->SendRaw(text) : XMPP_RETURN_BADSTATE;
}

// Null before Connect; the client keeps ownership.
XmppEngine* XmppClient::engine() const { return d_->engine_.get(); }

XmppStatus XmppClient::AddXmppTask(XmppTask* task, XmppEngine::HandlerLevel level) {
  return d_->engine_ ? d_->engine_->AddStanzaHandler(task, level) : XMPP_RETURN_BADSTATE;
}

XmppStatus XmppClient::RemoveXmppTask(XmppTask* task) {
  return d_->engine_ ? d_->engine_->RemoveStanzaHandler(task) : XMPP_RETURN_BADSTATE;
}

const std::string& XmppClient::appName() const { return d_->app_name_; }
const std::string& XmppClient::appVersion() const { return d_->version_; }
const std::string& XmppClient::platform() const { return d_->platform_; }

// Tasks below the client find it by passing its type code up the chain of parents. Other codes go
// on to the base class.
talk_base::TaskParent* XmppClient::GetParent(int code) {
  if (code == kTypeCode) return this;
  return talk_base::Task::GetParent(code);
}

std::string XmppClient::GetStateName(int state) const {
  switch (state) {
    case STATE_PRE_XMPP_LOGIN: return "PRE_XMPP_LOGIN";
    case STATE_START_XMPP_LOGIN: return "START_XMPP_LOGIN";
    default: return talk_base::Task::GetStateName(state);
  }
}

int XmppClient::Process(int state) {
  // The login step is a state of this class, so it is handled here; the standard states go to the
  // base, which calls ProcessStart and ProcessResponse.
  if (state == STATE_START_XMPP_LOGIN) return ProcessStartXmppLogin();
  return talk_base::Task::Process(state);
}

// The handler must be in place before the login step connects the socket. The user and resource
// are read back from the engine, where Connect put them. A task started without Connect has no
// engine, skips this and ends in the next step.
int XmppClient::ProcessStart() {
  if (d_->engine_) {
    XmppEngine* engine = d_->engine_.get();
    engine->SetSaslHandler(std::make_unique<PlainSaslHandler>(
        engine->GetUser(), d_->pass_, d_->allow_plain_, d_->platform_, d_->version_,
        engine->GetRequestedResource(), d_->language_, d_->latitude_, d_->longitude_,
        d_->network_type_, d_->auth_type_, d_->device_id_, d_->old_user_device_id_,
        d_->old_user_android_id_));
    // The handler has the password now, so the client's own copy is given up.
    d_->pass_ = talk_base::CryptString();
  }
  return STATE_START_XMPP_LOGIN;
}

int XmppClient::ProcessStartXmppLogin() {
  // There is no socket if Connect was not called, or if Disconnect came before this step ran.
  if (!d_->socket_) return STATE_DONE;
  // A host that does not resolve fails the attempt: nothing is connected.
  if (!d_->server_.hostname().empty() && d_->server_.ipaddr().IsNil() &&
      !talk_base::ServerAddressCache::ResolveIP(&d_->server_)) {
    // The engine has not been started, so it will not report a close. Without this call the
    // listener would not learn that the attempt is over.
    EnsureClosed();
    return STATE_ERROR;
  }
  if (!d_->socket_->Connect(d_->server_)) {
    EnsureClosed();
    return STATE_ERROR;
  }
  // From here on the task just waits: socket events drive the engine, and Wake brings the task to
  // ProcessResponse.
  return STATE_RESPONSE;
}

int XmppClient::ProcessResponse() {
  // A listener of the closed signal may let tasks run. Finishing now could delete the client while
  // EnsureClosed is still on the stack, so the task stays blocked; the Wake that follows in
  // OnStateChange gives it another turn.
  if (delivering_signal_) return STATE_BLOCKED;
  // Done before the state is checked, because the delivery can itself close the engine, and the
  // task should then end in this same step.
  if (d_->engine_) d_->DeliverPendingTls();
  if (!d_->engine_ || d_->engine_->GetState() == XmppEngine::STATE_CLOSED) return STATE_DONE;
  return STATE_BLOCKED;
}

void XmppClient::EnsureClosed() {
  if (d_->signal_closed_) return;
  // Set before the signal goes out. A listener that calls Disconnect can lead back here, and that
  // inner call must return without signalling again.
  d_->signal_closed_ = true;
  delivering_signal_ = true;
  SignalClientState(XmppEngine::STATE_CLOSED);
  delivering_signal_ = false;
}

}  // namespace buzz
