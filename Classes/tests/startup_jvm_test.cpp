// The launch and the lifecycle with the device's reachability scripted in
// the Java stand-in.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/MainApp.h"
#include "Classes/RunningMainLayer.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/android/tests/jvm_fixture.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/device_helper.h"
#include "platform/android/plugin/PluginManager.h"
#include "shared/services/analytics_handler.h"
#include "shared/services/facebook_handler.h"
#include "shared/services/flurry_handler.h"
#include "shared/services/hub_services.h"
#include "shared/services/install_tracker.h"
#include "shared/session/cjabber.h"
#include "shared/session/session_services.h"
#include "shared/session/tests/hub_test_support.h"
#include "tools/snapshot/snapshot_scenes.h"
#include "xmpp/xmppclientsettings.h"

namespace {

using fenn::android::testing::JavaCall;
using fenn::android::testing::JavaStandIn;

const std::string kHelper = "com/ravlen/DeviceHelper/Helper";
const std::string kReceiver = "com/ravlen/DeviceHelper/NetworkChangedReceiver";
// This prefix and the next end in a slash because they name packages: PluginCalls() cuts them off,
// and a class and method name can be appended to them.
const std::string kPlugins = "org/vistrel/plugin/";
const std::string kNotifier = "com/ravlen/installreferernotifier/";

class StartupJvmTest : public fenn::android::testing::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    ravlen::DeviceHelper::destroyInstanceForTesting();
    vistrel::FileUtils::getInstance()->setDefaultResourceRootPath(fenn_snapshot::defaultAssetPack());
    fenn::android::ProtectedStorage::getInstance()->setDirectory(engine_.writablePath() + "/protected");
    MainApp::connection() = {"127.0.0.1", 1, "game.test", "tarsu.game.test", false, "fenng_", "_tarsugm"};
    MainApp::setDevice({});
    controller_ = std::make_unique<AppController>();
  }
  // The order matters: the hub is cleared and the queue emptied while the app still exists, so
  // that queued functions don't run after it is gone. The session services are uninstalled before
  // the handlers are destroyed, and the base fixture goes last. Deleting a null g_mainApp is
  // harmless, which lets a test take the app down itself.
  void TearDown() override {
    if (CJabber::isJabberInitialised()) CJabber::getInstance()->Clear(false);
    RunMainQueue();
    delete g_mainApp;
    g_mainApp = nullptr;
    CJabber::destruct();
    controller_.reset();
    buzz::SessionServices::Install(nullptr);
    FlurryHandler::destruct();
    FacebookHandler::destroyInstance();
    vistrel::plugin::PluginManager::end();
    ravlen::AnalyticsHandler::destroyInstanceForTesting();
    ravlen::InstallTracker::destroyInstanceForTesting();
    ravlen::DeviceHelper::destroyInstanceForTesting();
    JvmTest::TearDown();
  }
  static void RunMainQueue() { vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform(); }
  static void Frame() { vistrel::Director::getInstance()->mainLoop(); }
  static std::string Screen() {
    vistrel::Node* layer = RunningMainLayer();
    return layer ? layer->getTypeName() : "";
  }
  // Delivers the report as the Java receiver would, then runs the main queue, so its effects can
  // be checked on return. A scene change still needs a Frame() after it.
  static void Reach(bool up) {
    const auto result = JavaStandIn::deliverOnJavaThread(kReceiver + ".reachabilityCallback", up ? "[true]" : "[false]");
    ASSERT_TRUE(result.ok) << result.error;
    RunMainQueue();
  }
  // "Class.method arg arg" for each recorded call of the plugins and the install notifier.
  static std::vector<std::string> PluginCalls() {
    std::vector<std::string> out;
    for (const JavaCall& call : JavaStandIn::calls()) {
      for (const std::string& prefix : {kPlugins, kNotifier}) {
        // Keeps only names that begin with the prefix. A call of
        // org/vistrel/plugin/UserFacebook.activateApp without arguments becomes
        // "UserFacebook.activateApp".
        if (call.method.rfind(prefix, 0) != 0) continue;
        std::string line = call.method.substr(prefix.size());
        for (const std::string& arg : call.args) line += " " + arg;
        out.push_back(line);
      }
    }
    return out;
  }
  // Compares the whole line, arguments included. Where the arguments aren't fixed, the tests
  // search PluginCalls() for a beginning instead.
  static bool Called(const std::string& line) {
    const std::vector<std::string> calls = PluginCalls();
    return std::find(calls.begin(), calls.end(), line) != calls.end();
  }
  // The count runs from the start of the recording, so a test that wants to see a new question has
  // to compare it with an earlier count.
  static size_t Asked() { return JavaStandIn::callsOf(kHelper + ".isNetworkAvailable").size(); }

  vistrel::testing::ScopedEngine engine_{vistrel::Size(960, 640)};
  std::unique_ptr<AppController> controller_;
};

