// The session hub: one per process; owns the settings and, per session, the XMPP thread, pump and client.
#ifndef SHARED_SESSION_CJABBER_H_
#define SHARED_SESSION_CJABBER_H_

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <vector>

#include "shared/session/cfriendstore.h"
#include "shared/session/messagepushtask.h"
#include "shared/session/post_on_main_thread.h"
#include "shared/session/status.h"
#include "shared/session/task_hub.h"
#include "talk/base/criticalsection.h"
#include "talk/base/messagehandler.h"
#include "talk/base/sigslot.h"
#include "talk/base/thread_annotations.h"
#include "xmpp/jid.h"
#include "xmpp/serveraddresscache.h"
#include "xmpp/xmppengine.h"

namespace talk_base {
class MessageData;
class PhysicalSocketServer;
class Thread;
}  // namespace talk_base

namespace buzz {
class GuardedThread;
class XmppClient;
class XmppClientSettings;
class XmppPump;
class XmppTask;
}  // namespace buzz

// Thrown by CJabber::getInstance before CJabber::init.
class JabberException : public std::exception {
 public:
  const char* what() const noexcept override { return "Jabber not initialised. Call init() first"; }
};

// The work items of the session's XMPP thread.
enum JabberMessageId : uint32_t {
  MSG_CONNECT = 0,
  MSG_TEARDOWN = 1,
  MSG_LOGOUT = 2,
  MSG_POLL = 3,
  MSG_SEND_CHAT = 4,
  MSG_SINGLE_PING = 5,
  MSG_CONNECT_TIMEOUT = 6,
  MSG_LOGIN_TIMEOUT = 7,
  MSG_SET_PUSH_TOKEN = 8,
  MSG_GET_PROMOTIONS = 9,
  MSG_GET_VCARD = 10,
  MSG_SET_VCARD = 11,
  MSG_SEND_PRESENCE = 13,
  MSG_FB_INVITE = 19,
  MSG_FB_INVITE_LIST = 20,
  MSG_CHAT_ACTION = 21,
  MSG_THEME_STORE_HASH = 22,
  MSG_THEME_STORE_ITEMS = 23,
  MSG_PURCHASE_THEME = 24,
  MSG_RUN_QUEUED = 26,
};

// Payload of the push-token, invitation and theme items.
struct GenericStrt {
  buzz::Jid jid;
  std::string first, second, third, fourth, fifth, sixth, seventh;
  std::vector<std::string> list;
};

// Payload of the chat item: the addressee's bare JID and the text.
struct MessageSend {
  buzz::Jid jid;
  std::string text;
};

