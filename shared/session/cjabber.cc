// The session hub: one per process; owns the settings and, per session, the XMPP thread, pump and client.
#include "shared/session/cjabber.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <typeinfo>
#include <utility>

#include "shared/foundation/log.h"
#include "shared/foundation/session_hub_link.h"
#include "shared/session/messageouttask.h"
#include "shared/session/periodicpingouttask.h"
#include "shared/session/pingouttask.h"
#include "shared/session/presenceouttask.h"
#include "shared/session/session_services.h"
#include "shared/session/setpushtokentask.h"
#include "talk/base/cryptstring.h"
#include "talk/base/messagequeue.h"
#include "talk/base/physicalsocketserver.h"
#include "talk/base/socketaddress.h"
#include "talk/base/ssladapter.h"
#include "talk/base/thread.h"
#include "talk/base/timeutils.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/guardedthread.h"
#include "xmpp/xmppclient.h"
#include "xmpp/xmppclientsettings.h"
#include "xmpp/xmpppump.h"
#include "xmpp/xmppsocket.h"
#include "xmpp/xmpptask.h"

namespace {

constexpr char kStateTag[] = "Jabber";
constexpr char kReplacedText[] = "Replaced by new connection";

void LogTrace(const char* tag, const char* text) {
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, tag, "%s", text);
}

// The client of a session whose client task still lives, else null.
buzz::XmppClient* LiveClient(buzz::XmppPump* pump) {
  return pump && !pump->AllChildrenDone() ? pump->client() : nullptr;
}

// What the foundation asks of the hub; installed once per process by init.
// Called from the main thread and Java threads; never throws.
class HubLink : public ravlen::SessionHubLink {
 public:
  bool exists() override { return CJabber::isJabberInitialised(); }
  void SetPushToken(const std::string& token) override {
    if (CJabber::isJabberInitialised()) CJabber::getInstance()->SetPushToken(token);
  }
  std::string GetMyJidNode() override {
    if (!CJabber::isJabberInitialised()) return std::string();
    return CJabber::getInstance()->GetMyJid().node();
  }
  std::string GetSettingsPassword() override {
    if (!CJabber::isJabberInitialised()) return std::string();
    return CJabber::getInstance()->GetSettingsPassword();
  }
};

}  // namespace

std::atomic<CJabber*> CJabber::m_jabber{nullptr};
std::atomic<buzz::XmppClient*> CJabber::iXmppClient{nullptr};

// --- The singleton -----------------------------------------------------------

void CJabber::init(buzz::XmppClientSettings* settings) {
  if (settings == nullptr) return;
  static HubLink link;
  static std::once_flag installed;
  std::call_once(installed, [] { ravlen::SessionHubLink::install(&link); });
  delete m_jabber.load();
  new CJabber(settings);
}

CJabber* CJabber::getInstance() {
  CJabber* hub = m_jabber.load();
  if (hub == nullptr) throw JabberException();
  return hub;
}

void CJabber::destruct() { delete m_jabber.load(); }

bool CJabber::isJabberInitialised() { return m_jabber.load() != nullptr; }

buzz::XmppClient* CJabber::getXmppClient() { return iXmppClient.load(); }

CJabber::CJabber(buzz::XmppClientSettings* settings) : m_settings(settings) {
  m_jabber = this;
  buzz::TaskHub::Install(&m_tasks);
  std::srand(talk_base::Time());
  talk_base::InitializeSSL();
  buzz::SessionServices* services = buzz::SessionServices::Get();
  if (m_settings->app_name().empty()) m_settings->set_app_name(services->GetAppName());

  std::weak_ptr<int> alive = m_alive;
  PostToMain([alive, this] {
    if (alive.expired()) return;
    buzz::SessionServices* services = buzz::SessionServices::Get();
    services->InitializeAnalytics();
    services->SetNetworkChangeListener([alive, this](bool* reachable) {
      if (alive.expired()) {
        delete reachable;
        return;
      }
      OnNetworkChanged(reachable);
    });
  });
  PostToMain([alive] {
    if (!alive.expired()) buzz::SessionServices::Get()->NotifyInstall();
  });
}

CJabber::~CJabber() {
  Clear(false);
  buzz::SessionServices* services = buzz::SessionServices::Get();
  services->DestructPurchases();
  services->StopAnalytics();
  if (buzz::TaskHub::Get() == &m_tasks) buzz::TaskHub::Install(nullptr);
  CJabber* self = this;
  m_jabber.compare_exchange_strong(self, nullptr);
}

