// The session hub: one per process; owns the settings and, per session, the XMPP thread, pump and client.
#include "shared/session/cjabber.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <typeinfo>
#include <utility>

#include "shared/foundation/device_helper.h"
#include "shared/foundation/location_retriever.h"
#include "shared/foundation/log.h"
#include "shared/foundation/session_hub_link.h"
#include "shared/session/currentuser.h"
#include "shared/session/messageouttask.h"
#include "shared/session/periodicpingouttask.h"
#include "shared/session/pingouttask.h"
#include "shared/session/presenceouttask.h"
#include "shared/session/purchasedb.h"
#include "shared/session/session_services.h"
#include "shared/session/server_tasks.h"
#include "shared/session/setpushtokentask.h"
#include "shared/tasks/adminmessageinfo.h"
#include "shared/tasks/friendinfo.h"
#include "shared/tasks/gamepromotionstask.h"
#include "shared/tasks/giftstoretasks.h"
#include "shared/tasks/pdmadtasks.h"
#include "shared/tasks/processdeeplinktask.h"
#include "shared/tasks/socialtasks.h"
#include "shared/tasks/vcardinfostrt.h"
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
  // The store's results are heard for the hub's whole life: a purchase that finishes while no
  // session is open is written and sent after the next login.
  services->AddInAppListener(this);
  m_listening = true;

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
  // A hub gone without its end-of-session step must not stay registered.
  if (m_listening) services->RemoveInAppListener(this);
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
  // Only now: a notice the thread posted while it was being torn down still
  // carries the old session and is dropped with it.
  ++m_session;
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
  // Queued under the thread lock: once Clear has begun (the state still reads
  // open until it ends) a closure would outlive the teardown's drop and run
  // in the next session.
  std::lock_guard<std::mutex> lock(m_threadLock);
  if (!m_thread || m_tearingDown) return;
  {
    talk_base::CritScope work(&m_workLock);
    m_workQueue.push(fn);
  }
  m_thread->Post(this, MSG_RUN_QUEUED);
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
    case MSG_GET_VCARD:
    case MSG_SET_VCARD:
      StartVcardTask(data.get(), msg->message_id == MSG_SET_VCARD);
      break;
    case MSG_GET_PROMOTIONS:
      if (buzz::XmppClient* client = LiveClient(m_pump.get())) {
        if (buzz::ServerTasks* tasks = buzz::ServerTasks::Get()) {
          tasks->StartPromotions(this, client, buzz::Jid(m_settings->host()),
                                 m_settings->platform());
        }
      }
      break;
    case MSG_FB_INVITE:
    case MSG_FB_INVITE_LIST: {
      auto* invite = static_cast<talk_base::TypedMessageData<GenericStrt>*>(data.get());
      buzz::XmppClient* client = LiveClient(m_pump.get());
      buzz::ServerTasks* tasks = buzz::ServerTasks::Get();
      if (invite == nullptr || client == nullptr || tasks == nullptr) break;
      const GenericStrt& payload = invite->data();
      if (msg->message_id == MSG_FB_INVITE) {
        tasks->StartFacebookInvitation(this, client, {payload.first}, payload.second, false,
                                       getGameServer());
      } else {
        tasks->StartFacebookInvitation(this, client, payload.list, payload.first, true,
                                       getGameServer());
      }
      break;
    }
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
  if (!m_listening) {
    services->AddInAppListener(this);
    m_listening = true;
  }
  initDataStore();
  ResendPendingReceipts();
  services->SetSessionStartTime();
}

