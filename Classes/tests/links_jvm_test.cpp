// The controller's deep links and support mail with the Java side in a real
// JVM: a page's link parsed by the Java activity and handed back, a service
// push split by Java, the mail composer's body, and a session against the
// scripted service that pushes links from itself and from a stranger.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/MainApp.h"
#include "Classes/PopUpDialog.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/testing/LinkScreenDoubles.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "Classes/tests/screen_test_helpers.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/android/tests/jvm_fixture.h"
#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"
#include "shared/foundation/log.h"
#include "shared/foundation/md5.h"
#include "shared/session/cjabber.h"
#include "shared/session/tests/hub_test_support.h"
#include "shared/tasks/hubservertasks.h"
#include "tools/fake_service/cpp/fake_service_process.h"
#include "tools/snapshot/snapshot_scenes.h"
#include "xmpp/serveraddresscache.h"

namespace {

using fenn::android::testing::JavaCall;
using fenn::android::testing::JavaStandIn;
using link_doubles::WebViewDouble;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace vistrel;

const std::string kHelper = "com/ravlen/DeviceHelper/Helper";
const std::string kActivity = "org/vistrel/cpp/AppActivity";

// Joins a real JVM, whose Java methods are answered and recorded by JavaStandIn, with a controller
// whose screens and web view are doubles. The adapter and the hub are not part of the setup: only
// tests that need them call MakeApp, and only one of those connects to a service.
class LinksJvmTest : public fenn::android::testing::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    // Cleared here and again in TearDown, so an address cached by one test is not used by another.
    talk_base::ServerAddressCache::clearCache();
    fenn::android::ProtectedStorage::getInstance()->setDirectory(engine_.writablePath() + "/protected");
    // Port 1 is a placeholder at which no service is started. A test that wants a session has to
    // put the real port in before it calls MakeApp.
    MainApp::connection() = {"127.0.0.1", 1, "game.test", "tarsu.game.test", false, "fenng_", "_tarsugm"};
    // The device always reports network and a fixed id, and the last function ignores the listener
    // given to it, so no network change can reach these tests.
    MainApp::setDevice({[] { return true; }, [] { return std::string("Device-AB12"); },
                        [](std::function<void(bool*)>) {}});
    Label::setMetrics(Label::Metrics::FIXED);
    fenn_snapshot::useAssetPack("");
    controller_ = std::make_unique<AppController>();
    // The doubles need the controller to exist, and they have to be in place before the first
    // screen is shown.
    link_doubles::Install(controller_.get());
    show("MainScene");
  }
  void TearDown() override {
    // Tests that never call MakeApp may have no hub, so its existence is asked first. The hub is
    // cleared while the adapter is still alive, then the adapter is deleted, and only then is the
    // hub destroyed.
    if (CJabber::isJabberInitialised()) CJabber::getInstance()->Clear(false);
    delete g_mainApp;
    // The pointer is global, so leaving the deleted address in it would let the next test use it.
    // Deleting it when it is already null is harmless.
    g_mainApp = nullptr;
    CJabber::destruct();
    MainApp::setDevice({});
    controller_.reset();
    // One test opens the log mask wide, and the mask belongs to a shared instance that outlives
    // the test.
    ravlen::Log::getInstance()->setLogMask(ravlen::Log::LOG_LEVEL_ERROR);
    talk_base::ServerAddressCache::clearCache();
    JvmTest::TearDown();
  }

  void show(const std::string& screen) {
    link_doubles::ShowScreen(screen);
    engine_.frames().stepFrame();
  }
  static WebViewDouble* webView() {
    // Gives null both when there is no child with the tag and when the child is not the double, so
    // a test can use it to check that no page is open.
    return dynamic_cast<WebViewDouble*>(RunningMainLayer()->getChildByTag(AppController::kWebViewTag));
  }
  // Serves the main thread until |done| holds; false after |ms| of real time.
  bool RunUntil(const std::function<bool()>& done, int ms = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The condition is tested before the first pass, so one that already holds returns without
    // running the main loop.
    while (!done()) {
      // Work handed over by Java or network threads reaches the controller only in this loop;
      // simply sleeping until the deadline would never deliver it.
      Director::getInstance()->mainLoop();
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Starts the adapter and the hub, as the launch does.
  void MakeApp() {
    g_mainApp = new MainApp();
    g_mainApp->StartApp();
  }
  // The mail the composer was asked to write: recipient, subject, body.
  std::vector<std::string> Mail() {
    const std::vector<JavaCall> calls = JavaStandIn::callsOf(kActivity + ".WriteEmailTo");
    // Every recorded call is kept, and a test may write several mails, so the latest call is the
    // one that counts. With no call yet the result is empty.
    return calls.empty() ? std::vector<std::string>() : calls.back().args;
  }
  // Goes the player's way: opens the support dialog, finds its positive button and taps the
  // button's centre. It works on the running screen, so the dialog must have been put on the
  // current main layer.
  void WriteMail() {
    controller_->userNeedHelpAndSupport();
    Node* dialog = RunningMainLayer()->getChildByTag(AppController::kPopUpDialogTag);
    ASSERT_NE(dialog, nullptr);
    Node* button = nullptr;
    std::function<void(Node*)> find = [&](Node* node) {
      // The tag alone is not enough, as another kind of node could carry the same number, so the
      // node must be a menu item too. The search does not stop at a match, and the last one found
      // is used.
      if (node->getTag() == PopUpDialog::kPositiveTag && dynamic_cast<MenuItem*>(node)) button = node;
      for (Node* child : node->getChildren()) find(child);
    };
    find(dialog);
    ASSERT_NE(button, nullptr);
    vistrel::testing::tap(screen_test::CentreOf(button));
    engine_.frames().stepFrame();
  }

  // The engine is declared first so that it is constructed before the controller and destroyed
  // after it.
  vistrel::testing::ScopedEngine engine_{Size(960, 640)};
  buzz::testing_support::RecordingServices services_;
  std::unique_ptr<AppController> controller_;
};

TEST_F(LinksJvmTest, APagesDeepLinkComesBackFromJavaAndActsOnTheScheduledRun) {
  JavaStandIn::setReply(kActivity + ".ParseIntent", kHelper + ".deepIntegratedMessageRecieved",
                        R"([{"open_webview_inside": "https%3A%2F%2Ffenn.example%2Fpromo%3Fday%3D2"}])");
  EXPECT_TRUE(controller_->isDeepLinkOrFinishUrlString("glimvane://promo?day=2"));
  const std::vector<JavaCall> parsed = JavaStandIn::callsOf(kActivity + ".ParseIntent");
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0].args, (std::vector<std::string>{"glimvane://promo?day=2"}));
  // The pairs arrive on a Java thread and reach the controller on the main thread.
  ASSERT_TRUE(JavaStandIn::awaitReplies());
  ASSERT_TRUE(RunUntil([&] { return !controller_->getPendingDeepLink().empty(); }));
  // The link is pending but nothing is open yet, since a page's link waits for a scheduled run.
  // Advancing 0.6 s lets that run happen, and the value is decoded on the way: "%3Fday%3D2"
  // becomes "?day=2".
  EXPECT_EQ(webView(), nullptr);
  engine_.frames().advanceSeconds(0.6);
  ASSERT_NE(webView(), nullptr);
  EXPECT_EQ(webView()->calls, (std::vector<std::string>{"url https://fenn.example/promo?day=2", "title Dravosk"}));
}

