// The application controller: the object the engine drives and every screen,
// the table model and the offline table server reach through getDelegate().
#ifndef CLASSES_APPCONTROLLER_H_
#define CLASSES_APPCONTROLLER_H_

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MainApp.h"
#include "Classes/TarsuJabberRecords.h"
#include "platform/engine/application.h"
#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

// Wide strings with one element per code point (up to U+10FFFF), for cuts
// that never split a character. Bad UTF-8 bytes decode to U+FFFD each.
std::wstring utf8_to_wstring(const std::string& text);
// Encodes each element as UTF-8; an element that is no code point (a
// surrogate, past U+10FFFF) becomes U+FFFD.
std::string wstring_to_utf8(const std::wstring& text);

class CFriend;
class Generator;
class TarsuAnimations;
class TarsuGame;
class TarsuViewController;
namespace vistrel {
class Node;
class Scene;
class Sprite;
}  // namespace vistrel

// One per process: the constructor makes it the delegate. Main thread only.
// Every handler that takes a record pointer owns the record: it hands it to
// the table model as an event item or deletes it.
class AppController : public vistrel::Application, public vistrel::Ref {
 public:
  AppController();
  ~AppController() override;

  // The engine's callbacks.
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void initGLContextAttrs() override;

  // The one controller (null before it is made).
  static AppController* getDelegate();
  // The controller for a table record from the network: null while the
  // offline table server is the model, which such records must not reach.
  static AppController* getNetworkTableDelegate();

  bool isPlayingOffline() const { return m_isPlayingOffline; }
  void setPlayingOffline(bool playing) { m_isPlayingOffline = playing; }
  bool IsApplicationRunningInBackground() const { return m_inBackground; }
  // Own seat at the current table.
  int getMySeatIndex() const;
  // Own player id at the current table ("1" offline).
  const std::string& getMyId() const { return m_myId; }
  // The current table model (the offline table server offline), or null.
  TarsuGame* getCurrentGame() const { return m_game.get(); }
  // The table screen's controller, or null.
  TarsuViewController* getViewController() const { return m_viewController.get(); }

  // Offline game: a fresh table (the login scene's offline button, the home
  // screen, the scoreboard's play-again).
  void playOffline();
  // Clears the save file and replaces the current table with a fresh
  // offline table server, shown at once.
  void StartFreshGame();
  // The offline server's last step: drops |server| when it is the current
  // model, clears the playing-offline flag and the save file.
  void finishOfflineGame(Generator* server);

  // Shows |game| on the table screen (the screen keeps its own copy).
  void ShowTarsuTable(TarsuGame* game);
  // Hands one animation (and ownership of it) to the table screen.
  void updateUIOnNetworkEvent(TarsuAnimations* animation);

  // The player's table actions, passed to the current model.
  void SendTrump(const std::string& trump);
  void SendBid(int bid);
  void ThrowCard(const std::string& card);
  // Leaves through the model and drops the table and its screen.
  void LeaveTableButtonClicked();
  // The service removed the player from the table: drops the table and its
  // screen as a leave does, without sending one, and goes home.
  void GoHomeFromRemovedTable();
  // Drops the current table model without leaving (a new table is being
  // joined); the table screen stays as it is.
  void clearCurrentGame();

  // Requests of the table model's outgoing step; the value is decimal text.
  void SendTrumpCard(const std::string& trump);
  void SendBetValue(const std::string& bid);
  void SendCardThrow(const std::string& card);
  void leaveTable();
  // Redraws the table screen from the model on a later frame; |reason| is
  // not shown.
  void syncTarsutable(const std::string& reason);