void CJabber::HandleLoggedOut() {
  m_friendStore->ClearStore();
  m_loginType = LOGIN_NONE;
  m_productInfo.reset();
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
    if (buzz::ServerTasks* tasks = buzz::ServerTasks::Get()) tasks->StartListeners(this, client);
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

// --- Server messages, friends and the game vCard ------------------------------------------

void CJabber::OnDeepLink(talk_common::DeeplinkData* link) {
  std::unique_ptr<talk_common::DeeplinkData> owned(link);
  if (owned) SignalDeepLink(owned->deeplink);
}

void CJabber::OnAdminMessage(talk_common::AdminMessageInfo* message) {
  std::unique_ptr<talk_common::AdminMessageInfo> owned(message);
  if (owned) SignalAdminMessage(owned.get());
}

void CJabber::OnFBPost(std::string* post) {
  std::unique_ptr<std::string> owned(post);
  if (owned) SignalFBPost(*owned);
}

void CJabber::OnFriendsList(FriendInfoStrct* page) {
  if (page == nullptr) return;
  std::weak_ptr<int> alive = m_alive;
  uint64_t session = m_session.load();
  PostToMain([this, alive, session, page] {
    std::unique_ptr<FriendInfoStrct> owned(page);
    if (alive.expired() || m_session.load() != session) return;
    const std::string own = m_settings ? m_settings->user() : std::string();
    for (const FriendInfo& entry : *owned->list) {
      CFriend* known = m_friendStore->GetFriend(entry.fb_id);
      if (known == nullptr) {
        if (entry.fb_id.empty() || CFriendStore::IsOwnFriendId(own, entry.fb_id)) continue;
        CFriend* incoming = new CFriend(entry.name, entry.fb_id, entry.jabber_id, "offline", "");
        known = m_friendStore->AddFriend(incoming);
      }
      if (known && known->setStatus(entry.status)) SignalFriendStatus(known);
    }
    SignalFriendsList(owned->list.get(), owned->end);
  });
}

void CJabber::SetVCard(VCardInfoStrt* card) { PostVcard(MSG_SET_VCARD, card); }

void CJabber::GetVcardInfo(VCardInfoStrt* card) { PostVcard(MSG_GET_VCARD, card); }

void CJabber::PostVcard(uint32_t id, VCardInfoStrt* card) {
  std::unique_ptr<VCardInfoStrt> owned(card);
  if (!owned || !IsLoggedIn()) return;
  // A payload dropped with the thread's queue frees the card.
  PostToThread(id, new talk_base::ScopedMessageData<VCardInfoStrt>(std::move(owned)));
}

void CJabber::StartVcardTask(talk_base::MessageData* payload, bool set) {
  auto* card = static_cast<talk_base::ScopedMessageData<VCardInfoStrt>*>(payload);
  if (card == nullptr) return;
  std::unique_ptr<VCardInfoStrt> owned(card->release());
  buzz::XmppClient* client = LiveClient(m_pump.get());
  buzz::ServerTasks* tasks = buzz::ServerTasks::Get();
  if (client == nullptr || tasks == nullptr) return;
  tasks->StartVcardRequest(this, client, std::move(owned), set, getGameServer());
}

void CJabber::OnVcardInfoSuccess(VCardInfoStrt* card) {
  std::weak_ptr<int> alive = m_alive;
  PostToMain([this, alive, card] {
    std::unique_ptr<VCardInfoStrt> owned(card);
    if (!alive.expired()) SignalVcardInfo(owned.get());
  });
}

void CJabber::OnVcardInfoError() { PostNotice([this] { SignalVcardInfoError(); }); }

void CJabber::OnVCardSet() { PostSignal(SignalVCardSet); }

void CJabber::OnVCardError(const buzz::Jid& jid, bool flag) { PostSignal(SignalVCardError, jid, flag); }

void CJabber::OnBuddyVCardUpdated(const buzz::Jid& jid, const std::string& a,
                                  const std::string& b, const std::string& c, bool flag) {
  PostSignal(SignalBuddyVCardUpdated, jid, a, b, c, flag);
}

std::vector<CFriend*> CJabber::GetFriendList() { return m_friendStore->GetFriendList(); }

std::vector<CFriend*> CJabber::GetFriendsLeaderBoard() {
  return m_friendStore->GetFriendsLeaderBoard();
}

namespace {

// A decimal text as a number; anything that does not start with one reads as 0.
template <typename T>
T ReadNumber(const std::string& text) {
  T value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

void CJabber::OnLeaderBoardReceived(bool ok, talk_common::LeaderBoardInfo* board) {
  std::unique_ptr<talk_common::LeaderBoardInfo> owned(board);
  if (!ok || !owned) return;
  const std::string own = m_settings ? m_settings->user() : std::string();
  for (const auto& row : owned->entries) {
    if (!row) continue;
    CFriend* record;
    if (buzz::Jid(row->user).node() == own) {
      record = new CurrentUser(row->name, row->user, row->user, "");
    } else {
      record = new CFriend(row->name, row->user, row->user, kFriendStatusOffline, "");
      record->setMoney(ReadNumber<long long>(row->money));
      record->setLevel(ReadNumber<int>(row->level));
      // The answer carries no experience.
      record->setXp(0);
    }
    m_friendStore->AddFriend(record);
  }
  SignalFriendsLeaderBoard(m_friendStore->GetFriendsLeaderBoard());
  SignalFriendStore(m_friendStore->GetFriendList());
}

// --- Purchases -------------------------------------------------------------------------------

void CJabber::PostWhileAlive(std::function<void()> fn) {
  std::weak_ptr<int> alive = m_alive;
  PostToMain([alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  });
}

template <typename Signal, typename... Args>
void CJabber::PostSignal(Signal& signal, Args... args) {
  PostWhileAlive([&signal, args...] { signal(args...); });
}

template <typename T, typename Signal, typename... Lead>
void CJabber::PostRecord(Signal& signal, T* record, Lead... lead) {
  // Freed after the signal, or with the closure when it never runs.
  auto owned = std::make_shared<std::unique_ptr<T>>(record);
  PostWhileAlive([&signal, owned, lead...] {
    std::unique_ptr<T> taken = std::move(*owned);
    signal(lead..., taken.get());
  });
}

void CJabber::OnPurchaseSuccess(std::string purchaseData, std::string signature) {
  // Not tied to the session: the row is written even when the session has
  // ended meanwhile, so that a later login sends it.
  PostWhileAlive([this, purchaseData = std::move(purchaseData), signature = std::move(signature)] {
    HandlePurchaseSuccess(purchaseData, signature);
  });
}

void CJabber::OnPurchaseError(std::string message, std::string purchaseData) {
  PostWhileAlive([this, message = std::move(message), purchaseData = std::move(purchaseData)] {
    HandlePurchaseError(message, purchaseData);
  });
}

void CJabber::OnGetProductsSuccess(std::vector<ProductInfoStruct> products) {
  PostWhileAlive([this, products = std::move(products)] {
    if (!m_productInfo) return;
    MergeProductDetails(products);
    SignalProductsDetails(m_productInfo.get());
  });
}

void CJabber::OnGetProductsError(std::string error) {
  PostWhileAlive([this, error = std::move(error)] {
    if (!m_productInfo) return;
    m_productInfo->error_text = error;
    SignalProductsDetails(m_productInfo.get());
  });
}

void CJabber::OnConsumeSuccess(std::string) {}

void CJabber::OnConsumeError(std::string) {}

void CJabber::MergeProductDetails(const std::vector<ProductInfoStruct>& products) {
  const std::vector<ProductInfoStruct*> held = m_productInfo->getProducts();
  for (const ProductInfoStruct& incoming : products) {
    // Every held product of that id takes the store's texts.
    for (ProductInfoStruct* product : held) {
      if (product == nullptr || product->product_id != incoming.product_id) continue;
      product->description = incoming.description;
      product->price = incoming.price;
      product->price_currency_code = incoming.price_currency_code;
      product->title = incoming.title;
    }
  }
}

void CJabber::initDataStore() { buzz::PurchaseDb::Init(); }

int64_t CJabber::insertPurchaseDataInDataStore(std::string productId, std::string receipt,
                                               std::string signature, std::string payload) {
  return buzz::PurchaseDb::InsertPending(productId, receipt, signature, payload);
}

void CJabber::HandlePurchaseSuccess(const std::string& purchase_data,
                                    const std::string& signature) {
  const std::string product_id = buzz::PurchaseDb::ProductIdOf(purchase_data);
  std::string payload;
  if (m_productInfo) {
    for (ProductInfoStruct* product : m_productInfo->getProducts()) {
      if (product == nullptr || product->product_id != product_id) continue;
      SignalPurchasedProduct(product);
      payload = product->payload;
      product->payload.clear();
      break;
    }
  }
  // Pending before the receipt goes out: a receipt never answered is sent
  // again after a later login.
  const int64_t row = insertPurchaseDataInDataStore(product_id, purchase_data, signature, payload);
  SendReceipt(row, purchase_data, signature, payload);
}

void CJabber::SendReceipt(int64_t row, const std::string& purchase_data,
                          const std::string& signature, const std::string& payload) {
  if (row != 0) {
    if (std::find(m_receiptsSent.begin(), m_receiptsSent.end(), row) != m_receiptsSent.end()) {
      return;
    }
    // Only a receipt that is really queued counts as sent in this session.
    if (!IsLoggedIn() || !SessionThreadLive()) return;
    m_receiptsSent.push_back(row);
  }
  std::weak_ptr<int> alive = m_alive;
  StartNotifierTask([this, alive, row, purchase_data, signature, payload] {
    buzz::XmppClient* client = LiveClient(m_pump.get());
    buzz::ServerTasks* tasks = buzz::ServerTasks::Get();
    if (client == nullptr || tasks == nullptr) return;
    tasks->StartPaymentReceipt(
        client, ReceiptDevice(), purchase_data, signature, payload,
        [this, alive, row, purchase_data, signature](bool ok, PaymentReceiptResult* result) {
          std::unique_ptr<PaymentReceiptResult> owned(result);
          if (alive.expired()) return;
          OnReceiptAnswer(row, purchase_data, signature, ok, owned.release());
        });
  });
}

void CJabber::OnReceiptAnswer(int64_t row, const std::string& purchase_data,
                              const std::string& signature, bool ok,
                              PaymentReceiptResult* result) {
  std::unique_ptr<PaymentReceiptResult> owned(result ? result : new PaymentReceiptResult());
  if (owned->timed_out) {
    // Never answered: the row stays pending and counts as sent for the rest of the session,
    // so that at most one receipt of it is ever in flight.
    ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_WARNING, kStateTag, "%s",
                                         "Payment Receipt unanswered, kept for a later login");
    BackOffReceipt(row);
    return;
  }
  // Answered: a later row may take this id.
  m_receiptsSent.erase(std::remove(m_receiptsSent.begin(), m_receiptsSent.end(), row),
                       m_receiptsSent.end());
  if (ok || owned->error_code == "409") {
    m_receiptBackoff.erase(row);
    // Accepted, or the service already has it: consume what was sent,
    // whatever the answer holds.
    buzz::SessionServices::Get()->ConsumeProduct(purchase_data, signature);
    buzz::PurchaseDb::Remove(row, purchase_data);
    SignalPaymentReceiptSuccess(purchase_data);
    return;
  }
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_ERROR, kStateTag, "%s",
                                       "Payment Receipt Error");
  // Only a final refusal shelves the row; a service that asks to wait, or fails itself,
  // sees the receipt again after a later login.
  const std::string& type = owned->error_type;
  const bool final_refusal = (type == "cancel" || type == "modify" || type == "auth") &&
                             owned->error_code != "500" && owned->error_code != "503";
  if (final_refusal) {
    m_receiptBackoff.erase(row);
    buzz::PurchaseDb::MarkRefused(row, purchase_data);
  } else {
    BackOffReceipt(row);
  }
  SignalPaymentReceiptError(*owned);
}

void CJabber::BackOffReceipt(int64_t row) {
  if (row == 0) return;
  ReceiptBackoff& backoff = m_receiptBackoff[row];
  // The next login after 1, 2, 4 ... sessions; the wait stops growing at 512 sessions.
  backoff.unanswered = std::min(backoff.unanswered + 1, 10);
  backoff.loginsToSkip = (1 << (backoff.unanswered - 1)) - 1;
}

void CJabber::ResendPendingReceipts() {
  m_receiptsSent.clear();
  for (const buzz::PurchaseDb::Row& row : buzz::PurchaseDb::Pending()) {
    auto backoff = m_receiptBackoff.find(row.id);
    if (backoff != m_receiptBackoff.end() && backoff->second.loginsToSkip > 0) {
      --backoff->second.loginsToSkip;
      continue;
    }
    SendReceipt(row.id, row.receipt, row.signature, row.payload);
  }
}

void CJabber::HandlePurchaseError(const std::string& message, const std::string& purchase_data) {
  SignalPurchaseError(message);
  SignalPurchaseErrorData(message, purchase_data);
  StartNotifierTask([this, message, purchase_data] {
    buzz::XmppClient* client = LiveClient(m_pump.get());
    buzz::ServerTasks* tasks = buzz::ServerTasks::Get();
    if (client == nullptr || tasks == nullptr) return;
    tasks->StartPaymentFailure(client, ReceiptDevice(), purchase_data, message);
  });
}

buzz::PaymentDevice CJabber::ReceiptDevice() const {
  const ravlen::DeviceHelper::HeldFacts facts = ravlen::DeviceHelper::getInstance()->heldFacts();
  buzz::PaymentDevice device;
  device.device_id = facts.unique_identifier;
  device.secondary_device_id = facts.android_id;
  device.platform = m_settings->platform();
  device.advertising_id = facts.advertising_id;
  device.device_maker = facts.device_maker;
  device.device_model = facts.device_model;
  device.carrier = facts.operator_name;
  return device;
}

void CJabber::PurchaseProduct(std::string productId, std::string payload) {
  buzz::SessionServices::Get()->PurchaseProduct(productId, GetMyJid().node());
  if (!m_productInfo) return;
  for (ProductInfoStruct* product : m_productInfo->getProducts()) {
    if (product == nullptr || product->product_id != productId) continue;
    ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, "Delmo IAP",
                                         "Setting payload %s for sku %s", payload.c_str(),
                                         productId.c_str());
    product->payload = payload;
    break;
  }
}

