// The login adapter and the controller's session side on the hub's real XMPP
// thread, against the scripted game service on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/GameScene.h"
#include "Classes/LoadingDialog.h"
#include "Classes/MainApp.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/TarsuGame.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/engine/director.h"
#include "platform/engine/layer.h"
#include "platform/engine/message_box.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/md5.h"
#include "shared/session/cfriend.h"
#include "shared/session/cjabber.h"
#include "shared/session/tests/hub_test_support.h"
#include "shared/tasks/hubservertasks.h"
#include "tools/fake_service/cpp/fake_service_process.h"
#include "xmpp/serveraddresscache.h"
#include "xmpp/xmppclientsettings.h"

// Puts an online table model in place, as a table snapshot does.
class AppControllerTestPeer {
 public:
  // The move hands ownership to the controller and frees the model it held before. A test that
  // still needs the model takes the raw pointer back from getCurrentGame() and must not delete it.
  static void SetGame(AppController* controller, std::unique_ptr<TarsuGame> game) {
    controller->m_game = std::move(game);
  }
  // Changes the flag alone. The model and table screen that playOffline() set up stay in place, so
  // a test can turn them into a table the controller treats as an online one.
  static void SetPlayingOffline(AppController* controller, bool offline) {
    controller->m_isPlayingOffline = offline;
  }
};

namespace {

using session_doubles::journal;
using vistrel::SettingsStore;

fenn::android::ProtectedStorage* Protected() {
  return fenn::android::ProtectedStorage::getInstance();
}

// Matches a whole journal entry, not a part of it. An entry that carries an argument, such as
// "fb-restore 77", must be given with that argument.
bool Has(const std::string& entry) {
  return std::find(journal().begin(), journal().end(), entry) != journal().end();
}

int CountOf(const std::string& entry) {
  return static_cast<int>(std::count(journal().begin(), journal().end(), entry));
}

// A service scenario on the guest domain; |extra| adds top-level keys.
std::string GuestScenario(const std::string& requests, const std::string& extra = "") {
  // The text is pasted together, not built as JSON. |requests| is a comma-separated run of rule
  // objects without the brackets, and |extra| follows the closing bracket, so a non-empty |extra|
  // must begin with its own comma, as in , "after_login": [...].
  return R"({"name": "controller", "service_jid": "tarsu.game.test",
             "login": {"domain": "guest.game.test"},
             "requests": [)" +
         requests + "]" + extra + "}";
}

// Two rules, ready to go inside the "requests" list. The first names a running table. The second
// answers the rejoin and echoes the choice the client sent, through ${q.choice}.
constexpr char kTableCheck[] =
    R"({"ns": "game:iq:activetable", "type": "get",
        "do": [{"do": "reply", "payload": "<table>table42@tarsu.game.test</table>"}]},
       {"ns": "game:iq:joinactivetable",
        "do": [{"do": "reply", "payload": "<tableid>42</tableid><choice>${q.choice}</choice>"}]})";
// An empty payload is still a successful answer: the check went through and there is no table. A
// refused check is a different case and needs a reply of type "error".
constexpr char kNoTable[] =
    R"({"ns": "game:iq:activetable", "type": "get", "do": [{"do": "reply", "payload": ""}]})";

constexpr char kVcards[] = "ravlen:game:vcards";

// Whether |stanza| is a game vCard update with these fields.
bool IsVcard(const std::string& stanza, const std::string& fbId, const std::string& picture,
             const std::string& nickname) {
  // A card without a picture is expected to have the self-closed element, not an empty pair of
  // tags. TYPE, BINVAL and the closing PHOTO tag are searched as one run, so the picture must
  // match in full: "100" does not match a card that carries "1000".
  const std::string binval =
      picture.empty() ? std::string("<BINVAL/>") : "<BINVAL>" + picture + "</BINVAL>";
  return stanza.find("<fb_id>" + fbId + "</fb_id>") != std::string::npos &&
         stanza.find("<TYPE>png</TYPE>" + binval + "</PHOTO>") != std::string::npos &&
         stanza.find("<NICKNAME>" + nickname + "</NICKNAME>") != std::string::npos;
}

// Counts the hub's logout signals.
struct LogoutCounter : public sigslot::has_slots<> {
  // The parameters only have to fit the signal's signature, and the values are ignored. Deriving
  // from has_slots ends the connection when a counter goes out of scope, so a counter local to a
  // test is gone from the hub's signal before TearDown.
  void OnLoggedOut(const int&, const int&, const bool&, const std::string) { ++count; }
  int count = 0;
};

// Each test gets its own engine, controller and home screen, but neither the service nor the login
// adapter. A test first arranges its stored keys, network_ and device_id_, then calls StartService
// if it needs a server, then MakeApp. The XMPP side runs on its own thread, so results that depend
// on the service are awaited with RunUntil and not checked straight after a call.
class SessionControllerTest : public testing::Test {
 protected:
  // Static and singleton state is put in a known condition before the controller exists. The
  // doubles go in before StartMainScene so that the first screen already uses them, and the
  // closing Frame carries out the scene switch.
  void SetUp() override {
    // The cache is static and outlives a test. It is cleared here and in TearDown so that an
    // address found in one test does not reach the next.
    talk_base::ServerAddressCache::clearCache();
    Protected()->setDirectory(engine_.writablePath() + "/protected");
    // Port 1 is a placeholder that makes a connection fail at once; StartService replaces it. The
    // last two strings go round the device id to form the guest id: "fenng_" + "Device-AB12" +
    // "_tarsugm".
    MainApp::connection() = {"127.0.0.1", 1, "game.test", "tarsu.game.test", false,
                             "fenng_", "_tarsugm"};
    // The lambdas read the fixture's fields when they are called, so a test can change network_
    // halfway and the next query sees it. They capture this, which is why TearDown installs an
    // empty device before the fixture goes away.
    MainApp::setDevice({[this] { return network_; }, [this] { return device_id_; },
                        [this](std::function<void(bool*)> l) { listener_ = std::move(l); }});
    talk_common::HubServerTasks::Install();
    controller_ = std::make_unique<AppController>();
    session_doubles::Install(controller_.get());
    journal().clear();
    vistrel::clearShownMessageBoxes();
    controller_->StartMainScene();
    Frame();
  }

  // The hub's session is cleared while the adapter still exists, then the adapter is deleted, then
  // the hub singleton is destroyed. Tests that never call MakeApp pass through as well: the hub is
  // touched only if it was initialised, and deleting a null g_mainApp does nothing.
  void TearDown() override {
    if (CJabber::isJabberInitialised()) CJabber::getInstance()->Clear(false);
    delete g_mainApp;
    g_mainApp = nullptr;
    CJabber::destruct();
    MainApp::setDevice({});
    controller_.reset();
    journal().clear();
    talk_base::ServerAddressCache::clearCache();
  }