// --- Accessors -----------------------------------------------------------------

bool CJabber::IsLoggingIn() const {
  int state = m_state.load();
  return state != buzz::XmppEngine::STATE_NONE && state != buzz::XmppEngine::STATE_OPEN &&
         state != buzz::XmppEngine::STATE_CLOSED;
}

bool CJabber::IsLoggedOut() const {
  int state = m_state.load();
  return state == buzz::XmppEngine::STATE_NONE || state == buzz::XmppEngine::STATE_CLOSED;
}

buzz::Jid CJabber::GetMyJid() const {
  if (!IsLoggedIn()) return buzz::Jid();
  std::lock_guard<std::mutex> lock(m_statusLock);
  return m_status.jid;
}

buzz::Jid CJabber::getGameServer() const { return buzz::Jid(m_settings->game_server()); }

buzz::Jid CJabber::getBaseServer() const {
  if (!m_settings) return buzz::Jid();
  return buzz::Jid(m_settings->host());
}

std::string CJabber::GetSettingsPassword() const {
  if (!m_settings) return std::string();
  std::lock_guard<std::mutex> lock(m_passLock);
  const talk_base::CryptString& pass = m_settings->pass();
  std::string text(pass.GetLength(), '\0');
  if (!text.empty()) pass.CopyTo(text.data(), false);
  return text;
}

bool CJabber::isMainThreadActive() const { return SessionThreadLive(); }

std::string CJabber::getLoginTypeValue() const {
  switch (m_loginType.load()) {
    case LOGIN_GUEST: return "guest";
    case LOGIN_FACEBOOK: return "facebook";
    case LOGIN_GOOGLE: return "google";
    default: return "none";
  }
}

// --- Login and logout ------------------------------------------------------------

void CJabber::LoginGuest(const std::string& id) {
  LoginWith("Performing Guest Login", id, true, id, LOGIN_GUEST);
}

void CJabber::LoginGuest(const std::string& user, const std::string& pass) {
  LoginWith("Performing Guest Login (deprecated)", user, false, pass, LOGIN_GUEST);
}

void CJabber::LoginFacebook(const std::string& user, const std::string& token) {
  LoginWith("Performing Facebook Login", user, false, token, LOGIN_FACEBOOK);
}

void CJabber::LoginGoogle(const std::string& user, const std::string& token) {
  LoginWith("Performing Google Login", user, true, token, LOGIN_GOOGLE);
}

void CJabber::LoginWith(const char* what, const std::string& user, bool user_md5,
                        const std::string& pass, LoginType type) {
  LogTrace(m_logTag, what);
  {
    std::lock_guard<std::mutex> lock(m_threadLock);
    if (m_thread || m_tearingDown) {
      LogTrace(m_logTag, IsLoggedOut() ? "Returning as Mainthread is not fully Destroyed"
                                       : "Returning as Not LoggedOut");
      return;
    }
  }
  if (!m_settings) return;
  {
    std::lock_guard<std::mutex> lock(m_passLock);
    m_settings->set_pass(talk_base::CryptString(talk_base::InsecureCryptStringImpl(pass)));
  }
  if (user_md5) {
    m_settings->set_user_MD5(user);
  } else {
    m_settings->set_user(user);
  }
  DoNormalLogin();
  m_loginType = type;
}

void CJabber::DoNormalLogin() {
  // TLS stays as the settings say: with it on the session runs over verified TLS.
  buzz::SessionServices::Get()->LoadPurchases(m_settings->iap_app_key());
  m_logoutRequested = false;
  Init();
  std::lock_guard<std::mutex> lock(m_threadLock);
  if (!m_thread) return;
  if (!m_thread->Start()) {
    LogTrace(m_logTag, "Cannot start the XMPP thread");
    return;
  }
  // The first poll runs before the connect.
  m_thread->Post(this, MSG_POLL);
  m_thread->Post(this, MSG_CONNECT);
}

void CJabber::DoLogout(bool requested) {
  m_logoutRequested = requested;
  m_logoutFlag = requested;
  PostToThread(MSG_LOGOUT);
}

// --- Session plumbing --------------------------------------------------------------