void CJabber::GetProductsDetails(ProductAndOfferInfoStruct* record) {
  if (record == nullptr) return;
  std::vector<std::string> ids;
  for (ProductInfoStruct* product : record->getProducts()) {
    if (product) ids.push_back(product->product_id);
  }
  m_productInfo.reset(record);
  buzz::SessionServices::Get()->RequestForProducts(ids);
}

void CJabber::OnPaymentSuccess(std::string& text, void* data, bool flag) {
  PostToMain([copy = text, data, flag] {
    (void)copy;
    (void)data;
    (void)flag;
  });
}

void CJabber::OnPaymentError(std::string& text, void* data, bool flag) {
  OnPaymentSuccess(text, data, flag);
}

// --- Requests the game does not use ----------------------------------------------------------

void CJabber::PostRequest(uint32_t id, talk_base::MessageData* data) {
  if (!IsLoggedIn()) {
    delete data;
    return;
  }
  PostToThread(id, data);
}

void CJabber::SendFacebookInvitation(std::string playerId, std::string requestId) {
  GenericStrt payload;
  payload.first = std::move(playerId);
  payload.second = std::move(requestId);
  if (!IsLoggedIn()) return;
  PostRequest(MSG_FB_INVITE, new talk_base::TypedMessageData<GenericStrt>(std::move(payload)));
}