  void StartService(const std::string& json) {
    // In the engine's own directory: test programs run side by side.
    const std::string path = engine_.writablePath() + "controller_scenario.json";
    // The stream is a temporary, so the file is closed and flushed at the end of this statement,
    // before the service process is told to read it.
    std::ofstream(path) << json;
    ASSERT_TRUE(service_.Start({path})) << service_.error();
    // The service picks its port when it starts. StartApp fills the settings from connection(), so
    // StartService has to come before MakeApp.
    MainApp::connection().serverPort = service_.port();
  }

  // The launch's part: the adapter made and started.
  void MakeApp() {
    // A raw global that the fixture owns: TearDown deletes it and sets it back to null. StartApp
    // reads the device, the connection and the stored ids, so whatever a test wants it to see must
    // be set before this call.
    g_mainApp = new MainApp();
    g_mainApp->StartApp();
  }

  // Usable only after MakeApp, since it goes through g_mainApp.
  CJabber* hub() { return g_mainApp->getSessionHub(); }

  // Whether the controller's pending deep link is scheduled for processing.
  bool DeepLinksScheduled() {
    return vistrel::Director::getInstance()->getScheduler()->isScheduled(&AppController::processDeepLinks,
                                                                         controller_.get());
  }

  // One frame without moving the clock: queued functions, scene switches.
  static void Frame() { vistrel::Director::getInstance()->mainLoop(); }

