// The launch and the lifecycle with the device's reachability scripted in
// the Java stand-in.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/AppController.h"
#include "Classes/MainApp.h"
#include "Classes/RunningMainLayer.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/android/tests/jvm_fixture.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/device_helper.h"
#include "shared/session/cjabber.h"
#include "tools/snapshot/snapshot_scenes.h"
#include "xmpp/xmppclientsettings.h"

namespace {

using fenn::android::testing::JavaStandIn;

const std::string kHelper = "com/ravlen/DeviceHelper/Helper";
const std::string kReceiver = "com/ravlen/DeviceHelper/NetworkChangedReceiver";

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
  void TearDown() override {
    if (CJabber::isJabberInitialised()) CJabber::getInstance()->Clear(false);
    RunMainQueue();
    delete g_mainApp;
    g_mainApp = nullptr;
    CJabber::destruct();
    controller_.reset();
    ravlen::DeviceHelper::destroyInstanceForTesting();
    JvmTest::TearDown();
  }
  static void RunMainQueue() { vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform(); }
  static void Frame() { vistrel::Director::getInstance()->mainLoop(); }
  static std::string Screen() {
    vistrel::Node* layer = RunningMainLayer();
    return layer ? layer->getTypeName() : "";
  }
  static void Reach(bool up) {
    const auto result = JavaStandIn::deliverOnJavaThread(kReceiver + ".reachabilityCallback", up ? "[true]" : "[false]");
    ASSERT_TRUE(result.ok) << result.error;
    RunMainQueue();
  }
  static size_t Asked() { return JavaStandIn::callsOf(kHelper + ".isNetworkAvailable").size(); }

  vistrel::testing::ScopedEngine engine_{vistrel::Size(960, 640)};
  std::unique_ptr<AppController> controller_;
};

TEST_F(StartupJvmTest, TheLaunchAndTheJavaSidesReachabilityReports) {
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
  hub->Clear(false);
  g_mainApp->getSettings()->set_user("");
  Reach(false);
  Frame();
  EXPECT_EQ(Screen(), "LoginScene");

  // In the background a report only marks the change; the foreground asks
  // the device again.
  controller_->applicationDidEnterBackground();
  g_mainApp->getSettings()->set_user("u");
  Reach(true);
  EXPECT_FALSE(hub->isMainThreadActive());
  const size_t asked = Asked();
  controller_->applicationWillEnterForeground();
  EXPECT_GT(Asked(), asked);
  EXPECT_TRUE(hub->isMainThreadActive());
}

}  // namespace