void CJabber::Init() {
  m_socketServer = std::make_unique<talk_base::PhysicalSocketServer>();
  m_pump = std::make_unique<buzz::XmppPump>();
  iXmppClient = m_pump->client();
  m_pump->client()->SignalClientState.connect(this, &CJabber::OnStateChange);
  m_closeReported = false;
  ++m_session;
  std::lock_guard<std::mutex> lock(m_threadLock);
  m_thread = std::make_unique<buzz::GuardedThread>(m_socketServer.get());
}

void CJabber::Clear(bool relogin) {
  std::unique_ptr<buzz::GuardedThread> thread;
  {
    std::lock_guard<std::mutex> lock(m_threadLock);
    m_tearingDown = true;
    thread = std::move(m_thread);
  }
  ++m_session;
  if (thread) {
    thread->Clear(this);
    // The teardown item deletes the pump on its own thread. A close report
    // running at this moment may drop the item; then the pump goes once the
    // thread has ended.
    bool torn_down = thread->Send(this, MSG_TEARDOWN);
    thread->Stop();
    if (!torn_down) {
      DropQueuedClosures();
      m_pump.reset();
    }
    thread.reset();
  } else {
    DropQueuedClosures();
    m_pump.reset();
  }
  m_socketServer.reset();
  m_state = buzz::XmppEngine::STATE_NONE;
  {
    std::lock_guard<std::mutex> lock(m_threadLock);
    m_tearingDown = false;
  }
  if (relogin) DoNormalLogin();
}

void CJabber::StartNotifierTask(const std::function<void()>& fn) {
  if (!IsLoggedIn()) return;
  {
    talk_base::CritScope lock(&m_workLock);
    m_workQueue.push(fn);
  }
  PostToThread(MSG_RUN_QUEUED);
}

void CJabber::DropQueuedClosures() {
  std::queue<std::function<void()>> dropped;
  {
    talk_base::CritScope lock(&m_workLock);
    std::swap(dropped, m_workQueue);
  }
  // Destroyed outside the lock: a closure's captures may run code of their own.
}

void CJabber::OnNetworkChanged(bool* reachable) {
  talk_base::ServerAddressCache::clearCache();
  delete reachable;
}

bool CJabber::PostToThread(uint32_t id, talk_base::MessageData* data, int delay_ms) {
  std::lock_guard<std::mutex> lock(m_threadLock);
  if (!m_thread || m_tearingDown) {
    delete data;
    return false;
  }
  if (delay_ms > 0) {
    m_thread->PostDelayed(delay_ms, this, id, data);
  } else {
    m_thread->Post(this, id, data);
  }
  return true;
}

bool CJabber::SessionThreadLive() const {
  std::lock_guard<std::mutex> lock(m_threadLock);
  return m_thread && !m_tearingDown;
}

void CJabber::ClearPending(uint32_t id) {
  if (talk_base::Thread* current = talk_base::Thread::Current()) current->Clear(this, id);
}

void CJabber::PostNotice(std::function<void()> fn) {
  std::weak_ptr<int> alive = m_alive;
  uint64_t session = m_session.load();
  PostToMain([this, alive, session, fn = std::move(fn)] {
    if (alive.expired() || m_session.load() != session) return;
    fn();
  });
}

// --- Work items ----------------------------------------------------------------------

void CJabber::OnMessage(talk_base::Message* msg) {
  std::unique_ptr<talk_base::MessageData> data(msg->pdata);
  msg->pdata = nullptr;
  switch (msg->message_id) {
    case MSG_CONNECT:
      Connect();
      break;
    case MSG_TEARDOWN:
      DropQueuedClosures();
      m_pump.reset();
      break;
    case MSG_LOGOUT: {
      int state = m_state.load();
      if (state != buzz::XmppEngine::STATE_NONE && state != buzz::XmppEngine::STATE_CLOSED) {
        if (m_pump) m_pump->DoDisconnect();
        // A client that had nothing to disconnect reports nothing: end it here.
        if (!m_closeReported) OnStateChange(buzz::XmppEngine::STATE_CLOSED);
      } else {
        OnStateChange(buzz::XmppEngine::STATE_CLOSED);
      }
      break;
    }
    case MSG_POLL:
      if (m_pump) m_pump->PollTasks();
      PostToThread(MSG_POLL, nullptr, kPollIntervalMs);
      break;
    case MSG_SEND_CHAT:
      if (auto* message = static_cast<talk_base::TypedMessageData<MessageSend>*>(data.get())) {
        SendChatTask(message->data());
      }
      break;
    case MSG_SINGLE_PING:
      StartSinglePingTask();
      break;
    case MSG_SEND_PRESENCE:
      SendPresenceTask();
      break;
    case MSG_SET_PUSH_TOKEN:
      if (auto* token = static_cast<talk_base::TypedMessageData<GenericStrt>*>(data.get())) {
        StartPushTokenTask(token->data());
      }
      break;
    case MSG_CONNECT_TIMEOUT:
    case MSG_LOGIN_TIMEOUT:
      OnStateChange(buzz::XmppEngine::STATE_CLOSED);
      break;
    case MSG_RUN_QUEUED: {
      std::function<void()> fn;
      {
        talk_base::CritScope lock(&m_workLock);
        if (m_workQueue.empty()) break;
        fn = std::move(m_workQueue.front());
        m_workQueue.pop();
      }
      // Outside the lock: a closure may queue further closures.
      if (fn) fn();
      break;
    }
    default:
      // Items without an action here; their payloads go with |data|.
      break;
  }
}