  // Serves the main thread until |done| holds; false after |ms| of real time
  // (by default a bound that only ends a hang).
  bool RunUntil(const std::function<bool()>& done,
                int ms = buzz::testing_support::kHangGuardMs) {
    // The deadline counts real time on the steady clock, apart from the engine's clock, which the
    // tests advance by hand. Waiting here therefore does not bring engine time-outs any closer.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (true) {
      Frame();
      // The text is recorded before |done| is asked, so a text that appears in the very frame that
      // satisfies |done| is in shown_ too. Repeats in a row are stored once, but an empty text
      // resets the comparison: "A", "A", "", "A" gives two entries.
      const std::string status = session_doubles::statusText();
      if (status != last_status_) {
        last_status_ = status;
        if (!status.empty()) shown_.push_back(status);
      }
      if (done()) return true;
      // Tested after |done|, so the condition is checked at least once however small |ms| is.
      if (std::chrono::steady_clock::now() > deadline) return false;
      // Gives the XMPP thread and the service process time to work between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // The condition never holds, so this serves frames for the full real time. It is meant for
  // showing that something does not happen, where there is no event to wait for.
  void RunFor(int ms) { RunUntil([] { return false; }, ms); }

  // Compares the state for equality once a frame, so a state that is entered and left between two
  // frames can be missed. Wait for one that lasts, such as STATE_OPEN.
  bool WaitState(int state) {
    return RunUntil([&] { return hub()->GetJabberState() == state; });
  }

  // The service's recorded requests in |ns|.
  std::vector<std::string> Requests(const std::string& ns) {
    // A plain substring search over the whole stanza. "game:iq:activetable" does not pick up
    // "game:iq:joinactivetable", because "join" stands between "iq:" and "activetable" there.
    std::vector<std::string> found;
    for (const std::string& s : service_.ClientStanzas()) {
      if (s.find(ns) != std::string::npos) found.push_back(s);
    }
    return found;
  }

  // Declared first, so it is built before the other members and destroyed after them. The
  // controller and the service thus never outlive the engine.
  vistrel::testing::ScopedEngine engine_;
  buzz::testing_support::RecordingServices services_;
  fake_service::FakeServiceProcess service_;
  std::unique_ptr<AppController> controller_;
  // The status texts seen by RunUntil, in order, and the last one.
  std::vector<std::string> shown_;
  std::string last_status_;
  bool network_ = true;
  std::string device_id_ = "Device-AB12";
  // Keeps the network listener handed to the device, so that a test can see that start-up
  // registered one.
  std::function<void(bool*)> listener_;
};

// --- start-up and the guest id ------------------------------------------------

TEST_F(SessionControllerTest, StartAppFillsTheSettingsAndDerivesTheGuestId) {
  MakeApp();
  buzz::XmppClientSettings* s = g_mainApp->getSettings();
  // An address given as a literal IP may have no hostname. Its printed form is compared in that
  // case.
  EXPECT_EQ(s->server().hostname().empty() ? s->server().ToString() : s->server().hostname(),
            "127.0.0.1");
  EXPECT_EQ(s->resource(), "Tarsu");
  EXPECT_EQ(s->host(), "game.test");
  EXPECT_FALSE(s->use_tls());
  EXPECT_TRUE(s->allow_plain());
  EXPECT_EQ(s->game_server(), "tarsu.game.test");
  EXPECT_EQ(s->version(), "1.0");
  EXPECT_EQ(s->platform(), "android");
  EXPECT_TRUE(listener_ != nullptr);
  // Stored as built, in protected storage only; kept in lower case.
  EXPECT_EQ(Protected()->read("PersistentGuestLoginKey"), "fenng_Device-AB12_tarsugm");
  EXPECT_EQ(SettingsStore::getInstance()->getStringForKey("PersistentGuestLoginKey"), "");
  EXPECT_EQ(g_mainApp->getGuestId(), "fenng_device-ab12_tarsugm");
}

TEST_F(SessionControllerTest, TheTlsSettingIsHonoured) {
  // Has to be set before MakeApp, which carries the connection's values into the settings.
  MainApp::connection().useTls = true;
  MakeApp();
  EXPECT_TRUE(g_mainApp->getSettings()->use_tls());
}

TEST_F(SessionControllerTest, TheGuestIdIsReadFromProtectedStorageOrMovedThereOnce) {
  // An older install's value in the settings store moves to protected storage.
  SettingsStore::getInstance()->setStringForKey("PersistentGuestLoginKey", "Old_ID");
  // A device id that differs from the stored value shows that the stored one wins:
  // "fenng_other-device_tarsugm" would be the result if the id were built anew.
  device_id_ = "other-device";
  MakeApp();
  EXPECT_EQ(g_mainApp->getGuestId(), "old_id");
  EXPECT_EQ(Protected()->read("PersistentGuestLoginKey"), "Old_ID");
  EXPECT_EQ(SettingsStore::getInstance()->getStringForKey("PersistentGuestLoginKey"), "");
  // A later start reads it again: the login name does not change.
  g_mainApp->startMainAppOnDeviceIdReceived("third-device");
  EXPECT_EQ(g_mainApp->getGuestId(), "old_id");
}

TEST_F(SessionControllerTest, WithoutADeviceIdTheInstallsRandomIdStandsIn) {
  device_id_.clear();
  MakeApp();
  const std::string first = g_mainApp->getGuestId();
  // The prefix "fenng_" has 6 characters, the install id 32 and the suffix "_tarsugm" 8, so 46 in
  // all.
  ASSERT_EQ(first.size(), 6u + 32u + 8u) << first;
  EXPECT_EQ(first.substr(0, 6), "fenng_");
  const std::string installId = Protected()->read("InstallIdKey");
  EXPECT_EQ(installId.size(), 32u);
  // Another install (no stored ids) gets another id, not one shared account.
  Protected()->clear("PersistentGuestLoginKey");
  // Both keys have to go. A stored login name would simply be read back, and a stored install id
  // would rebuild the same name.
  Protected()->clear("InstallIdKey");
  g_mainApp->startMainAppOnDeviceIdReceived("");
  EXPECT_NE(g_mainApp->getGuestId(), first);
}

// --- login rules --------------------------------------------------------------

TEST_F(SessionControllerTest, GuestLoginUsesTheGuestDomainAndReachesTheOpenSession) {
  StartService(GuestScenario(kNoTable));
  MakeApp();
  g_mainApp->DoLoginMainApp();
  EXPECT_EQ(g_mainApp->getSettings()->host(), "guest.game.test");
  ASSERT_TRUE(WaitState(buzz::XmppEngine::STATE_OPEN));
  // The login name is the MD5 hex digest of the guest id in its lower-case form. A change in the
  // case or the affixes of the id would give the player another account.
  const std::string user = ravlen::MD5("fenng_device-ab12_tarsugm").hexdigest();
  EXPECT_EQ(hub()->GetMyJid().Str(), user + "@guest.game.test/Tarsu");
  // A second call while the session is open does nothing.
  g_mainApp->DoLoginMainApp();
  // Real time for a second login to reach the service, had one been started. Without the wait the
  // count below would prove little.
  RunFor(50);
  EXPECT_EQ(service_.Events("login").size(), 1u);
}

TEST_F(SessionControllerTest, TheLoginKeyChoosesGuestOrFacebook) {
  MakeApp();
  network_ = true;
  struct Case {
    const char* key;
    bool guest;
  } cases[] = {{"", true}, {"GUEST", true}, {"GUEST2", false}, {"GuestLoginKey", false},
               {"Facebook", false}};
  for (const Case& c : cases) {
    SettingsStore::getInstance()->setStringForKey("LoginKey", c.key);
    // A marker value. The guest path overwrites the host with the guest domain, while the other
    // path, having no Facebook credentials here, leaves "none" in place and starts no thread.
    g_mainApp->getSettings()->set_host("none");
    // The connection fails at once (port 1): only the chosen path is seen.
    g_mainApp->DoLoginMainApp();
    EXPECT_EQ(g_mainApp->getSettings()->host(), c.guest ? "guest.game.test" : "none") << c.key;
    EXPECT_EQ(hub()->isMainThreadActive(), c.guest) << c.key;
    // Ends the attempt so that the next case again starts without a session.
    hub()->Clear(false);
  }
}

TEST_F(SessionControllerTest, FacebookLogsInOnlyWithBothTokenAndAccountId) {
  MakeApp();
  SettingsStore::getInstance()->setStringForKey("LoginKey", "Facebook");
  g_mainApp->DoLoginMainApp();
  EXPECT_EQ(hub()->getLoginType(), CJabber::LOGIN_NONE);
  // The credentials arrive one by one: first neither, then the account id from the settings store,
  // then the token from protected storage. The login type stays LOGIN_NONE until both are there.
  SettingsStore::getInstance()->setStringForKey("FB_AccountIdKey", "77");
  g_mainApp->DoLoginMainApp();
  EXPECT_EQ(hub()->getLoginType(), CJabber::LOGIN_NONE);

  Protected()->write("FB_AccessTokenKey", "token-77");
  g_mainApp->DoLoginMainApp();
  EXPECT_EQ(hub()->getLoginType(), CJabber::LOGIN_FACEBOOK);
  EXPECT_EQ(g_mainApp->getSettings()->user(), "fb_77");
  EXPECT_EQ(g_mainApp->getSettings()->host(), "game.test");
  EXPECT_TRUE(Has("fb-restore 77"));
  // The last Facebook login's credentials are kept in protected storage.
  EXPECT_EQ(Protected()->read("user"), "fb_77");
  EXPECT_EQ(Protected()->read("pass"), "token-77");
}

TEST_F(SessionControllerTest, NoLoginInTheBackground) {
  MakeApp();
  controller_->applicationDidEnterBackground();
  // The background check comes before the hub is asked to log in, so the login type is still
  // LOGIN_NONE afterwards.
  g_mainApp->DoLoginMainApp();
  EXPECT_EQ(hub()->getLoginType(), CJabber::LOGIN_NONE);
  controller_->applicationWillEnterForeground();
}

TEST_F(SessionControllerTest, WithoutNetworkOneRetryEveryThreeSecondsAndTheWaitingText) {
  StartService(GuestScenario(kNoTable));
  // Set before MakeApp so that the launch's first report already finds no network.
  network_ = false;
  MakeApp();
  // Without network and a user name the launch's report shows the login
  // scene; the home screen is where the waiting text shows.
  Frame();
  EXPECT_EQ(session_doubles::screenName(), "LoginScene");
  controller_->StartMainScene();
  Frame();
  vistrel::Scene* scene = vistrel::Director::getInstance()->getRunningScene();
  g_mainApp->DoLoginMainApp();
  g_mainApp->DoLoginMainApp();  // stops the pending retry first: still one
  // The pending retry is an action on the running scene, so counting the scene's actions counts
  // the retries. Two that ran side by side would show as 2.
  EXPECT_EQ(scene->getNumberOfRunningActions(), 1u);
  // Without a session the status dialog offers its "Cancel".
  EXPECT_EQ(session_doubles::statusText(), "Waiting for network...|Cancel");
  // The steps fall on either side of the three-second period. At 2.9 s nothing has fired; by 5.9 s
  // the first retry has run without network and armed the next; at 9.0 s that one has run with the
  // network back and started the login.
  engine_.frames().advanceSeconds(2.9);
  EXPECT_FALSE(hub()->isMainThreadActive());
  engine_.frames().advanceSeconds(3.0);  // a retry without network: another one
  EXPECT_EQ(scene->getNumberOfRunningActions(), 1u);
  network_ = true;
  engine_.frames().advanceSeconds(3.1);
  EXPECT_TRUE(hub()->isMainThreadActive());
  EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
  ASSERT_TRUE(WaitState(buzz::XmppEngine::STATE_OPEN));
}

TEST_F(SessionControllerTest, TheLoggedOutStateTextFollowsTheNetwork) {
  MakeApp();
  Frame();
  controller_->StartMainScene();
  Frame();
  // No login was started, so the hub reports the logged-out state. The text then depends on the
  // network alone, and the same call gives a different text once network_ is false.
  controller_->OnStateChange();
  // A new status dialog has no "Cancel"; a new text adds it while no session is open.
  EXPECT_EQ(session_doubles::statusText(), "Logged Out");
  network_ = false;
  controller_->OnStateChange();
  EXPECT_EQ(session_doubles::statusText(), "Waiting for network...|Cancel");
  controller_->RemoveMessageDialog();
  controller_->showLoginScene();
  Frame();
  controller_->OnStateChange();
  EXPECT_EQ(session_doubles::statusText(), "");
}

TEST_F(SessionControllerTest, OnTheLoginSceneNoWaitingText) {
  network_ = false;
  MakeApp();
  controller_->showLoginScene();
  Frame();
  g_mainApp->DoLoginMainApp();
  EXPECT_EQ(session_doubles::statusText(), "");

}

// --- texts ----------------------------------------------------------------------

TEST(SessionTexts, StateTexts) {
  struct Case {
    int state;
    bool network;
    const char* text;
  } cases[] = {{0, true, "Logged Out"},      {4, true, "Logged Out"},
               {0, false, "Waiting for network..."}, {4, false, "Waiting for network..."},
               {1, true, "Connecting..."},   {2, false, "Logging In..."},
               {3, true, "Logged In"},       {5, true, ""},
               {-1, true, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(AppController::StateText(c.state, c.network), c.text) << c.state;
  }
}

TEST(SessionTexts, ErrorTexts) {
  struct Case {
    int error;
    int subcode;
    const char* text;
  } cases[] = {
      {2, 100, "This user has signed in from some other location."},
      {2, 0, "Unable to connect or disconnect from the server. Check your connection settings."},
      {3, 7, "This version of Jabber running on the remote sever is not supported."},
      {4, 0, "User is not authorised (Check your user name and password)"},
      {5, 26,
       "TLS could not be negotiated. Error code (0x1a). To continue select \"Ignore bad "
       "certificate\" in the advanced tab of the login settings dialog."},
      {5, 255,
       "TLS could not be negotiated. Error code (0xff). To continue select \"Ignore bad "
       "certificate\" in the advanced tab of the login settings dialog."},
      {0, 0, ""}, {1, 0, ""}, {6, 0, ""}, {8, 0, ""}, {10, 104, ""}, {12, 0, ""}};
  // The subcode matters for two of the errors. Error 2 has a text of its own for subcode 100, and
  // error 5 prints the subcode in lower-case hex, 26 as 0x1a and 255 as 0xff. Errors without a
  // text give "", and the logout then shows no popup.
  for (const Case& c : cases) {
    EXPECT_EQ(AppController::ErrorText(c.error, c.subcode), c.text) << c.error;
  }
}

// --- session end ------------------------------------------------------------------

TEST_F(SessionControllerTest, LoggedOutReactionsOverErrorAndFlag) {
  // The rows cover the choices of a session end. A new login needs all three of error 0, no flag
  // and a user name; any other row ends on the login scene. The popup depends on the error having
  // a text, so 6/0 goes to the login scene without one. The Facebook logout belongs to 2/100.
  struct Case {
    int error, subcode;
    bool flag;
    const char* user;  // the settings' user name before
    const char* screen;
    const char* popup;  // the dialog's text; "" for none
    bool relogin;
    bool fbLogout;
  } cases[] = {
      {2, 100, false, "fb_1", "LoginScene",
       "This user has signed in from some other location.", false, true},
      {2, 0, true, "fb_1", "LoginScene",
       "Unable to connect or disconnect from the server. Check your connection settings.", false,
       false},
      {6, 0, false, "fb_1", "LoginScene", "", false, false},
      {0, 0, true, "fb_1", "LoginScene", "", false, false},
      {0, 0, false, "fb_1", "MainScene", "", true, false},
      {0, 0, false, "", "LoginScene", "", false, false},
  };
  network_ = false;  // a re-login then only arms its retry
  MakeApp();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.error) + "/" + std::to_string(c.subcode) +
                 (c.flag ? " requested" : ""));
    controller_->StartMainScene();
    Frame();
    journal().clear();
    // A popup of the home screen, closed by a logout that logs in again.
    RunningMainLayer()->addChild(vistrel::Layer::create(), 0, 77);
    g_mainApp->getSettings()->set_user(c.user);
    controller_->setMyNameAndVcard("me", "pic");
    controller_->OnLoggedOut(c.error, c.subcode, c.flag);
    Frame();
    EXPECT_EQ(session_doubles::screenName(), c.screen);
    EXPECT_EQ(controller_->getMyName(), "");
    EXPECT_EQ(controller_->getMyPictureUrl(), "");
    EXPECT_EQ(controller_->getMineInfo(), nullptr);
    const std::string popup = session_doubles::popupTexts(AppController::kPopUpDialogTag);
    // The message-only dialog: title, text and its cross.
    EXPECT_EQ(popup, *c.popup ? std::string("Ravlen Pellvarn|") + c.popup + "|X" : "");
    // For a row without a popup the entry searched for ends in an empty message. Finding none
    // shows that no event was sent at all, not even one with an empty text.
    EXPECT_EQ(CountOf("event Force_Logout message=" + AppController::ErrorText(c.error, c.subcode)),
              *c.popup ? 1 : 0);
    EXPECT_EQ(Has("fb-logout"), c.fbLogout);
    vistrel::Scene* scene = vistrel::Director::getInstance()->getRunningScene();
    // The tagged retry action is the visible trace of a new login, because network_ is false
    // throughout this test.
    EXPECT_EQ((scene->getActionByTag(MainApp::kNetworkRetryTag) != nullptr), c.relogin);
    if (c.relogin) {
      EXPECT_EQ(RunningMainLayer()->getChildByTag(77), nullptr);
    }
    if (c.error != 0) {
      EXPECT_EQ(g_mainApp->getSettings()->user(), "");
    }
    // The scene is still running here, so a retry left on it could fire during a later row.
    scene->stopActionByTag(MainApp::kNetworkRetryTag);
  }
}