TEST_F(LinksJvmTest, OutsidePagesAreDecodedThenFormattedAndNeverLogged) {
  // The mask is widened first, because with only errors logged the missing address at the end
  // would prove little.
  ravlen::Log::getInstance()->setLogMask(0x3f);
  JavaStandIn::setAnswer(kHelper + ".getAppVersionName", "2.1.7");
  fenn::android::PlatformLog::clear();
  // The placeholder is itself encoded: "%24appVersion%24" turns into "$appVersion$" only after
  // decoding, and then into 2.1.7. Filling in the values before decoding would miss it.
  controller_->setDeepLinkValue({{"open_webview_outside", "https%3A%2F%2Ffenn.example%2Fp%3Fv%3D%24appVersion%24"}});
  controller_->processDeepLinkURL(false);
  EXPECT_EQ(controller_->getOpenedURLs(), (std::vector<std::string>{"https://fenn.example/p?v=2.1.7"}));
  for (const auto& entry : fenn::android::PlatformLog::entries()) {
    EXPECT_THAT(entry.text, Not(HasSubstr("fenn.example/p"))) << entry.tag;
  }
}

TEST_F(LinksJvmTest, AServicePushActsAtOnceWhereverThePlayerIs) {
  // The split comes back as the return value of the call, so no waiting for replies or main loop
  // is needed here.
  JavaStandIn::setAnswer(kHelper + ".getKeyValueFromUrl", R"({"play_public": "yes"})");
  show("GameScene");
  controller_->processDeepLink("glimvane://play");
  // On the table screen the quick join is not possible: consumed without effect.
  EXPECT_TRUE(controller_->getPendingDeepLink().empty());
  EXPECT_TRUE(link_doubles::quickJoins().empty());
  show("MainScene");
  controller_->processDeepLink("glimvane://play");
  // One entry only: the link used up on the table screen was not kept and run later on the home
  // screen.
  EXPECT_EQ(link_doubles::quickJoins(), (std::vector<std::string>{"MainScene"}));
  // The service's own pages keep its rules: an http page of its host opens.
  JavaStandIn::setAnswer(kHelper + ".getKeyValueFromUrl", R"({"open_webview_outside": "http%3A%2F%2Ffenn.example%2Fnews"})");
  controller_->processDeepLink("glimvane://news");
  EXPECT_EQ(controller_->getOpenedURLs(), (std::vector<std::string>{"http://fenn.example/news"}));
}