  // Table-play records, from the service's pushes and answers or from the
  // offline table server. Each becomes an incoming event of the current
  // model; without a model the record is deleted.
  void onRoundStartInfoReceived(Tarsu_Jabber::RoundStartStruct* record);
  void OnPlayerTurnReceived(Tarsu_Jabber::TurnReceivedStruct* record);
  void onTarsuHandCardsReceived(Tarsu_Jabber::TarsuHandCardsReceivedStruct* record);
  void onMoveCardSuccessReceived(Tarsu_Jabber::TableCardReceivedStruct* record);
  void onBetValueReceived(Tarsu_Jabber::BetValueStruct* record);
  void onUpdateSeatReceived(Tarsu_Jabber::SeatInfoStruct* record);
  void onWinnerCardReceived(Tarsu_Jabber::TableCardReceivedStruct* record);
  void onScoreBoardReceived(Tarsu_Jabber::ScoreBoardInfoStruct* record);
  void onSuitCardReceived(Tarsu_Jabber::TableCardReceivedStruct* record);
  void onStandUpTable(Tarsu_Jabber::StandUpTableStruct* record);
  void onSendIAmBackSuccess(Tarsu_Jabber::BackOnTableStruct* record);
  void onDealerPlayerReceived(Tarsu_Jabber::DealerInfoStruct* record);
  void onTrumpCardReceived(Tarsu_Jabber::TrumpCardInfoStruct* record);
  // Answers to the player's own requests go to the head of the queue.
  void onThrowCardReceived(Tarsu_Jabber::TableCardReceivedStruct* record);
  void OnSendBetSuccess(Tarsu_Jabber::BetValueStruct* record);
  void onTrumpCardSuccess(Tarsu_Jabber::TrumpCardInfoStruct* record);
  void onTrumpCardError(Tarsu_Jabber::TrumpCardInfoStruct* record);
  void onLeaveTableError(Tarsu_Jabber::StandUpTableStruct* record);

  // --- the table side -----------------------------------------------------

  // The screens the table side calls that are not built yet; the screen
  // classes install theirs. An unset hook shows nothing.
  struct TableHooks {
    // The home screen (its main layer) with the own chips: its chip count,
    // chips label and level bar.
    std::function<void(vistrel::Node*, int64_t)> updateMainSceneChips;
    // The home screen's info button.
    std::function<void(vistrel::Node*)> showInfoButton;
    // New popups for the main layer (null: none): the chips won or lost with
    // its text, the level-up (reads getLevelUpInfo()), the daily bonus (the
    // popup copies the record).
    std::function<vistrel::Node*(const std::string&)> createChipsWinLosePopup;
    std::function<vistrel::Node*()> createLevelUpdateLayer;
    std::function<vistrel::Node*(const Tarsu_Jabber::DailyBonusStruct*)> createDailyBonusDialog;
  };
  TableHooks& tableHooks() { return m_tableHooks; }

  // Joins: each clears the playing-offline flag and asks the game service
  // (a boot value text, or "false" for none); nothing is sent unless the
  // session is open.
  void JoinTable(const std::string& bootValue);
  void JoinTrumpVariationTable(const std::string& bootValue);
  void JoinPrivateTable(const std::string& bootValue, const std::string& rounds);
  // A join's refusal (|kind| 0 public, 1 trump variation, 2 private): the
  // status dialog goes, and the public and trump-variation joins say why.
  void onJoinTableRefused(int kind);
  // Tells the table |tableJid| that the player is back.
  void SendIAmBack(const std::string& tableJid);

  // The service's pushes outside table play.
  void onTableInformationReceived(Tarsu_Jabber::TableInfoStruct* record);
  void OnPlayerUpdateMoneyReceived(Tarsu_Jabber::PlayerUpdateMoneyStruct* record);
  // The chips won/lost popup, once, from its schedule.
  void ShowWinLoseChipsDialog(float);
  void onGameModeInfoReceived(Tarsu_Jabber::GameModeInfoStruct* record);
  void onLevelUpdateReceived(Tarsu_Jabber::PlayerInfoStruct* record);
  void onDailyBonusReceived(Tarsu_Jabber::DailyBonusStruct* record);
  void onGameStuffReceived(Tarsu_Jabber::GameStuffStruct* record);

  // What the screens read of the own account and the current table.
  int64_t getMyChips() const { return m_myChips; }
  const std::string& getMyLevel() const { return m_myLevel; }
  const std::string& getWinPercent() const { return m_winPercent; }
  const std::vector<std::string>& getLastFiveResults() const { return m_lastFiveResults; }
  // Games played and won: all, trump variation, private; as pushed.
  std::array<std::string, 6> getPlayCounters() const {
    return {m_totalGamePlayed, m_totalGameWon, m_totalVariationPlayed,
            m_totalVariationWon, m_totalPrivatePlayed, m_totalPrivateWon};
  }
  const std::string& getWinLoseText() const { return m_winLoseText; }
  const std::string& getTableJid() const { return m_tableJid; }
  const std::string& getTableWinPot() const { return m_tableWinPot; }
  const std::string& getTableBidType() const { return m_tableBidType; }
  // The stored copies of the last lobby records, or null.
  const Tarsu_Jabber::GameModeInfoStruct* getGameModeInfo() const { return m_gameModeInfo.get(); }
  const Tarsu_Jabber::PlayerInfoStruct* getLevelUpInfo() const { return m_levelUpInfo.get(); }
  const Tarsu_Jabber::DailyBonusStruct* getDailyBonus() const { return m_dailyBonus.get(); }
  const Tarsu_Jabber::LeaderBoardInfoStruct* getLeaderBoard() const { return m_leaderBoard.get(); }
  const Tarsu_Jabber::GameStuffStruct* getGameStuff() const { return m_gameStuff.get(); }