TEST_F(SessionControllerTest, TheErrorPopupWaitsForTheLoginSceneAndRunsOnce) {
  MakeApp();
  const std::string expected =
      "Ravlen Pellvarn|User is not authorised (Check your user name and password)|X";
  // The scene switch is carried out by the next frame. The popup must not appear on the outgoing
  // home screen, so it is absent right after the call and present once the login scene runs.
  controller_->OnLoggedOut(4, 0, false);
  EXPECT_EQ(session_doubles::popupTexts(AppController::kPopUpDialogTag), "");
  Frame();
  EXPECT_EQ(session_doubles::screenName(), "LoginScene");
  EXPECT_EQ(session_doubles::popupTexts(AppController::kPopUpDialogTag), expected);
  controller_->showLoginScene();
  Frame();
  EXPECT_EQ(session_doubles::popupTexts(AppController::kPopUpDialogTag), "");
}

TEST_F(SessionControllerTest, ASessionEndDuringTheOfflineGameLeavesItAlone) {
  MakeApp();
  controller_->playOffline();
  controller_->setMyNameAndVcard("me", "pic");
  g_mainApp->getSettings()->set_user("fb_1");
  journal().clear();
  // With no offline game, error 2 would clear the name, open the login scene and show a popup.
  // Here the name, the user name and the screen all stay, and the journal stays empty.
  controller_->OnLoggedOut(2, 0, false);
  Frame();
  EXPECT_NE(controller_->getCurrentGame(), nullptr);
  EXPECT_EQ(controller_->getMyName(), "me");
  EXPECT_EQ(g_mainApp->getSettings()->user(), "fb_1");
  // The offline table stays the running screen.
  EXPECT_NE(dynamic_cast<GameScene*>(RunningMainLayer()), nullptr);
  EXPECT_TRUE(journal().empty());
}