// Without a session there is no JID, so the body's device id is the MD5 of the guest id and the
// user id stays empty. The raw guest id must not appear in any of the cases.
TEST_F(LinksJvmTest, TheMailBodyNamesTheGuestJidNodeNeverTheGuestId) {
  JavaStandIn::setAnswer(kHelper + ".getAppVersionName", "2.1.7");
  JavaStandIn::setAnswer(kHelper + ".getDeviceOSVersion", "13");
  JavaStandIn::setAnswer(kHelper + ".getDeviceModel", "Pixel 7");
  JavaStandIn::setAnswer(kHelper + ".getDeviceOEM", "Google");
  MakeApp();
  const std::string guestId = g_mainApp->getGuestId();
  ASSERT_FALSE(guestId.empty());
  const std::string head = "********** DO NOT DELETE **********\nDevice id : " + ravlen::md5(guestId) + "\n";
  const std::string tail = "Version : 2.1.7\nPlatform : android\nOS Version : 13\nDevice Model : Pixel 7, Google\n" +
                           std::string(35, '*') + "\n\n";
  struct Case {
    const char* who;
    const char* loginKey;
    const char* guestName;
    const char* facebookId;
    std::string lines;
  };
  // A guest with a linked account gets a line of its own for the Facebook id, while a Facebook
  // player doesn't. With neither a guest name nor an account id the user lines are left out
  // altogether, even though the login key still says GUEST.
  const Case cases[] = {
      {"guest who linked Facebook", "GUEST", "Ann", "77", "User id : \nLogin Type: GUEST\nFB id: 77\n"},
      {"Facebook player", "Facebook", "", "77", "User id : \nLogin Type: FACEBOOK\n"},
      {"no login id", "GUEST", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    // All three keys are written in every case, empty ones included, so nothing is carried over
    // from the case before.
    SettingsStore::getInstance()->setStringForKey("LoginKey", c.loginKey);
    SettingsStore::getInstance()->setStringForKey("GuestLoginKey", c.guestName);
    SettingsStore::getInstance()->setStringForKey("FB_AccountIdKey", c.facebookId);
    WriteMail();
    EXPECT_EQ(Mail(), (std::vector<std::string>{"support@fenn.example", "Pellvarn : Support", head + c.lines + tail}));
    EXPECT_THAT(Mail().back(), Not(HasSubstr(guestId)));
  }
}

// The pushes are pasted between the brackets of "after_login", so the argument must be a
// comma-separated list of JSON objects without brackets of its own. The active table request is
// answered with an empty payload.
std::string Scenario(const std::string& pushes) {
  return R"({"name": "links", "service_jid": "tarsu.game.test", "login": {"domain": "guest.game.test"},
             "requests": [{"ns": "game:iq:activetable", "type": "get",
                           "do": [{"do": "reply", "payload": ""}]}],
             "after_login": [)" +
         pushes + "]}";
}

TEST_F(LinksJvmTest, TheServicesPushesActAndAStrangersAreDropped) {
  talk_common::HubServerTasks::Install();
  fake_service::FakeServiceProcess service;
  const std::string path = engine_.writablePath() + "links_scenario.json";
  // The temporary stream closes at the end of this statement, so the whole scenario is on disk
  // before the service process reads it.
  std::ofstream(path) << Scenario(
      R"({"do": "push", "delay_ms": 200, "ns": "ravlen:game:deeplink", "id": "stranger", "from": "mallory@evil.test/x",
          "ack": "error", "payload": "<deeplink>glimvane://evil</deeplink>"},
         {"do": "push", "delay_ms": 50, "ns": "ravlen:game:deeplink", "id": "own",
          "payload": "<deeplink>glimvane://news</deeplink>"})");
  ASSERT_TRUE(service.Start({path})) << service.error();
  // The port is known only once the service has started, and it must replace the placeholder
  // before the adapter is made and logs in.
  MainApp::connection().serverPort = service.port();
  JavaStandIn::setAnswer(kHelper + ".getKeyValueFromUrl", R"({"open_webview_outside": "http%3A%2F%2Ffenn.example%2Fnews"})");
  MakeApp();
  g_mainApp->DoLoginMainApp();
  ASSERT_TRUE(RunUntil([&] { return !controller_->getOpenedURLs().empty(); }));
  EXPECT_EQ(controller_->getOpenedURLs(), (std::vector<std::string>{"http://fenn.example/news"}));
  const std::vector<JavaCall> split = JavaStandIn::callsOf(kHelper + ".getKeyValueFromUrl");
  // A single call to Java means that the stranger's link was dropped before it was even split, not
  // merely kept from opening a page.
  ASSERT_EQ(split.size(), 1u);
  EXPECT_EQ(split[0].args, (std::vector<std::string>{"glimvane://news"}));

  // The mail's user id is the bare JID of the session; its device id the JID's node.
  SettingsStore::getInstance()->setStringForKey("LoginKey", "GUEST");
  SettingsStore::getInstance()->setStringForKey("GuestLoginKey", "Ann");
  WriteMail();
  // With a session the JID is taken from the hub, not written out here, because its node is made
  // during the login. The mail then shows that node as the device id in place of the MD5 used
  // without a session.
  const std::string jid = CJabber::getInstance()->GetMyJid().BareJid().Str();
  ASSERT_FALSE(jid.empty());
  EXPECT_THAT(Mail().back(), HasSubstr("Device id : " + CJabber::getInstance()->GetMyJid().node() + "\n"));
  EXPECT_THAT(Mail().back(), HasSubstr("User id : " + jid + "\nLogin Type: GUEST\n"));
}

}  // namespace