  // --- the session side ---------------------------------------------------

  // The screens and services the session flow calls that are not built yet;
  // the screen classes install theirs. An unset hook does nothing (a scene hook then
  // leaves the running scene as it is, a test answers false).
  struct SessionHooks {
    std::function<vistrel::Scene*()> createLoginScene;  // the login scene
    std::function<vistrel::Scene*()> createMainScene;   // the home screen
    std::function<bool(vistrel::Node*)> isLoginScene;
    std::function<bool(vistrel::Node*)> isMainScene;
    std::function<bool(vistrel::Node*)> isGameScene;
    // Told each time the pending deep links are scheduled (a login's table
    // check is over); for the headless programs and the tests.
    std::function<void()> deepLinksScheduled;
    // Analytics, Facebook and the pending deep links.
    std::function<void(const std::string&, const std::map<std::string, std::string>&)> logEvent;
    std::function<void()> facebookLogout;
    std::function<void(const std::string&, const std::string&)> facebookRestoreSession;
    std::function<void(const std::string&, std::function<void(bool)>)> facebookLogin;
    std::function<std::string()> facebookAccessToken;
    std::function<std::string()> facebookUserId;
    // The lifecycle's Facebook and analytics calls: the app active or not,
    // the analytics session with its key, the capture of uncaught exceptions.
    std::function<void(bool)> facebookSetAppActive;
    std::function<void(const std::string&)> startAnalyticsSession;
    std::function<void(bool)> captureUncaughtExceptions;
  };
  static constexpr int kStatusDialogTag = 11;
  static constexpr int kPopUpDialogTag = 3211;

  SessionHooks& sessionHooks() { return m_hooks; }

  // The session hub's reports, through the login adapter.
  void OnStateChange();
  void OnLoggedIn();
  void OnLoggedOut(int error, int subcode, bool flag);
  // The texts for a session state and a session error; empty for none.
  static std::string StateText(int state, bool networkAvailable);
  static std::string ErrorText(int error, int subcode);

  // Scene switches of the session flow.
  void showLoginScene();
  // The splash's choice: the login scene without a stored login, else the
  // home screen, whose entry starts the login.
  void showStartingScene();
  void StartMainScene();
  // The login and logout operations of the screens.
  void doGuestLogin();
  void doFBLogin();
  void fbLoginDone(bool success);
  void doFBLogOut();
  void dologout();

  // The running-table check after a login and the rejoin.
  void askForActiveTable();
  void onAskForActiveTableSuccess(const std::string& tableJid);
  void OnAskForActiveTableError();
  // The rejoin refused, or no snapshot within its request's time-out: the
  // status dialog goes and the pending deep links run, as for no table.
  void OnRejoinRefused();
  void OnRejoinTimedOut(float);

  // The player's own record (may be null), name, picture and vCard.
  CFriend* getMineInfo() const { return m_mineInfo; }
  void setVcard(const std::string& name, const std::string& picture);
  void setMyNameAndVcard(const std::string& name, const std::string& picture);
  std::string getMyName() const { return m_myName; }
  const std::string& getMyPictureUrl() const { return m_myPictureUrl; }
  void UpdateFriendsList(std::vector<FriendInfo>* list, bool end);
  // A sprite showing the placeholder picture at once and the picture at
  // |address| once it has been fetched and decodes.
  vistrel::Sprite* getSpriteFromUrl(const std::string& address);
  // Asks the service for the leaderboard (the table side sends it).
  void SendLeaderBoardRequest();

  // Status messages in the status dialog on the running scene's main layer.
  void ShowMessageDialog(const std::string& text);
  void RemoveMessageDialog();
  // Logs an analytics event; a null map sends an empty one.
  void logEventToFlurry(const std::string& name, std::map<std::string, std::string>* params);

  // Reachability reports, on the main thread.
  void onNetworkConnectivityChanged(bool reachable);
  void OnSetPushTokenSuccess() {}
  void OnSetPushTokenError() {}