// The main thread calls the hub; the hub posts numbered work items to the
// session's XMPP thread or queues closures that run there, and everything the
// XMPP thread learns comes back through the main-thread queue and the
// signals below. Only the XMPP thread touches the pump, the client and the
// tasks. The state is atomic; posting to the thread happens under the
// thread lock and never once Clear has begun tearing the thread down.
class CJabber : public sigslot::has_slots<sigslot::single_threaded>,
                public talk_base::MessageHandler,
                public buzz::PostOnMainThread {
 public:
  // Login types.
  enum LoginType { LOGIN_NONE = 0, LOGIN_GUEST = 1, LOGIN_FACEBOOK = 2, LOGIN_GOOGLE = 3 };
  // The subcode of a stream error that replaced this connection by a newer one.
  static constexpr int kReplacedSubcode = 100;
  static constexpr int kConnectTimeoutMs = 15000;
  static constexpr int kLoginTimeoutMs = 30000;
  static constexpr int kPollIntervalMs = 5000;

  ~CJabber() override;
  CJabber(const CJabber&) = delete;
  CJabber& operator=(const CJabber&) = delete;

  // Main thread. Replaces any existing hub by a new one that owns |settings|;
  // a null argument does nothing.
  static void init(buzz::XmppClientSettings* settings);
  // The hub; throws JabberException before init.
  static CJabber* getInstance();
  // Deletes the hub.
  static void destruct();
  static bool isJabberInitialised();
  // The client of the current (or last) session; tasks take it as their parent.
  static buzz::XmppClient* getXmppClient();

  buzz::XmppClientSettings* GetSettings() const { return m_settings.get(); }
  int GetJabberState() const { return m_state.load(); }
  bool IsLoggedIn() const { return m_state.load() == buzz::XmppEngine::STATE_OPEN; }
  // Neither none, open nor closed.
  bool IsLoggingIn() const;
  // None or closed.
  bool IsLoggedOut() const;
  // The own full JID while the session is open, else the empty JID.
  buzz::Jid GetMyJid() const;
  // The game service's JID from the settings; any thread.
  buzz::Jid getGameServer() const;
  // The settings' XMPP domain as a JID.
  buzz::Jid getBaseServer() const;
  // A session thread exists and is not being torn down.
  bool isMainThreadActive() const;
  int getLoginType() const { return m_loginType.load(); }
  // "none", "guest", "facebook" or "google".
  std::string getLoginTypeValue() const;

  // Logins (main thread). Each is refused while a session thread exists.
  // Guest: user = MD5 of |id|, password = |id|.
  void LoginGuest(const std::string& id);
  // Guest with explicit credentials.
  void LoginGuest(const std::string& user, const std::string& pass);
  void LoginFacebook(const std::string& user, const std::string& token);
  // user = MD5 of |user|, password = |token|.
  void LoginGoogle(const std::string& user, const std::string& token);
  // Starts a session with the credentials in the settings.
  void DoNormalLogin();
  void DoLogin() { DoNormalLogin(); }
  // Ends the session; |requested| is the player's own logout.
  void DoLogout(bool requested);

  // Creates the session's socket server, pump, client and (unstarted) thread.
  void Init();
  // Tears the session's thread down (waits for it); state 0 afterwards.
  // With |relogin| a new login with the stored credentials follows.
  void Clear(bool relogin);
  // Queues |fn| to run once on the XMPP thread, in call order, while the
  // session is open; otherwise it is dropped. Any thread.
  void StartNotifierTask(const std::function<void()>& fn);
  // The work-item dispatcher; XMPP thread.
  void OnMessage(talk_base::Message* msg) override;
  // A reachability change: forgets the cached server addresses; frees |reachable|.
  void OnNetworkChanged(bool* reachable);

  // XMPP thread: the client's state reports and the hub's own decisions to
  // end the session. After the first close report of a session every later
  // report is dropped until Clear.
  void OnStateChange(buzz::XmppEngine::State state);
  // The text of an engine error; for a stream error the server's text when it sent one.
  std::string GetErrorStr(buzz::XmppEngine::Error error) const;
  // XMPP thread: a request got no answer in time; ends the session.
  void OnPingmeBackFailed(buzz::XmppTask* task);
  // XMPP thread: a ping got no answer in time; ends the session.
  void OnPingFailed();
  // Main thread, after the opening notice.
  void HandleLoggedIn();
  // The end-of-session clean-up without the state change and the signals.
  void HandleLoggedOut();
  // Posts the login notice to the install tracker (nothing calls it).
  void LoginNotify();

  // Requests (any thread; each does nothing unless the session is open).
  void SetPushToken(const std::string& token);
  void StartSinglePing();
  void SendMessageW(const buzz::Jid& jid, const std::string& text);
  void SetPresence();
  // Sends the session's presence at once; XMPP thread (nothing calls it).
  void InitPresence();
  // XMPP thread: a message the classifier reported.
  void OnMessageReceived(const buzz::Jid& from, const std::string& text, MessageReceivedType type,
                         bool delayed);
  // The password of the settings (empty without settings); any thread.
  std::string GetSettingsPassword() const;
  // The friends of the session; main thread.
  CFriendStore* GetFriendStore() const { return m_friendStore.get(); }

  // XMPP thread: the push-token request's answers.
  void OnSetPushTokenSuccess();
  void OnSetPushTokenError();

  // How a close is classified (see OnStateChange).
  struct CloseVerdict {
    int subcode;
    bool drop_address;  // the server address in use failed
  };
  static CloseVerdict ClassifyClose(buzz::XmppEngine::Error error, const std::string& text,
                                    int subcode, int previous_state, bool logout_requested);

  // Main thread, except SignalInitListeners (XMPP thread).
  sigslot::signal0<sigslot::single_threaded> SignalLoggedIn;
  sigslot::signal0<sigslot::single_threaded> SignalStateChange;
  sigslot::signal4<const int&, const int&, const bool&, const std::string, sigslot::single_threaded>
      SignalLoggedOut;
  sigslot::signal0<sigslot::single_threaded> SignalServerCacheEmpty;
  sigslot::signal0<sigslot::single_threaded> SignalPushTokenSuccess;
  sigslot::signal0<sigslot::single_threaded> SignalPushTokenError;
  sigslot::signal4<const buzz::Jid&, const std::string&, MessageReceivedType, bool,
                   sigslot::single_threaded>
      SignalMessageReceived;
  sigslot::signal1<std::string, sigslot::single_threaded> SignalDeepLink;
  sigslot::signal1<std::string, sigslot::single_threaded> SignalFBPost;
  sigslot::signal1<std::string, sigslot::single_threaded> SignalTaskTimedOut;
  sigslot::signal0<sigslot::single_threaded> SignalInitListeners;

 private:
  // What the session tasks need of the hub; installed while the hub lives.
  class Tasks : public buzz::TaskHub {
   public:
    explicit Tasks(CJabber* hub) : hub_(hub) {}
    buzz::XmppClient* getXmppClient() override { return CJabber::getXmppClient(); }
    void OnPingmeBackFailed(buzz::XmppTask* task) override { hub_->OnPingmeBackFailed(task); }
    buzz::Jid getGameServer() override { return hub_->getGameServer(); }

   private:
    CJabber* const hub_;
  };

  explicit CJabber(buzz::XmppClientSettings* settings);
  // The work items that start tasks; XMPP thread.
  void StartSinglePingTask();
  void StartPushTokenTask(const GenericStrt& token);
  void SendChatTask(const MessageSend& message);
  void SendPresenceTask();

  // Posts a work item to the live session thread; false (payload freed)
  // when there is none or it is being torn down.
  bool PostToThread(uint32_t id, talk_base::MessageData* data = nullptr, int delay_ms = 0);
  // The session thread lives and is not being torn down.
  bool SessionThreadLive() const;
  // Runs |fn| on the main thread unless the hub is gone or the session it
  // belongs to was cleared meanwhile.
  void PostNotice(std::function<void()> fn);
  // The connect item.
  void Connect();
  // The closed branch of OnStateChange.
  void HandleClose(int previous);
  // Starts the hub's own listeners on the client and lets others add theirs.
  void InitListeners();
  // Removes pending work items of |id| (MQID_ANY: all) from the session thread.
  void ClearPending(uint32_t id);
  // Destroys the queued closures unrun.
  void DropQueuedClosures();
  // Copies the guest or Google credentials into the settings and logs in.
  void LoginWith(const char* what, const std::string& user, bool user_md5, const std::string& pass,
                 LoginType type);

  // Read by Java threads through the foundation's hub link.
  static std::atomic<CJabber*> m_jabber;
  static std::atomic<buzz::XmppClient*> iXmppClient;

  const char* const m_logTag = "JABBER";
  std::atomic<int> m_loginType{LOGIN_NONE};
  talk_base::CriticalSection m_workLock;
  std::queue<std::function<void()>> m_workQueue;  // guarded by m_workLock
  talk_base::DNSCache m_serverAddress;            // XMPP thread
  std::atomic<int> m_state{buzz::XmppEngine::STATE_NONE};
  std::unique_ptr<buzz::XmppPump> m_pump;  // used and deleted on the XMPP thread
  mutable std::mutex m_statusLock;
  // The presence of the open session; its JID is the own full JID.
  buzz::Status m_status GUARDED_BY(m_statusLock);
  std::unique_ptr<buzz::XmppClientSettings> m_settings;
  // Guards the settings' password, which Java threads read through the hub link.
  mutable std::mutex m_passLock;
  std::unique_ptr<talk_base::PhysicalSocketServer> m_socketServer;
  std::atomic<bool> m_logoutRequested{false};
  std::atomic<bool> m_logoutFlag{true};
  std::unique_ptr<CFriendStore> m_friendStore = std::make_unique<CFriendStore>();
  mutable std::mutex m_threadLock;
  std::unique_ptr<buzz::GuardedThread> m_thread GUARDED_BY(m_threadLock);
  bool m_tearingDown GUARDED_BY(m_threadLock) = false;
  bool m_closeReported = false;  // XMPP thread, reset by Init
  // Bumped by every Init and Clear: main-thread notices of an older session are dropped.
  std::atomic<uint64_t> m_session{0};
  // Expires with the hub: closures on the main-thread queue check it.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
  Tasks m_tasks{this};
};

#endif  // SHARED_SESSION_CJABBER_H_