TEST_F(SessionControllerTest, ASessionEndDropsTheOnlineModelsPendingRequest) {
  network_ = false;  // the re-login only arms its retry
  MakeApp();
  Tarsu_Jabber::TableInfoStruct snapshot;
  snapshot.from = "table42@tarsu.game.test";
  for (int i = 0; i < 4; ++i) {
    auto row = std::make_shared<Tarsu_Jabber::SeatInfoStruct>();
    row->index = i;
    // The own seat has to carry the controller's own id, or the model could not tell the player's
    // turn from another's. The other seats get "p" and their index, which is where the "p3" used
    // below comes from.
    row->player = i == controller_->getMySeatIndex() ? controller_->getMyId() : "p" + std::to_string(i);
    snapshot.seats.push_back(row);
  }
  AppControllerTestPeer::SetGame(controller_.get(), std::make_unique<TarsuGame>(&snapshot));
  TarsuGame* game = controller_->getCurrentGame();
  auto turn = [](const std::string& player) {
    auto* record = new Tarsu_Jabber::TurnReceivedStruct();
    record->playerid = player;
    return record;
  };
  // The turn comes first so that the throw is the player's own move. With no session to answer it,
  // the throw leaves a request pending, and later pushes queue behind that.
  controller_->OnPlayerTurnReceived(turn(controller_->getMyId()));
  controller_->ThrowCard("40");
  ASSERT_NE(game->getPendingRequest(), 0);
  // Held behind the answer that the ended session never brings.
  controller_->OnPlayerTurnReceived(turn("p3"));
  ASSERT_EQ(game->getIncomingEventCount(), 1u);

  // A user name with error 0 and no flag is the case that logs in again. The model is therefore
  // kept, as the same pointer, and only its unfinished traffic is dropped.
  g_mainApp->getSettings()->set_user("fb_1");
  controller_->OnLoggedOut(0, 0, false);
  ASSERT_EQ(controller_->getCurrentGame(), game);
  EXPECT_EQ(game->getPendingRequest(), 0);
  EXPECT_EQ(game->getOutgoingEventCount(), 0u);
  EXPECT_EQ(game->getIncomingEventCount(), 0u);
  // The player's turn is given up along with the pending throw. The state returns to STATE_MY_TURN
  // only when a later push says so.
  EXPECT_EQ(game->getGameState(), STATE_OTHER_TURN);
  // The next session's pushes are not held back.
  controller_->OnPlayerTurnReceived(turn(controller_->getMyId()));
  EXPECT_EQ(game->getGameState(), STATE_MY_TURN);
  EXPECT_EQ(game->getIncomingEventCount(), 0u);
  EXPECT_FALSE(controller_->isPlayingOffline());

  // The player's own logout drops the model.
  controller_->OnLoggedOut(0, 0, true);
  EXPECT_EQ(controller_->getCurrentGame(), nullptr);
}

TEST_F(SessionControllerTest, AnErrorEndWithTheFlagAlsoDropsTheTableScreen) {
  MakeApp();
  // playOffline() is used for the table screen and model it builds. Clearing the flag then makes
  // the session end treat them as an online table, which it may remove.
  controller_->playOffline();
  // A table screen that is not the offline game's.
  AppControllerTestPeer::SetPlayingOffline(controller_.get(), false);
  ASSERT_NE(controller_->getViewController(), nullptr);
  controller_->OnLoggedOut(4, 0, true);
  Frame();
  EXPECT_EQ(controller_->getViewController(), nullptr);
  EXPECT_EQ(controller_->getCurrentGame(), nullptr);
  EXPECT_EQ(session_doubles::screenName(), "LoginScene");
  EXPECT_EQ(session_doubles::popupTexts(AppController::kPopUpDialogTag),
            "Ravlen Pellvarn|User is not authorised (Check your user name and password)|X");
}

TEST_F(SessionControllerTest, ALogoutWithoutASessionReachesTheControllerAtOnce) {
  MakeApp();
  // No service is started in this test, so no answer from a server is involved. One frame is
  // enough for the login scene to appear.
  g_mainApp->DoLogoutMainApp(true);
  Frame();
  EXPECT_EQ(session_doubles::screenName(), "LoginScene");
}

// --- logged in, the running table -------------------------------------------------

