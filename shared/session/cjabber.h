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
#include <map>
#include <vector>

#include "shared/session/cfriendstore.h"
#include "shared/session/debuglog.h"
#include "shared/session/inapppurchaselistener.h"
#include "shared/session/messagepushtask.h"
#include "shared/session/post_on_main_thread.h"
#include "shared/session/server_tasks.h"
#include "shared/session/status.h"
#include "shared/session/task_hub.h"
#include "shared/tasks/paymenttasks.h"
#include "shared/tasks/productlisttask.h"
#include "shared/tasks/themestoretasks.h"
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

struct FriendInfo;
struct FriendInfoStrct;
struct VCardInfoStrt;

namespace talk_common {
struct AdminMessageInfo;
struct DeeplinkData;
struct GameChatActionStruct;
struct GamePdmsStruct;
struct GiftInfo;
struct LeaderBoardInfo;
struct VirtualGiftStore;
}  // namespace talk_common

namespace buzz {
struct PromotionalGame;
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
                public buzz::PostOnMainThread,
                public ravlen::InAppPurchaseListener {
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

  // Server messages (main thread, from the listeners' callbacks). Each emits
  // its signal and then frees the record.
  void OnDeepLink(talk_common::DeeplinkData* link);
  void OnAdminMessage(talk_common::AdminMessageInfo* message);
  void OnFBPost(std::string* post);
  // A pushed friend-list page: on a later turn of the main thread, adds the
  // friends the store does not know (never the player), emits
  // SignalFriendsList and frees the page.
  void OnFriendsList(FriendInfoStrct* page);

  // The game vCard (main thread). The hub owns |card| from the call on and
  // frees it after the result's signal, or when the request is not sent.
  // Each does nothing but free the card unless the session is open.
  void SetVCard(VCardInfoStrt* card);
  void GetVcardInfo(VCardInfoStrt* card);
  // The request's results: on a later turn of the main thread, emit
  // SignalVcardInfo (then free |card|) or SignalVcardInfoError.
  void OnVcardInfoSuccess(VCardInfoStrt* card);
  void OnVcardInfoError();

  // XMPP thread: the push-token request's answers.
  void OnSetPushTokenSuccess();
  void OnSetPushTokenError();

  // --- Purchases ---
  // The store's results (any thread): each copies its arguments to the main
  // thread, which does the work. A purchase is written to "PurchaseDb"
  // pending, then its receipt is queued; an unsent or unanswered receipt is
  // sent again after a later login.
  void OnGetProductsSuccess(std::vector<ProductInfoStruct> products) override;
  void OnGetProductsError(std::string error) override;
  void OnPurchaseSuccess(std::string purchaseData, std::string signature) override;
  void OnPurchaseError(std::string message, std::string purchaseData) override;
  void OnConsumeSuccess(std::string text) override;
  void OnConsumeError(std::string text) override;
  // Main thread: creates the purchase table if it does not exist.
  void initDataStore();
  // Main thread: writes a pending purchase row; its id (0: not written).
  int64_t insertPurchaseDataInDataStore(std::string productId, std::string receipt,
                                        std::string signature, std::string payload);
  // Main thread: starts a store purchase for the own JID's node and
  // remembers |payload| for the held record's product.
  void PurchaseProduct(std::string productId, std::string payload);
  // Main thread: takes |record| (replacing and freeing one held) and asks
  // the store for its products' details.
  void GetProductsDetails(ProductAndOfferInfoStruct* record);
  // The held product-and-offer record, or null; main thread.
  ProductAndOfferInfoStruct* GetProductInfo() const { return m_productInfo.get(); }
  // Post their copied arguments to the main thread, where nothing happens.
  void OnPaymentSuccess(std::string& text, void* data, bool flag);
  void OnPaymentError(std::string& text, void* data, bool flag);

  // --- Friends, leaderboard and vCards (main thread) ---
  std::vector<CFriend*> GetFriendList();
  std::vector<CFriend*> GetFriendsLeaderBoard();
  // Merges a leaderboard answer into the friend store (with |ok|) and frees it.
  void OnLeaderBoardReceived(bool ok, talk_common::LeaderBoardInfo* board);
  // Each posts a step that emits its signal on the main thread.
  void OnVCardSet();
  void OnVCardError(const buzz::Jid& jid, bool flag);
  void OnBuddyVCardUpdated(const buzz::Jid& jid, const std::string& a, const std::string& b,
                           const std::string& c, bool flag);

  // --- Requests the game does not use (main thread) ---
  // Each hands a work item to the XMPP thread only while the session is
  // open and its thread lives; items 21 to 24 send nothing there.
  void SendFacebookInvitation(std::string playerId, std::string requestId);
  void SendFacebookInvitation(std::vector<std::string> playerIds, std::string requestId);
  void GetPromotionalGames();
  void performChatActionFor(std::string a, std::string b, std::string c);
  void GetThemeStoreHash();
  void GetThemeStoreItems(std::string text);
  void purchaseTheme(std::string a, std::string b, std::string c, std::string d);
  // Stores |url| as the settings' notify URL.
  void SetNotifyUrlRevuVozi(std::string url);
  // A login that first asks for the device's position; like the other
  // logins it does nothing while a session thread exists.
  void TrackLocationAndLogin();

  // Their results (any thread): each moves its arguments to the main thread
  // and emits its signal there; a record passed by pointer is freed after it.
  void OnFBPostReceived(std::string text);
  void OnBuyGiftItemReceived(std::string text);
  void OnBuyGiftItemError(std::string text);
  void OnBuyGiftItemSuccess(talk_common::GiftInfo* gift);
  void OnGetGiftStoreHashError(std::string text);
  void OnGetGiftStoreHashSuccess(std::string hash);
  void OnGetGiftStoreItemsError(std::string text);
  void OnGetGiftStoreItemsSuccess(std::string hash, talk_common::VirtualGiftStore* store);
  void OnGiftItemReceived(std::string index, std::string to, std::string from);
  void OnGetThemeStoreHashError(std::string text);
  void OnGetThemeStoreHashSuccess(std::string hash);
  void OnGetThemeStoreItemsError(std::string text);
  void OnGetThemeStoreItemsSuccess(std::string hash, buzz::VirtualThemeStore* store);
  void OnPurchaseThemeError(buzz::VirtualTheme theme);
  void OnPurchaseThemeSuccess(buzz::VirtualTheme theme);
  void OnFeaturedThemeReceived(buzz::VirtualTheme theme);
  void OnGetPdmsError(std::string text);
  void OnGetPdmsSuccess(talk_common::GamePdmsStruct* pdms);
  void OnChatActionError(talk_common::GameChatActionStruct* action);
  void OnChatActionSuccess(talk_common::GameChatActionStruct* action);
  void OnGamePromotionsError(std::string text);
  void OnGamePromotionsSuccess(std::vector<buzz::PromotionalGame>* games);
  void OnFacebookInvitationSuccess(std::string text);
  void OnFacebookInvitationError(std::string text);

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
  sigslot::signal1<talk_common::AdminMessageInfo*, sigslot::single_threaded> SignalAdminMessage;
  // The page's friends (valid during the emission only) and whether it is the last.
  sigslot::signal2<std::vector<FriendInfo>*, bool, sigslot::single_threaded> SignalFriendsList;
  sigslot::signal1<VCardInfoStrt*, sigslot::single_threaded> SignalVcardInfo;
  sigslot::signal0<sigslot::single_threaded> SignalVcardInfoError;
  // A friend whose status a pushed page changed.
  sigslot::signal1<CFriend*, sigslot::single_threaded> SignalFriendStatus;
  sigslot::signal1<std::vector<CFriend*>, sigslot::single_threaded> SignalFriendsLeaderBoard;
  sigslot::signal1<std::vector<CFriend*>, sigslot::single_threaded> SignalFriendStore;
  sigslot::signal0<sigslot::single_threaded> SignalVCardSet;
  sigslot::signal2<const buzz::Jid&, bool, sigslot::single_threaded> SignalVCardError;
  sigslot::signal5<const buzz::Jid&, const std::string&, const std::string&, const std::string&,
                   bool, sigslot::single_threaded>
      SignalBuddyVCardUpdated;

  // Purchases.
  sigslot::signal1<ProductAndOfferInfoStruct*, sigslot::single_threaded> SignalProductsDetails;
  sigslot::signal1<ProductInfoStruct*, sigslot::single_threaded> SignalPurchasedProduct;
  sigslot::signal1<std::string, sigslot::single_threaded> SignalPurchaseError;
  sigslot::signal2<std::string, std::string, sigslot::single_threaded> SignalPurchaseErrorData;
  // The purchase data that was sent with the accepted receipt.
  sigslot::signal1<std::string, sigslot::single_threaded> SignalPaymentReceiptSuccess;
  sigslot::signal1<PaymentReceiptResult, sigslot::single_threaded> SignalPaymentReceiptError;

  // The results of the requests the game does not use.
  sigslot::signal1<std::string, sigslot::single_threaded> SignalBuyGiftItemReceived;
  sigslot::signal1<std::string, sigslot::single_threaded> SignalBuyGiftItemError;
  sigslot::signal1<talk_common::GiftInfo*, sigslot::single_threaded> SignalBuyGiftItemSuccess;
  sigslot::signal1<std::string, sigslot::single_threaded> SignalGiftStoreHashError;
  sigslot::signal1<std::string, sigslot::single_threaded> SignalGiftStoreHash;
  sigslot::signal1<std::string, sigslot::single_threaded> SignalGiftStoreItemsError;
  sigslot::signal2<std::string, talk_common::VirtualGiftStore*, sigslot::single_threaded>
      SignalGiftStoreItems;
  sigslot::signal3<std::string, std::string, std::string, sigslot::single_threaded>
      SignalGiftItemReceived;
  sigslot::signal1<std::string, sigslot::single_threaded> SignalThemeStoreHashError;
  sigslot::signal1<std::string, sigslot::single_threaded> SignalThemeStoreHash;
  sigslot::signal1<std::string, sigslot::single_threaded> SignalThemeStoreItemsError;
  sigslot::signal2<std::string, buzz::VirtualThemeStore*, sigslot::single_threaded>
      SignalThemeStoreItems;
  sigslot::signal1<buzz::VirtualTheme, sigslot::single_threaded> SignalPurchaseThemeError;
  sigslot::signal1<buzz::VirtualTheme, sigslot::single_threaded> SignalPurchaseThemeSuccess;
  sigslot::signal1<buzz::VirtualTheme, sigslot::single_threaded> SignalFeaturedTheme;
  sigslot::signal1<std::string, sigslot::single_threaded> SignalPdmsError;
  sigslot::signal1<talk_common::GamePdmsStruct*, sigslot::single_threaded> SignalPdms;
  sigslot::signal1<talk_common::GameChatActionStruct*, sigslot::single_threaded>
      SignalChatActionError;
  sigslot::signal1<talk_common::GameChatActionStruct*, sigslot::single_threaded>
      SignalChatActionSuccess;
  sigslot::signal1<std::string, sigslot::single_threaded> SignalPromotionsError;
  sigslot::signal1<std::vector<buzz::PromotionalGame>*, sigslot::single_threaded> SignalPromotions;
  sigslot::signal1<std::string, sigslot::single_threaded> SignalFacebookInvitationSuccess;
  sigslot::signal1<std::string, sigslot::single_threaded> SignalFacebookInvitationError;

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
  void StartVcardTask(talk_base::MessageData* payload, bool set);
  // Posts a record item (a vCard) only while the session is open; frees it otherwise.
  void PostVcard(uint32_t id, VCardInfoStrt* card);
  // The main-thread steps of the store's results.
  void HandlePurchaseSuccess(const std::string& purchase_data, const std::string& signature);
  void HandlePurchaseError(const std::string& message, const std::string& purchase_data);
  void MergeProductDetails(const std::vector<ProductInfoStruct>& products);
  // Queues the receipt of row |row| (0: a purchase not in the table; below 0: one held in
  // memory), at most once a session.
  void SendReceipt(int64_t row, const std::string& purchase_data, const std::string& signature,
                   const std::string& payload);
  // Main thread: the service's answer to the receipt of row |row|.
  void OnReceiptAnswer(int64_t row, const std::string& purchase_data,
                       const std::string& signature, bool ok, PaymentReceiptResult* result);
  // Queues every pending row's receipt, oldest first, except the rows still backing off;
  // after each login.
  void ResendPendingReceipts();
  // A receipt of row |row| that went unanswered: it stays pending and backs off.
  void BackOffReceipt(int64_t row);
  // XMPP thread: the device texts of a receipt or failure report.
  buzz::PaymentDevice ReceiptDevice() const;
  // Posts a request item while the session is open and its thread lives.
  void PostRequest(uint32_t id, talk_base::MessageData* data = nullptr);
  // Runs |fn| on the main thread while the hub lives; a closure dropped
  // unrun frees what it holds.
  void PostWhileAlive(std::function<void()> fn);
  // Emits |signal| with copies of |args| on the main thread.
  template <typename Signal, typename... Args>
  void PostSignal(Signal& signal, Args... args);
  // Emits |signal|(lead..., record) on the main thread, then frees |record|.
  template <typename T, typename Signal, typename... Lead>
  void PostRecord(Signal& signal, T* record, Lead... lead);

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
  // Main thread: the record of the product-details request, while a session lasts.
  std::unique_ptr<ProductAndOfferInfoStruct> m_productInfo;
  // Main thread: registered with the purchase service, from construction to destruction.
  bool m_listening = false;
  // Main thread: the purchase rows whose receipt went out in this session.
  std::vector<int64_t> m_receiptsSent;
  // Main thread: rows whose receipt went unanswered (a time-out or a transient error), by row:
  // how many times, and how many logins to pass before the next resend (1, 2, 4 ... sessions).
  struct ReceiptBackoff {
    int unanswered = 0;
    int loginsToSkip = 0;
  };
  std::map<int64_t, ReceiptBackoff> m_receiptBackoff;
};

#endif  // SHARED_SESSION_CJABBER_H_