void CJabber::Connect() {
  int state = m_state.load();
  if (state != buzz::XmppEngine::STATE_NONE && state != buzz::XmppEngine::STATE_CLOSED) return;
  OnStateChange(buzz::XmppEngine::STATE_START);
  if (!m_pump) return;

  talk_base::SocketAddress server = m_settings->server();
  std::optional<talk_base::DNSCache> entry;
  if (!server.hostname().empty()) entry = talk_base::ServerAddressCache::next(server.hostname());
  if (entry) {
    m_serverAddress = *entry;
    std::string line =
        "jabber " + m_serverAddress.host + " resolved to " + m_serverAddress.ip.ToString() + "\n";
    LogTrace(m_logTag, line.c_str());
  } else {
    m_serverAddress = talk_base::DNSCache();
  }
  // Without a cached address the name is left to be resolved afresh.
  if (!server.hostname().empty()) server.SetResolvedIP(m_serverAddress.ip);
  m_settings->set_server(server);
  m_pump->DoLogin(*m_settings, std::make_unique<buzz::XmppSocket>(m_settings.get()));
}

// --- States and session end ----------------------------------------------------------

void CJabber::OnStateChange(buzz::XmppEngine::State state) {
  if (!SessionThreadLive()) {
    LogTrace(m_logTag, "OnStateChange Returning As MainThread is cleaning up");
    return;
  }
  // One session end gives one notice: later reports wait for Clear.
  if (m_closeReported) return;
  int previous = m_state.exchange(state);
  switch (state) {
    case buzz::XmppEngine::STATE_START:
      LogTrace(kStateTag, "Connecting...");
      PostToThread(MSG_CONNECT_TIMEOUT, nullptr, kConnectTimeoutMs);
      PostNotice([this] { SignalStateChange(); });
      break;
    case buzz::XmppEngine::STATE_OPENING:
      LogTrace(kStateTag, "Logging in...");
      InitListeners();
      ClearPending(MSG_CONNECT_TIMEOUT);
      PostToThread(MSG_LOGIN_TIMEOUT, nullptr, kLoginTimeoutMs);
      PostNotice([this] { SignalStateChange(); });
      break;
    case buzz::XmppEngine::STATE_OPEN: {
      {
        // Filled before the opening notice, which main-thread readers wait for.
        std::lock_guard<std::mutex> lock(m_statusLock);
        m_status = buzz::Status();
        if (buzz::XmppClient* client = LiveClient(m_pump.get())) m_status.jid = client->jid();
        m_status.available = true;
        m_status.show = buzz::Status::SHOW_ONLINE;
        m_status.status_text = "Available";
        m_status.priority = 0;
        m_status.caps_known = true;
        m_status.voice_cap = false;
        m_status.pmuc_cap = false;
        m_status.video_cap = false;
        m_status.caps_client = false;
        m_status.version = "1.0.0.67";
      }
      ClearPending(MSG_CONNECT_TIMEOUT);
      ClearPending(MSG_LOGIN_TIMEOUT);
      SendPresenceTask();
      LogTrace(kStateTag, "Logged In...");
      m_logoutFlag = true;
      PostNotice([this] {
        SignalStateChange();
        SignalLoggedIn();
        HandleLoggedIn();
      });
      break;
    }
    case buzz::XmppEngine::STATE_CLOSED:
      HandleClose(previous);
      break;
    default:
      break;
  }
}