TEST_F(StartupJvmTest, TheLaunchAndTheJavaSidesReachabilityReports) {
  // Set before the launch, since the launch itself already asks for the network.
  JavaStandIn::setAnswer(kHelper + ".isNetworkAvailable", "false");
  JavaStandIn::setAnswer(kHelper + ".getAndroidId", "Device-AB12");
  ASSERT_TRUE(controller_->applicationDidFinishLaunching());
  Frame();
  // The launch asked the device and, without network, logged out.
  EXPECT_GE(Asked(), 1u);
  EXPECT_EQ(Screen(), "ShowSplash");
  CJabber* hub = g_mainApp->getSessionHub();

  // Regained network with a user name logs in; lost network logs out,
  // which shows the login scene once the user name is gone.
  JavaStandIn::setAnswer(kHelper + ".isNetworkAvailable", "true");
  g_mainApp->getSettings()->set_user("u");
  Reach(true);
  EXPECT_TRUE(hub->isMainThreadActive());
  // Stops the hub and then empties the user name, so that the lost network finds nobody to log in
  // again and leads to the login scene.
  hub->Clear(false);
  g_mainApp->getSettings()->set_user("");
  Reach(false);
  Frame();
  EXPECT_EQ(Screen(), "LoginScene");

  // In the background a report only marks the change; the foreground asks
  // the device again.
  controller_->applicationDidEnterBackground();
  // User name and network are both there again, so only the background state can hold the login
  // back. The foreground then has to ask the device and start the hub.
  g_mainApp->getSettings()->set_user("u");
  Reach(true);
  EXPECT_FALSE(hub->isMainThreadActive());
  const size_t asked = Asked();
  controller_->applicationWillEnterForeground();
  EXPECT_GT(Asked(), asked);
  EXPECT_TRUE(hub->isMainThreadActive());
}

TEST_F(StartupJvmTest, TheLaunchServesTheHubAndTheLifecycleWithTheRealPlugins) {
  JavaStandIn::setAnswer(kHelper + ".isNetworkAvailable", "false");
  ASSERT_TRUE(controller_->applicationDidFinishLaunching());
  // The launch must have installed the real services itself, as this test installs none.
  EXPECT_NE(dynamic_cast<ravlen::HubServices*>(buzz::SessionServices::Get()), nullptr);
  Frame();
  RunMainQueue();
  // The hub's install notice went through the real services to the Java side.
  EXPECT_EQ(JavaStandIn::callsOf(kNotifier + "InstallReferrerNotifier.notifyInstall").size(), 1u);
  EXPECT_TRUE(Called("AnalyticsFlurry.startSession FENN0ANALYTICS0KEY00"));
  EXPECT_TRUE(Called("AnalyticsFlurry.setCaptureUncaughtException true"));
  EXPECT_TRUE(Called("UserFacebook.activateApp"));
  const std::vector<std::string> calls = PluginCalls();
  // Only the beginning is compared, because the recorded line goes on with the event's arguments.
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& call) {
    return call.rfind("AnalyticsFlurry.logEvent App Launched", 0) == 0;
  }));

  // The login scene's Facebook button goes to the plugin's agent.
  ASSERT_TRUE(controller_->sessionHooks().facebookLogin);
  controller_->sessionHooks().facebookLogin("public_profile,email", [](bool) {});
  const std::vector<std::string> after = PluginCalls();
  EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const std::string& call) {
    return call.rfind("FacebookAgent.login", 0) == 0 && call.find("public_profile,email") != std::string::npos;
  }));

  controller_->applicationDidEnterBackground();
  EXPECT_TRUE(Called("UserFacebook.deactivateApp"));
}

TEST_F(StartupJvmTest, ServicesInstalledBeforeTheLaunchAreKept) {
  // Constructing this object is all it takes to install it. The launch must then leave it in
  // place, and the Java notifier must hear nothing.
  buzz::testing_support::RecordingServices recording;
  ASSERT_TRUE(controller_->applicationDidFinishLaunching());
  RunMainQueue();
  EXPECT_EQ(buzz::SessionServices::Get(), &recording);
  EXPECT_TRUE(JavaStandIn::callsOf(kNotifier + "InstallReferrerNotifier.notifyInstall").empty());
  // The recorder is a local and dies before TearDown runs. Hub and app are therefore taken down
  // here, while the services they use still exist. TearDown then finds g_mainApp null.
  CJabber::getInstance()->Clear(false);
  RunMainQueue();
  delete g_mainApp;
  g_mainApp = nullptr;
  CJabber::destruct();
}

}  // namespace