  // --- text fitting and chip formats (no state; main thread) ---------------

  // |text| without its last |drop| + 3 characters, followed by "...";
  // unchanged when |drop| is not above 0 or the text is not valid UTF-8.
  std::string getTrimmedStringDiff(const std::string& text, float drop);
  // |text|, or its longest prefix plus "..." whose label in |font| at
  // |fontSize| is at most |width| - 10 wide; "..." when nothing fits.
  std::string getTrimmedStringToFitIn(const std::string& text, float width, const std::string& font,
                                      float fontSize);
  // The Java formatter's short form of |amount| ("0" without it).
  std::string getMoneyInShortFormat(int64_t amount);
  // The Java formatter's grouped form with currency of the own chips.
  std::string getMyMoneyInFormat();

  // The app was launched from a push notification: the three texts, in the
  // order the Java side passed them, replace the pending push-launch record.
  void onLaunchedFromPush(std::string first, std::string second, std::string third);
  // The pending push-launch texts; empty before any launch from a push.
  const std::vector<std::string>& getPushLaunchRecord() const { return m_pushLaunch; }

  // --- deep links, support mail, rate-us, shop entry and web pages ---------

  // The screens these reach that are not built yet; the screen classes
  // install theirs. An unset hook does nothing.
  struct LinkHooks {
    // The home screen's quick join (it is handed the home screen's layer).
    std::function<void(vistrel::Node*)> playPublicTable;
    // The chips shop layer, autoreleased.
    std::function<vistrel::Node*()> createShopLayer;
    // The in-app web view layer, autoreleased, and its URL and title.
    std::function<vistrel::Node*()> createWebView;
    std::function<void(vistrel::Node*, const std::string&)> setWebViewURL;
    std::function<void(vistrel::Node*, const std::string&)> setWebViewTitle;
  };
  // The store's offers: its products and the error text of a failed fetch.
  struct StoreOffers {
    std::vector<std::string> products;
    std::string error;
  };
  static constexpr int kWebViewTag = 2212;
  static constexpr int kShopTag = 3003;
  static constexpr int kInternalWebViewZ = 3000;

  LinkHooks& linkHooks() { return m_linkHooks; }
  // The URL pages load to ask for the web view's closing.
  static std::string closeSentinelUrl();

  // The home screen's layers that are not built yet: new autoreleased
  // settings and profile layers (null: none). An unset hook opens nothing.
  struct LobbyHooks {
    std::function<vistrel::Node*()> createSettingLayer;
    std::function<vistrel::Node*()> createUserProfileLayer;
  };
  static constexpr int kLeaderBoardTag = 51;
  static constexpr int kLeaderBoardZ = 3;

  LobbyHooks& lobbyHooks() { return m_lobbyHooks; }
  // What every new controller's lobby hooks start as: the library holding
  // the settings and profile screens fills them when it is loaded.
  static LobbyHooks& DefaultLobbyHooks();
  // Adds a leaderboard popup on |record| (copied) to the running screen.
  void ShowLeaderBoardLayer(const Tarsu_Jabber::LeaderBoardInfoStruct* record);

  // A link from the Java side: replaces the pending link, which waits for
  // the next scheduling point.
  void setDeepLinkValue(std::map<std::string, std::string> link);
  // A link pushed by the game service: replaces the pending link and acts
  // on it at once.
  void processDeepLink(const std::string& link);
  // Runs processDeepLinks once, 0.6 s from now (an earlier run is dropped).
  void scheduleDeeplinkCallings();
  // The scheduled run.
  void processDeepLinks(float dt);
  // Acts on the pending link and clears it when consumed; cancels the
  // scheduled run in every case.
  void processDeepLinkURL(bool flag);
  // Applies the first action key of |link|; true when the link is consumed
  // (all but "open_product_store" without store offers).
  bool processReceivedUrlWithActionKeyAndCallbackTypeAndInvokeType(std::map<std::string, std::string> link,
                                                                   std::string text, int invokeType,
                                                                   bool flag);
  // The web view's question about a URL it is about to show: true for the
  // close sentinel and for a deep link (handed to the Java side to parse).
  bool isDeepLinkOrFinishUrlString(const std::string& url);
  // The table scene's layer when a table is showing, else null.
  vistrel::Node* getTarsuGameScene();
  const std::map<std::string, std::string>& getPendingDeepLink() const { return m_pendingDeepLink; }
  // The store offers; none unless something sets them.
  void setStoreOffers(std::unique_ptr<StoreOffers> offers) { m_storeOffers = std::move(offers); }