CJabber::CloseVerdict CJabber::ClassifyClose(buzz::XmppEngine::Error error, const std::string& text,
                                             int subcode, int previous_state,
                                             bool logout_requested) {
  if (logout_requested) return {subcode, false};
  if (error == buzz::XmppEngine::ERROR_UNAUTHORIZED || error == buzz::XmppEngine::ERROR_TLS) {
    return {subcode, false};
  }
  if (error == buzz::XmppEngine::ERROR_STREAM && text == kReplacedText) {
    return {kReplacedSubcode, false};
  }
  if (previous_state == buzz::XmppEngine::STATE_OPEN ||
      (error != buzz::XmppEngine::ERROR_STREAM && error != buzz::XmppEngine::ERROR_VERSION)) {
    return {subcode, true};
  }
  return {subcode, false};
}

void CJabber::HandleClose(int previous) {
  m_closeReported = true;
  // Time-outs, the poll and pending closure runs all go; payloads are freed.
  ClearPending(MSG_CONNECT_TIMEOUT);
  ClearPending(MSG_LOGIN_TIMEOUT);
  ClearPending(talk_base::MQID_ANY);

  int subcode = 0;
  buzz::XmppEngine::Error error = buzz::XmppEngine::ERROR_NONE;
  if (buzz::XmppClient* client = LiveClient(m_pump.get())) error = client->GetError(&subcode);
  const std::string text = GetErrorStr(error);
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, kStateTag,
                                       "Logged Out...  %s", text.c_str());

  CloseVerdict verdict = ClassifyClose(error, text, subcode, previous, m_logoutRequested.load());
  subcode = verdict.subcode;
  if (verdict.drop_address) {
    talk_base::ServerAddressCache::RemoveCachedHost(m_serverAddress);
    m_serverAddress = talk_base::DNSCache();
    m_logoutFlag = false;
    if (talk_base::ServerAddressCache::CacheSize() == 0) {
      PostNotice([this] { SignalServerCacheEmpty(); });
    }
  }
  // Not yet 4: the main thread sets it with the notices.
  m_state = buzz::XmppEngine::STATE_START;
  const int code = error;
  PostNotice([this, code, subcode, text] {
    HandleLoggedOut();
    m_state = buzz::XmppEngine::STATE_CLOSED;
    SignalStateChange();
    const bool flag = m_logoutFlag.load();
    SignalLoggedOut(code, subcode, flag, text);
  });
}

std::string CJabber::GetErrorStr(buzz::XmppEngine::Error error) const {
  switch (error) {
    case buzz::XmppEngine::ERROR_NONE: return "";
    case buzz::XmppEngine::ERROR_XML: return "Malformed XML or encoding error";
    case buzz::XmppEngine::ERROR_STREAM: {
      std::string text = "XMPP stream error";
      if (buzz::XmppClient* client = LiveClient(m_pump.get())) {
        if (const buzz::XmlElement* stream_error = client->GetStreamError()) {
          if (const buzz::XmlElement* child = stream_error->FirstNamed(buzz::QN_XSTREAM_TEXT)) {
            text = child->BodyText();
          }
        }
      }
      return text;
    }
    case buzz::XmppEngine::ERROR_VERSION: return "XMPP version error";
    case buzz::XmppEngine::ERROR_UNAUTHORIZED:
      return "User is not authorized (Check your username and password)";
    case buzz::XmppEngine::ERROR_TLS: return "TLS could not be negotiated";
    case buzz::XmppEngine::ERROR_AUTH: return "Authentication could not be negotiated";
    case buzz::XmppEngine::ERROR_BIND: return "Resource or session binding could not be negotiated";
    case buzz::XmppEngine::ERROR_CONNECTION_CLOSED: return "Connection closed by output handler.";
    case buzz::XmppEngine::ERROR_DOCUMENT_CLOSED: return "Closed by </stream:stream>";
    case buzz::XmppEngine::ERROR_SOCKET: return "Socket error";
    default: return "Unknown error";
  }
}

void CJabber::OnPingmeBackFailed(buzz::XmppTask* task) {
  if (task != nullptr) {
    std::string name = typeid(*task).name();
    PostNotice([this, name] { SignalTaskTimedOut(name); });
  }
  OnStateChange(buzz::XmppEngine::STATE_CLOSED);
}

void CJabber::OnPingFailed() { OnStateChange(buzz::XmppEngine::STATE_CLOSED); }