void CJabber::SendFacebookInvitation(std::vector<std::string> playerIds, std::string requestId) {
  GenericStrt payload;
  payload.list = std::move(playerIds);
  payload.first = std::move(requestId);
  if (!IsLoggedIn()) return;
  PostRequest(MSG_FB_INVITE_LIST,
              new talk_base::TypedMessageData<GenericStrt>(std::move(payload)));
}

void CJabber::GetPromotionalGames() { PostRequest(MSG_GET_PROMOTIONS); }

void CJabber::performChatActionFor(std::string a, std::string b, std::string c) {
  if (!IsLoggedIn()) return;
  GenericStrt payload;
  payload.first = std::move(a);
  payload.second = std::move(b);
  payload.third = std::move(c);
  PostRequest(MSG_CHAT_ACTION, new talk_base::TypedMessageData<GenericStrt>(std::move(payload)));
}

void CJabber::GetThemeStoreHash() { PostRequest(MSG_THEME_STORE_HASH); }

void CJabber::GetThemeStoreItems(std::string text) {
  if (!IsLoggedIn()) return;
  PostRequest(MSG_THEME_STORE_ITEMS, new talk_base::TypedMessageData<std::string>(std::move(text)));
}

void CJabber::purchaseTheme(std::string a, std::string b, std::string c, std::string d) {
  if (!IsLoggedIn()) return;
  GenericStrt payload;
  payload.first = std::move(a);
  payload.second = std::move(b);
  payload.third = std::move(c);
  payload.fourth = std::move(d);
  PostRequest(MSG_PURCHASE_THEME, new talk_base::TypedMessageData<GenericStrt>(std::move(payload)));
}