TEST_F(SessionControllerTest, GuestLoginRejoinsTheRunningTable) {
  StartService(GuestScenario(kTableCheck));
  SettingsStore::getInstance()->setStringForKey("GuestLoginKey", "Pat");
  SettingsStore::getInstance()->setStringForKey("GuestAvatarKey", "3");
  MakeApp();
  g_mainApp->DoLoginMainApp();
  ASSERT_TRUE(RunUntil([&] { return Requests("game:iq:joinactivetable").size() == 1; }));
  const std::string join = Requests("game:iq:joinactivetable")[0];
  EXPECT_NE(join.find("to=\"table42@tarsu.game.test\""), std::string::npos) << join;
  EXPECT_NE(join.find(">yes<"), std::string::npos) << join;
  EXPECT_EQ(session_doubles::statusText(), "Retrieving Table,Please wait ...");
  // Copied now because later RunUntil calls go on adding to shown_, while the checks at the end
  // concern the texts up to the rejoin.
  const std::vector<std::string> states = shown_;
  // The own record and the guest's vCard.
  ASSERT_NE(controller_->getMineInfo(), nullptr);
  EXPECT_EQ(controller_->getMineInfo()->GetFriendId(), "Pat");
  EXPECT_EQ(controller_->getMineInfo()->status(), "offline");
  EXPECT_EQ(controller_->getMineInfo()->GetJid().Str(), hub()->GetMyJid().Str());
  // The guest's game vCard: the own id, the name and the chosen avatar.
  ASSERT_TRUE(RunUntil([&] { return Requests(kVcards).size() == 1; }));
  EXPECT_TRUE(IsVcard(Requests(kVcards)[0], "Pat", "3", "Pat"))
      << Requests(kVcards)[0];
  const std::vector<std::string> check = Requests("game:iq:activetable");
  ASSERT_EQ(check.size(), 1u);
  EXPECT_NE(check[0].find("to=\"tarsu.game.test\""), std::string::npos) << check[0];
  // The texts the controller showed, in order: each state report shows the
  // hub's state at the time the main thread takes it.
  ASSERT_GE(states.size(), 2u);
  // Covers all entries but the last two, which are checked by name below. Writing i + 2 < size()
  // avoids subtracting from an unsigned size. With four entries it looks at 0 and 1.
  for (size_t i = 0; i + 2 < states.size(); ++i) {
    EXPECT_TRUE(states[i] == "Connecting...|Cancel" || states[i] == "Logging In...|Cancel")
        << states[i];
  }
  // There is no "Cancel" from here on, since the session is open. The texts before it carry one
  // because they were shown while it was not.
  EXPECT_EQ(states[states.size() - 2], "Logged In");
  EXPECT_EQ(states.back(), "Retrieving Table,Please wait ...");
}

// The running table is named; the rejoin is answered by |join|'s actions.
std::string RejoinScenario(const std::string& join) {
  // |join| goes inside the rule's "do" list, so it is one or more action objects separated by
  // commas, without brackets of its own.
  return GuestScenario(R"({"ns": "game:iq:activetable", "type": "get",
        "do": [{"do": "reply", "payload": "<table>table42@tarsu.game.test</table>"}]},
       {"ns": "game:iq:joinactivetable", "do": [)" + join + "]}");
}

TEST_F(SessionControllerTest, ARefusedRejoinRemovesTheStatusDialog) {
  StartService(RejoinScenario(R"({"do": "reply", "type": "error", "payload": ""})"));
  MakeApp();
  g_mainApp->DoLoginMainApp();
  ASSERT_TRUE(RunUntil([&] { return Requests("game:iq:joinactivetable").size() == 1; }));
  // Deep links are scheduled once the table check has come to an end, whatever the result. That
  // makes it a good point to wait for before looking at the dialog.
  ASSERT_TRUE(RunUntil([&] { return DeepLinksScheduled(); }));
  EXPECT_EQ(session_doubles::statusText(), "");
}

TEST_F(SessionControllerTest, ARejoinWithoutSnapshotRemovesTheStatusDialogAtTheRequestTimeOut) {
  StartService(RejoinScenario(R"({"do": "reply", "payload": "<tableid>42</tableid><choice>yes</choice>"})"));
  MakeApp();
  g_mainApp->DoLoginMainApp();
  ASSERT_TRUE(RunUntil([&] { return Requests("game:iq:joinactivetable").size() == 1; }));
  // Lets the successful reply arrive. The reply alone must not close the dialog, which is waiting
  // for a table snapshot that this scenario never sends.
  RunFor(50);
  EXPECT_EQ(session_doubles::statusText(), "Retrieving Table,Please wait ...");
  EXPECT_FALSE(DeepLinksScheduled());
  // 58 steps of 500 ms bring the engine's clock to 29 s, where the dialog must still be up. The
  // 1.5 s after that make 30.5 s, past the time-out. A frame after each step lets timers run as
  // they fall due.
  for (int i = 0; i < 58; ++i) {
    engine_.clock().AdvanceTimeMillis(500);
    Frame();
  }
  EXPECT_EQ(session_doubles::statusText(), "Retrieving Table,Please wait ...");
  engine_.clock().AdvanceTimeMillis(1500);
  Frame();
  EXPECT_EQ(session_doubles::statusText(), "");
  EXPECT_TRUE(DeepLinksScheduled());
}

TEST_F(SessionControllerTest, FacebookLoginBuildsTheRecordWithoutVcard) {
  // Facebook accounts use the main domain and not the guest one, so the scenario is written out
  // here instead of coming from GuestScenario.
  StartService(R"({"name": "fb", "service_jid": "tarsu.game.test", "login": {"domain": "game.test"},
                   "requests": [)" + std::string(kNoTable) + "]}");
  SettingsStore::getInstance()->setStringForKey("LoginKey", "Facebook");
  SettingsStore::getInstance()->setStringForKey("FB_AccountIdKey", "77");
  Protected()->write("FB_AccessTokenKey", "token-77");
  MakeApp();
  g_mainApp->DoLoginMainApp();
  ASSERT_TRUE(RunUntil([&] { return DeepLinksScheduled(); }));
  ASSERT_NE(controller_->getMineInfo(), nullptr);
  EXPECT_EQ(controller_->getMineInfo()->GetFriendId(), "77");
  EXPECT_EQ(hub()->GetMyJid().Str(), "fb_77@game.test/Tarsu");
  EXPECT_TRUE(Requests(kVcards).empty());
  // A check answered with no table removes the status dialog.
  EXPECT_EQ(session_doubles::statusText(), "");
  // Texts were shown on the way, so the empty status above means that the dialog was removed and
  // not that it never appeared.
  EXPECT_FALSE(shown_.empty());
  EXPECT_TRUE(Requests("game:iq:joinactivetable").empty());
}

TEST_F(SessionControllerTest, ARefusedCheckLeavesTheTableScreenForHome) {
  StartService(GuestScenario(
      R"({"ns": "game:iq:activetable", "do": [{"do": "reply", "type": "error", "payload": ""}]})"));
  MakeApp();
  // The table screen is on display.
  vistrel::Scene* game = vistrel::Scene::create();
  // A named double is enough: the controller's reaction to a refused check depends on which screen
  // is running, and the screen's name is what the test compares afterwards.
  game->addChild(session_doubles::ScreenDouble::create("GameScene", ""));
  vistrel::Director::getInstance()->replaceScene(game);
  Frame();
  g_mainApp->DoLoginMainApp();
  ASSERT_TRUE(RunUntil([&] { return DeepLinksScheduled(); }));
  Frame();
  EXPECT_EQ(session_doubles::screenName(), "MainScene");
  EXPECT_TRUE(Requests("game:iq:joinactivetable").empty());
}