  // The support mail's prompt and composer, and its body.
  void userNeedHelpAndSupport();
  void showMailComposerAlertWithSubject(const std::string& subject);
  void showMailComposerWithSubject(const std::string& subject);
  std::string getMessageBody();
  // The rate-us prompt, on the home screen only.
  void handleRateUs();
  // Opens the chips shop on the running screen (or the offers' error).
  void showInAppLayer();
  // Opens |url| in an in-app web view on the running screen.
  void openInternalWebviewWithUrlAndTitle(const std::string& url, const std::string& title, bool flag);
  // The inset the web view keeps clear; zero.
  vistrel::Rect getSafeArea() const { return m_safeArea; }

  // The last level-up record, or null; kept until the session ends.
  void setLevelUpInfo(std::unique_ptr<Tarsu_Jabber::PlayerInfoStruct> info) { m_levelUpInfo = std::move(info); }

 private:
  friend class AppControllerTestPeer;

  // The launch's offline resume decision: true when a saved game was found
  // (and is now the current table).
  bool resumeSavedOfflineGame();

  // Registers a one-shot listener on the custom event |name|: it runs |fn|
  // once and then removes every listener of that name.
  static void AddOneShotHook(const std::string& name, std::function<void()> fn);
  // Replaces the running scene (or runs the first one); null does nothing.
  static void ReplaceScene(vistrel::Scene* scene);
  // The built screens for the scene hooks still unset.
  void InstallBuiltScreens();
  // The hub's services, unless some are installed, and the analytics and
  // Facebook plugins for those hooks still unset.
  void InstallRealServices();
  // Removes, with clean-up, every child of |node| that is an engine layer.
  static void RemoveChildLayers(vistrel::Node* node);
  // The rejoin is answered by a snapshot or given up: its time-out goes.
  void EndRejoinWait();
  // Drops the table model and its screen after a leave; a network table's
  // pushes are no longer taken.
  void DropLeftTable();

  static AppController* s_delegate;
  SessionHooks m_hooks;
  TableHooks m_tableHooks;

  std::string m_pushRetryText;
  bool m_inBackground = false;
  bool m_networkChangedInBackground = false;
  int64_t m_myChips = 0;
  std::string m_myLevel;
  std::vector<std::string> m_lastFiveResults;
  std::string m_winPercent;
  std::string m_myVcard;
  std::string m_winLoseText;
  std::string m_totalGamePlayed;
  std::string m_totalGameWon;
  std::string m_totalVariationPlayed;
  std::string m_totalVariationWon;
  std::string m_totalPrivatePlayed;
  std::string m_totalPrivateWon;
  std::string m_tableJid;
  std::string m_tableWinPot;
  std::string m_myId;
  std::string m_tableBidType;
  std::string m_myName;
  std::string m_myPictureUrl;
  bool m_isPlayingOffline = false;
  // A rejoin was sent and neither its snapshot nor a refusal came yet.
  bool m_rejoinPending = false;
  // Owned; a plain pointer so that the layers' fake controllers need not
  // link the session layer.
  CFriend* m_mineInfo = nullptr;
  int m_mySeatIndex = 0;
  std::unique_ptr<TarsuGame> m_game;
  std::unique_ptr<TarsuViewController> m_viewController;
  std::unique_ptr<Tarsu_Jabber::GameModeInfoStruct> m_gameModeInfo;
  std::unique_ptr<Tarsu_Jabber::PlayerInfoStruct> m_levelUpInfo;
  std::unique_ptr<Tarsu_Jabber::DailyBonusStruct> m_dailyBonus;
  std::unique_ptr<Tarsu_Jabber::LeaderBoardInfoStruct> m_leaderBoard;
  std::unique_ptr<Tarsu_Jabber::GameStuffStruct> m_gameStuff;
  std::map<std::string, std::string> m_pendingDeepLink;
  // Whether the pending link came from the game service (else from the
  // Java side, whose pages must be https on a trusted host).
  bool m_pendingDeepLinkFromService = false;
  std::vector<std::string> m_pushLaunch;
  LinkHooks m_linkHooks;
  LobbyHooks m_lobbyHooks;
  std::unique_ptr<StoreOffers> m_storeOffers;
  vistrel::Rect m_safeArea;
};

#endif  // CLASSES_APPCONTROLLER_H_