void CJabber::SetNotifyUrlRevuVozi(std::string url) {
  if (m_settings) m_settings->set_notify_url(url);
}

void CJabber::TrackLocationAndLogin() {
  {
    std::lock_guard<std::mutex> lock(m_threadLock);
    if (m_thread || m_tearingDown) {
      LogTrace(m_logTag, "Returning as Not LoggedOut");
      return;
    }
  }
  if (!m_settings) return;
  std::weak_ptr<int> alive = m_alive;
  // The position may come on a Java thread: the settings change on the main thread.
  ravlen::LocationRetriever::getInstance()->getLocation(
      [this, alive](bool, std::string latitude, std::string longitude) {
        PostToMain([this, alive, latitude, longitude] {
          if (alive.expired()) return;
          {
            std::lock_guard<std::mutex> lock(m_threadLock);
            if (m_thread || m_tearingDown) return;
          }
          LocationStruct location;
          location.latitude = latitude;
          location.longitude = longitude;
          m_settings->set_location(location);
          m_settings->set_network_type(ravlen::DeviceHelper::getInstance()->getNetworkType());
          // TLS stays as the settings say.
          DoNormalLogin();
        });
      });
}

// --- Results of the requests the game does not use -------------------------------------------

void CJabber::OnFBPostReceived(std::string text) {
  PostWhileAlive([text = std::move(text)] { (void)text; });
}

