// The fixture of the controller's table tests on the hub's real XMPP thread:
// an engine on the virtual clock, a controller with the screen doubles, the
// login adapter against the scripted game service on loopback.
#ifndef CLASSES_TESTS_TABLE_SESSION_FIXTURE_H_
#define CLASSES_TESTS_TABLE_SESSION_FIXTURE_H_

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <thread>

#include "Classes/AppController.h"
#include "Classes/MainApp.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "Classes/testing/TableScreenDoubles.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/engine/director.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/session/cjabber.h"
#include "tools/fake_service/cpp/fake_service_process.h"
#include "xmpp/serveraddresscache.h"

namespace table_test {

template <class Base = testing::Test>
class TableSessionFixture : public Base {
 protected:
  void SetUp() override {
    talk_base::ServerAddressCache::clearCache();
    fenn::android::ProtectedStorage::getInstance()->setDirectory(engine_.writablePath() +
                                                                 "/protected");
    MainApp::connection() = {"127.0.0.1", 1,       "game.test", "tarsu.game.test",
                             false,       "fenng_", "_tarsugm"};
    MainApp::setDevice({[] { return true; }, [] { return std::string("Device-T1"); },
                        [](std::function<void(bool*)>) {}});
    controller_ = std::make_unique<AppController>();
    session_doubles::Install(controller_.get());
    table_doubles::Install(controller_.get());
    controller_->StartMainScene();
    Frame();
    session_doubles::journal().clear();
  }

  void TearDown() override {
    if (CJabber::isJabberInitialised()) CJabber::getInstance()->Clear(false);
    MainApp::setListenerObserver(nullptr);
    delete g_mainApp;
    g_mainApp = nullptr;
    CJabber::destruct();
    MainApp::setDevice({});
    controller_.reset();
    session_doubles::journal().clear();
    talk_base::ServerAddressCache::clearCache();
  }

  // Starts the service with the scenario |json|; the adapter will connect to it.
  void StartService(const std::string& json) {
    // In the test's own directory: test binaries run side by side, and a
    // file shared between them could start one's service on the other's
    // scenario.
    const std::string path = engine_.writablePath() + "/table_scenario.json";
    std::ofstream(path) << json;
    // The service's bid and turn times scaled as the client's clock is.
    ASSERT_TRUE(service_.Start({path, time_scale_ == 1 ? -1 : 1 / time_scale_})) << service_.error();
    // The service has read it once it listens.
    std::remove(path.c_str());
    MainApp::connection().serverPort = service_.port();
  }

  // |name| in the temporary directory, made this process's own: other test
  // programs running at the same time share the directory.
  static std::string ProcessTempPath(const std::string& name) {
    return testing::TempDir() + std::to_string(::getpid()) + "_" + name;
  }

  // The adapter made and started (once), then a guest login.
  void StartLogin() {
    if (!g_mainApp) {
      g_mainApp = new MainApp();
      g_mainApp->StartApp();
    }
    g_mainApp->DoLoginMainApp();
  }

  static bool Journaled(const std::string& entry) {
    const auto& j = session_doubles::journal();
    return std::find(j.begin(), j.end(), entry) != j.end();
  }

  // One frame. The virtual clock follows the real time that passed since the
  // previous frame, |time_scale_| times as fast, so that the table screen's
  // one-second pacing runs as it does on a phone while the service answers
  // in real time (its own times scaled alike).
  void Frame() {
    const auto now = std::chrono::steady_clock::now();
    if (last_frame_) {
      const auto real = std::chrono::duration_cast<std::chrono::nanoseconds>(now - *last_frame_).count();
      engine_.clock().AdvanceTimeNanos(static_cast<int64_t>(static_cast<double>(real) * time_scale_));
    }
    last_frame_ = now;
    vistrel::Director::getInstance()->mainLoop();
  }

  // Serves the main thread until |done| holds; false after |ms| of real time.
  // The default only guards a hang: a loaded machine may be slow.
  bool RunUntil(const std::function<bool()>& done, int ms = 120000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (true) {
      Frame();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void RunFor(int ms) {
    RunUntil([] { return false; }, ms);
  }

  // The rate of the whole-game tests: each game a few seconds of real time
  // with the pacing a phone shows.
  static constexpr double kWholeGameTimeScale = 10;
  // How many times as fast as the real time the clock runs in Frame; set
  // before StartService, which scales the service's times to match.
  double time_scale_ = 1;
  vistrel::testing::ScopedEngine engine_;
  fake_service::FakeServiceProcess service_;
  std::unique_ptr<AppController> controller_;
  std::optional<std::chrono::steady_clock::time_point> last_frame_;
};

}  // namespace table_test

#endif  // CLASSES_TESTS_TABLE_SESSION_FIXTURE_H_