TEST_F(SessionControllerTest, NoCheckWhilePlayingOffline) {
  StartService(GuestScenario(kTableCheck));
  MakeApp();
  controller_->playOffline();
  g_mainApp->DoLoginMainApp();
  ASSERT_TRUE(WaitState(buzz::XmppEngine::STATE_OPEN));
  // The own record is made when the login is handled, so from this point the check would have been
  // sent if there were to be one. The 200 ms that follow give it time to show up.
  ASSERT_TRUE(RunUntil([&] { return controller_->getMineInfo() != nullptr; }));
  RunFor(200);
  EXPECT_TRUE(Requests("game:iq:activetable").empty());
  // No state texts over the offline table.
  EXPECT_TRUE(shown_.empty());
}

TEST_F(SessionControllerTest, AnUnansweredCheckEndsTheSessionAndLogsInAgain) {
  // An empty "do" list makes the service record the request and send nothing back.
  StartService(GuestScenario(R"({"ns": "game:iq:activetable", "do": []})"));
  MakeApp();
  g_mainApp->getSettings()->set_user("marker");  // a user name: logouts log in again
  g_mainApp->DoLoginMainApp();
  ASSERT_TRUE(RunUntil([&] { return Requests("game:iq:activetable").size() == 1; }));
  const size_t logins = service_.Events("login").size();
  // Up to 70 steps of 500 ms, so 35 s of engine time, pass while each step gives the XMPP thread 5
  // ms of real time. The loop stops at the first new login, so that the clock does not run on into
  // the next session's check.
  for (int i = 0; i < 70 && service_.Events("login").size() == logins; ++i) {
    engine_.clock().AdvanceTimeMillis(500);
    RunFor(5);
  }
  ASSERT_TRUE(RunUntil([&] { return service_.Events("login").size() == logins + 1; }));
  ASSERT_TRUE(WaitState(buzz::XmppEngine::STATE_OPEN));
}

TEST_F(SessionControllerTest, ASessionTheServiceDropsEndsOnceThenLogsInAgain) {
  // The "sessions" list is taken in order: the first session is closed 100 ms after its login, and
  // the empty object leaves the second one alone. Without that second entry the new session would
  // have no plain script to run on.
  StartService(GuestScenario(
      kNoTable, R"(, "sessions": [{"after_login": [{"do": "close", "delay_ms": 100}]}, {}])"));
  MakeApp();
  g_mainApp->getSettings()->set_user("marker");
  LogoutCounter logouts;
  // Connected after MakeApp, which makes the hub, and before the login, so that no logout can be
  // missed.
  hub()->SignalLoggedOut.connect(&logouts, &LogoutCounter::OnLoggedOut);
  g_mainApp->DoLoginMainApp();
  ASSERT_TRUE(WaitState(buzz::XmppEngine::STATE_OPEN));
  // Only the keep-alive notices the dropped connection: the hub ends the session.
  for (int i = 0; i < 240 && service_.Events("login").size() < 2; ++i) {
    engine_.clock().AdvanceTimeMillis(500);
    RunFor(5);
  }
  ASSERT_TRUE(RunUntil([&] { return service_.Events("login").size() == 2; }));
  ASSERT_TRUE(WaitState(buzz::XmppEngine::STATE_OPEN));
  // The dropped connection may be noticed in more than one place, but the logout must be reported
  // once, or the controller would handle the same end twice.
  EXPECT_EQ(logouts.count, 1);
  EXPECT_EQ(session_doubles::screenName(), "MainScene");
}

TEST_F(SessionControllerTest, AStreamTheServiceEndsShowsTheLoginSceneWithoutDialog) {
  StartService(
      GuestScenario(kNoTable, R"(, "after_login": [{"do": "end-stream", "delay_ms": 300}])"));
  MakeApp();
  g_mainApp->getSettings()->set_user("marker");
  LogoutCounter logouts;
  hub()->SignalLoggedOut.connect(&logouts, &LogoutCounter::OnLoggedOut);
  g_mainApp->DoLoginMainApp();
  ASSERT_TRUE(RunUntil([&] { return session_doubles::screenName() == "LoginScene"; }));
  // Time for a second logout signal or a new login to turn up. An ended stream, unlike a dropped
  // connection, must bring neither, although a user name is set.
  RunFor(100);
  EXPECT_EQ(logouts.count, 1);
  EXPECT_EQ(service_.Events("login").size(), 1u);
  EXPECT_EQ(g_mainApp->getSettings()->user(), "");
  EXPECT_EQ(session_doubles::popupTexts(AppController::kPopUpDialogTag), "");
}

// --- friends list -------------------------------------------------------------------

TEST_F(SessionControllerTest, TheFriendsListNamesThePlayerUnlessTheLoginIsExactlyGuest) {
  MakeApp();
  std::vector<FriendInfo> list(1);
  list[0].name = "Robin";
  list[0].vcard = "http://pic";
  struct Case {
    const char* key;
    bool named;
  } cases[] = {{"GUEST", false}, {"", true}, {"Facebook", true}, {"GUEST ", true}};
  for (const Case& c : cases) {
    controller_->setMyNameAndVcard("", "");
    SettingsStore::getInstance()->setStringForKey("LoginKey", c.key);
    g_mainApp->OnFriendsList(&list, true);
    EXPECT_EQ(controller_->getMyName(), c.named ? "Robin" : "") << c.key;
    EXPECT_EQ(controller_->getMyPictureUrl(), c.named ? "http://pic" : "") << c.key;
  }
  std::vector<FriendInfo> empty;
  SettingsStore::getInstance()->setStringForKey("LoginKey", "Facebook");
  // An empty list has no first entry to take a name from, so the values already set must stay.
  controller_->setMyNameAndVcard("kept", "kept.png");
  g_mainApp->OnFriendsList(&empty, true);
  EXPECT_EQ(controller_->getMyName(), "kept");

  // The hub's friends-list signal reaches the same step.
  SettingsStore::getInstance()->setStringForKey("LoginKey", "Facebook");
  CJabber::getInstance()->SignalFriendsList(&list, true);
  EXPECT_EQ(controller_->getMyName(), "Robin");
}