void CJabber::OnBuyGiftItemReceived(std::string text) {
  PostSignal(SignalBuyGiftItemReceived, std::move(text));
}

void CJabber::OnBuyGiftItemError(std::string text) {
  PostSignal(SignalBuyGiftItemError, std::move(text));
}

void CJabber::OnBuyGiftItemSuccess(talk_common::GiftInfo* gift) {
  PostRecord(SignalBuyGiftItemSuccess, gift);
}

void CJabber::OnGetGiftStoreHashError(std::string text) {
  PostSignal(SignalGiftStoreHashError, std::move(text));
}

void CJabber::OnGetGiftStoreHashSuccess(std::string hash) {
  PostSignal(SignalGiftStoreHash, std::move(hash));
}

void CJabber::OnGetGiftStoreItemsError(std::string text) {
  PostSignal(SignalGiftStoreItemsError, std::move(text));
}

void CJabber::OnGetGiftStoreItemsSuccess(std::string hash, talk_common::VirtualGiftStore* store) {
  PostRecord(SignalGiftStoreItems, store, std::move(hash));
}

void CJabber::OnGiftItemReceived(std::string index, std::string to, std::string from) {
  PostSignal(SignalGiftItemReceived, std::move(index), std::move(to), std::move(from));
}

void CJabber::OnGetThemeStoreHashError(std::string text) {
  PostSignal(SignalThemeStoreHashError, std::move(text));
}

void CJabber::OnGetThemeStoreHashSuccess(std::string hash) {
  PostSignal(SignalThemeStoreHash, std::move(hash));
}

void CJabber::OnGetThemeStoreItemsError(std::string text) {
  PostSignal(SignalThemeStoreItemsError, std::move(text));
}

void CJabber::OnGetThemeStoreItemsSuccess(std::string hash, buzz::VirtualThemeStore* store) {
  PostRecord(SignalThemeStoreItems, store, std::move(hash));
}

void CJabber::OnPurchaseThemeError(buzz::VirtualTheme theme) {
  PostSignal(SignalPurchaseThemeError, std::move(theme));
}

void CJabber::OnPurchaseThemeSuccess(buzz::VirtualTheme theme) {
  PostSignal(SignalPurchaseThemeSuccess, std::move(theme));
}

void CJabber::OnFeaturedThemeReceived(buzz::VirtualTheme theme) {
  PostSignal(SignalFeaturedTheme, std::move(theme));
}

void CJabber::OnGetPdmsError(std::string text) {
  PostSignal(SignalPdmsError, std::move(text));
}

void CJabber::OnGetPdmsSuccess(talk_common::GamePdmsStruct* pdms) { PostRecord(SignalPdms, pdms); }

void CJabber::OnChatActionError(talk_common::GameChatActionStruct* action) {
  PostRecord(SignalChatActionError, action);
}

void CJabber::OnChatActionSuccess(talk_common::GameChatActionStruct* action) {
  PostRecord(SignalChatActionSuccess, action);
}

void CJabber::OnGamePromotionsError(std::string text) {
  PostSignal(SignalPromotionsError, std::move(text));
}

void CJabber::OnGamePromotionsSuccess(std::vector<buzz::PromotionalGame>* games) {
  PostRecord(SignalPromotions, games);
}

void CJabber::OnFacebookInvitationSuccess(std::string text) {
  PostSignal(SignalFacebookInvitationSuccess, std::move(text));
}

void CJabber::OnFacebookInvitationError(std::string text) {
  PostSignal(SignalFacebookInvitationError, std::move(text));
}