void CJabber::HandleLoggedIn() {
  std::weak_ptr<int> alive = m_alive;
  PostToMain([alive] {
    if (!alive.expired()) buzz::SessionServices::Get()->NotifyLogin();
  });
  buzz::SessionServices* services = buzz::SessionServices::Get();
  services->AddPurchaseListener();
  services->SetSessionStartTime();
}

void CJabber::HandleLoggedOut() {
  m_friendStore->ClearStore();
  m_loginType = LOGIN_NONE;
  buzz::SessionServices* services = buzz::SessionServices::Get();
  services->RemovePurchaseListener();
}

void CJabber::LoginNotify() {
  std::weak_ptr<int> alive = m_alive;
  PostToMain([alive] {
    if (!alive.expired()) buzz::SessionServices::Get()->NotifyLogin();
  });
}

// --- Listeners and requests ------------------------------------------------------------

void CJabber::InitListeners() {
  if (buzz::XmppClient* client = LiveClient(m_pump.get())) {
    auto* keep_alive = new buzz::PeriodicPingOutTask(client);
    keep_alive->SignalPingFailed.connect(this, &CJabber::OnPingFailed);
    keep_alive->Send();
    keep_alive->Start();
    auto* messages = new buzz::MessagePushTask(client);
    messages->SignalMessage.connect(this, &CJabber::OnMessageReceived);
    messages->Start();
  }
  // Later listeners see each stanza after the hub's own.
  SignalInitListeners();
}

void CJabber::StartSinglePingTask() {
  buzz::XmppClient* client = LiveClient(m_pump.get());
  if (!client) return;
  auto* ping = new buzz::PingOutTask(client);
  ping->SignalPingFailed.connect(this, &CJabber::OnPingFailed);
  ping->Send();
  ping->Start();
}

void CJabber::StartPushTokenTask(const GenericStrt& token) {
  buzz::XmppClient* client = LiveClient(m_pump.get());
  if (!client) return;
  auto* task = new buzz::SetPushTokenTask(client);
  task->SignalPushTokenFailed.connect(this, &CJabber::OnSetPushTokenError);
  task->SignalPushTokenSet.connect(this, &CJabber::OnSetPushTokenSuccess);
  task->SignalTaskTimeout.connect(this, &CJabber::OnPingmeBackFailed);
  task->SendSetPushToken(token.first, token.second);
  task->Start();
}

void CJabber::SendChatTask(const MessageSend& message) {
  buzz::XmppClient* client = LiveClient(m_pump.get());
  if (!client) return;
  auto* task = new buzz::MessageOutTask(client);
  task->Send(message.jid, message.text);
  task->Start();
}

void CJabber::SendPresenceTask() {
  buzz::XmppClient* client = LiveClient(m_pump.get());
  if (!client) return;
  buzz::Status status;
  {
    std::lock_guard<std::mutex> lock(m_statusLock);
    status = m_status;
  }
  auto* task = new buzz::PresenceOutTask(client);
  task->Send(status);
  task->Start();
}

void CJabber::InitPresence() { SendPresenceTask(); }

void CJabber::OnMessageReceived(const buzz::Jid& from, const std::string& text,
                                MessageReceivedType type, bool delayed) {
  PostNotice([this, from, text, type, delayed] { SignalMessageReceived(from, text, type, delayed); });
}

void CJabber::OnSetPushTokenSuccess() { PostNotice([this] { SignalPushTokenSuccess(); }); }

void CJabber::OnSetPushTokenError() { PostNotice([this] { SignalPushTokenError(); }); }

void CJabber::SetPushToken(const std::string& token) {
  if (!IsLoggedIn()) return;
  auto* payload = new talk_base::TypedMessageData<GenericStrt>(GenericStrt());
  payload->data().first = token;
  payload->data().second = buzz::SessionServices::Get()->GetAndroidId();
  PostToThread(MSG_SET_PUSH_TOKEN, payload);
  buzz::SessionServices::Get()->OnPushTokenReceived(token);
}

void CJabber::StartSinglePing() {
  if (IsLoggedIn()) PostToThread(MSG_SINGLE_PING);
}

void CJabber::SendMessageW(const buzz::Jid& jid, const std::string& text) {
  if (!IsLoggedIn()) return;
  PostToThread(MSG_SEND_CHAT,
               new talk_base::TypedMessageData<MessageSend>(MessageSend{jid.BareJid(), text}));
}

void CJabber::SetPresence() {
  if (IsLoggedIn()) PostToThread(MSG_SEND_PRESENCE);
}