TEST_F(SessionControllerTest, TheVcardCarriesTheOwnIdAndThePictureUnlessItIs100) {
  StartService(GuestScenario(kNoTable));
  SettingsStore::getInstance()->setStringForKey("GuestLoginKey", "Pat");
  SettingsStore::getInstance()->setStringForKey("GuestAvatarKey", "guest_avatar_7");
  MakeApp();
  // Outside a session nothing is sent (the hub frees the card).
  controller_->setVcard("early", "pic");
  g_mainApp->DoLoginMainApp();
  ASSERT_TRUE(RunUntil([&] { return Requests(kVcards).size() == 1; }));
  // A friends page re-sends the guest name alone.
  std::vector<FriendInfo> page(1);
  page[0].name = "Someone";
  // The card repeats "Pat" with an empty picture. Neither the page's "Someone" nor the avatar sent
  // at login appears in it.
  g_mainApp->OnFriendsList(&page, true);
  ASSERT_TRUE(RunUntil([&] { return Requests(kVcards).size() == 2; }));
  // "1000" begins with "100" but is sent in full, so the special value is compared as a whole.
  // Waiting for each card before asking for the next fixes the order of the three entries below.
  controller_->setVcard("Pat", "1000");
  ASSERT_TRUE(RunUntil([&] { return Requests(kVcards).size() == 3; }));
  const std::vector<std::string> sent = Requests(kVcards);
  EXPECT_TRUE(IsVcard(sent[0], "Pat", "guest_avatar_7", "Pat")) << sent[0];
  EXPECT_TRUE(IsVcard(sent[1], "Pat", "", "Pat")) << sent[1];
  EXPECT_TRUE(IsVcard(sent[2], "Pat", "1000", "Pat")) << sent[2];
  for (const std::string& s : sent) {
    EXPECT_NE(s.find("to=\"tarsu.game.test\""), std::string::npos) << s;
    EXPECT_EQ(s.find("early"), std::string::npos) << s;
  }
}

// --- login and logout operations ------------------------------------------------------

TEST_F(SessionControllerTest, GuestLoginFromTheSignUpGoesHomeThenLogsIn) {
  StartService(GuestScenario(kNoTable));
  MakeApp();
  controller_->showLoginScene();
  Frame();
  // A key that would not lead to a guest login. doGuestLogin has to replace it with "GUEST" before
  // the login reads it.
  SettingsStore::getInstance()->setStringForKey("LoginKey", "GuestLoginKey");
  controller_->doGuestLogin();
  Frame();
  EXPECT_EQ(session_doubles::screenName(), "MainScene");
  EXPECT_EQ(SettingsStore::getInstance()->getStringForKey("LoginKey"), "GUEST");
  ASSERT_TRUE(WaitState(buzz::XmppEngine::STATE_OPEN));
  // Asked again while a session exists: logged out, and the message box.
  controller_->doGuestLogin();
  ASSERT_EQ(vistrel::getShownMessageBoxes().size(), 1u);
  EXPECT_EQ(vistrel::getShownMessageBoxes()[0].title, "Ravlen Tarsu");
  // Ending an open session passes through the hub's thread, so the login scene is awaited here and
  // not expected after a single frame.
  ASSERT_TRUE(RunUntil([&] { return session_doubles::screenName() == "LoginScene"; }));
}

TEST_F(SessionControllerTest, FacebookLogoutClearsTheCredentials) {
  MakeApp();
  // The credentials are spread over both stores and the settings object. Each place is filled
  // first, so the empty values below show that the logout cleared it.
  SettingsStore::getInstance()->setStringForKey("LoginKey", "Facebook");
  SettingsStore::getInstance()->setStringForKey("FB_AccountIdKey", "77");
  Protected()->write("FB_AccessTokenKey", "t");
  Protected()->write("user", "fb_77");
  Protected()->write("pass", "t");
  g_mainApp->getSettings()->set_user("fb_77");
  controller_->doFBLogOut();
  Frame();
  EXPECT_EQ(SettingsStore::getInstance()->getStringForKey("LoginKey"), "");
  EXPECT_EQ(SettingsStore::getInstance()->getStringForKey("FB_AccountIdKey"), "");
  EXPECT_EQ(Protected()->read("FB_AccessTokenKey"), "");
  EXPECT_EQ(Protected()->read("user"), "");
  EXPECT_EQ(Protected()->read("pass"), "");
  EXPECT_EQ(g_mainApp->getSettings()->user(), "");
  EXPECT_TRUE(Has("fb-logout"));
  EXPECT_EQ(session_doubles::screenName(), "LoginScene");
}

TEST_F(SessionControllerTest, FacebookLoginDoneWhileOpenOnlyRewritesTheKeys) {
  StartService(GuestScenario(kNoTable));
  MakeApp();
  g_mainApp->DoLoginMainApp();
  ASSERT_TRUE(WaitState(buzz::XmppEngine::STATE_OPEN));
  SettingsStore::getInstance()->setStringForKey("GuestLoginKey", "Pat");
  // The open session here is a guest's. The call changes which login the next start will use and
  // clears the guest name, but leaves the running session and the screen as they are.
  controller_->fbLoginDone(true);
  Frame();
  EXPECT_EQ(SettingsStore::getInstance()->getStringForKey("LoginKey"), "Facebook");
  EXPECT_EQ(SettingsStore::getInstance()->getStringForKey("GuestLoginKey"), "");
  EXPECT_EQ(session_doubles::screenName(), "MainScene");
  EXPECT_TRUE(hub()->IsLoggedIn());
}

// --- status messages ----------------------------------------------------------------

TEST_F(SessionControllerTest, StatusMessagesReuseOneDialogAndKeepOutOfTheBackground) {
  // Not the home screen, whose layers the background removes.
  controller_->showLoginScene();
  Frame();
  // An empty text must not open a dialog, so there is nothing on screen before "one".
  controller_->ShowMessageDialog("");
  EXPECT_EQ(session_doubles::statusText(), "");
  controller_->ShowMessageDialog("one");
  controller_->ShowMessageDialog("two");
  EXPECT_EQ(session_doubles::statusText(), "two|Cancel");
  int dialogs = 0;
  for (vistrel::Node* n : RunningMainLayer()->getChildren()) {
    // The cast gives a bool, which adds 1 for each status dialog among the layer's children. Two
    // calls with different texts must still leave a single one.
    dialogs += dynamic_cast<LoadingDialog*>(n) != nullptr;
  }
  EXPECT_EQ(dialogs, 1);
  controller_->applicationDidEnterBackground();
  // In the background both calls are ignored. "three" does not replace the text, and the removal
  // does not close the dialog, so "two" is still there after the return.
  controller_->ShowMessageDialog("three");
  controller_->RemoveMessageDialog();
  controller_->applicationWillEnterForeground();
  EXPECT_EQ(session_doubles::statusText(), "two|Cancel");
  controller_->RemoveMessageDialog();
  EXPECT_EQ(session_doubles::statusText(), "");
}

}  // namespace
