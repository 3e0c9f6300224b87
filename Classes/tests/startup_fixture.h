// The fixture of the launch, lifecycle and sign-up tests: an engine on the
// virtual clock with the asset pack, a controller with recording analytics
// and web hooks, settings and protected storage in the engine's temporary
// directory, the device's network scripted, and the scripted service.
#ifndef CLASSES_TESTS_STARTUP_FIXTURE_H_
#define CLASSES_TESTS_STARTUP_FIXTURE_H_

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
#include "Classes/MainApp.h"
#include "Classes/RunningMainLayer.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/label.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/session/cjabber.h"
#include "shared/session/tests/hub_test_support.h"
#include "shared/tasks/hubservertasks.h"
#include "tools/fake_service/cpp/fake_service_process.h"
#include "tools/snapshot/snapshot_scenes.h"
#include "xmpp/serveraddresscache.h"
#include "xmpp/xmppclientsettings.h"

namespace startup_test {

inline fenn::android::ProtectedStorage* Protected() {
  return fenn::android::ProtectedStorage::getInstance();
}
inline vistrel::SettingsStore* Settings() { return vistrel::SettingsStore::getInstance(); }

// A guest scenario of the scripted service; |requests| are its request rules.
inline std::string GuestScenario(const std::string& requests) {
  return R"({"name": "startup", "service_jid": "tarsu.game.test",
             "login": {"domain": "guest.game.test"},
             "requests": [)" +
         requests + "]}";
}

constexpr char kNoTable[] =
    R"({"ns": "game:iq:activetable", "type": "get", "do": [{"do": "reply", "payload": ""}]})";

class StartupTest : public testing::Test {
 protected:
  explicit StartupTest(vistrel::Size frame = vistrel::Size(960, 640)) : engine_(frame) {}

  void SetUp() override {
    // As the shipped library does when it loads: the hub's game vCard.
    talk_common::HubServerTasks::Install();
    talk_base::ServerAddressCache::clearCache();
    vistrel::Label::setMetrics(vistrel::Label::Metrics::FIXED);
    vistrel::AudioEngine::getInstance()->reset();
    vistrel::FileUtils* files = vistrel::FileUtils::getInstance();
    files->setDefaultResourceRootPath(fenn_snapshot::defaultAssetPack());
    files->setSearchPaths({});
    Protected()->setDirectory(engine_.writablePath() + "/protected");
    MainApp::connection() = {"127.0.0.1", 1, "game.test", "tarsu.game.test", false, "fenng_",
                             "_tarsugm"};
    MainApp::setDevice({[this] { return network_; }, [] { return std::string("Device-AB12"); },
                        [this](std::function<void(bool*)> l) { listener_ = std::move(l); }});
    controller_ = std::make_unique<AppController>();
    InstallRecorders(controller_.get());
  }

  void TearDown() override {
    if (CJabber::isJabberInitialised()) CJabber::getInstance()->Clear(false);
    delete g_mainApp;
    g_mainApp = nullptr;
    CJabber::destruct();
    MainApp::setDevice({});
    controller_.reset();
    talk_base::ServerAddressCache::clearCache();
  }

  // Analytics, Facebook and the web view write to the journal.
  void InstallRecorders(AppController* controller) {
    AppController::SessionHooks& h = controller->sessionHooks();
    h.logEvent = [this](const std::string& name, const std::map<std::string, std::string>& params) {
      journal_.push_back("event " + name + (params.empty() ? "" : " +params"));
    };
    h.facebookSetAppActive = [this](bool on) { journal_.push_back(on ? "fb-active" : "fb-inactive"); };
    h.startAnalyticsSession = [this](const std::string& key) { journal_.push_back("session " + key); };
    h.captureUncaughtExceptions = [this](bool on) { journal_.push_back(on ? "capture on" : "capture off"); };
    // The in-app web view: a bare node whose URL and title are journaled.
    AppController::LinkHooks& links = controller->linkHooks();
    links.createWebView = [] { return vistrel::Node::create(); };
    links.setWebViewURL = [this](vistrel::Node*, const std::string& url) { web_url_ = url; };
    links.setWebViewTitle = [this](vistrel::Node*, const std::string& title) {
      journal_.push_back("web " + web_url_ + " " + title);
    };
  }

  std::string web_url_;

  void StartService(const std::string& json) {
    // In the engine's own directory: test programs run side by side.
    const std::string path = engine_.writablePath() + "startup_scenario.json";
    std::ofstream(path) << json;
    ASSERT_TRUE(service_.Start({path})) << service_.error();
    MainApp::connection().serverPort = service_.port();
  }

  // Launches against the scripted service and opens a guest session.
  void LaunchWithGuestSession() {
    StartService(GuestScenario(kNoTable));
    network_ = true;
    Launch();
    Settings()->setStringForKey("LoginKey", "GUEST");
    g_mainApp->DoLoginMainApp();
    ASSERT_TRUE(RunUntil([&] { return hub()->GetJabberState() == buzz::XmppEngine::STATE_OPEN; }));
  }

  void Launch() {
    ASSERT_TRUE(controller_->applicationDidFinishLaunching());
    Frame();
  }

  // One frame without moving the clock: queued functions, scene switches.
  static void Frame() { vistrel::Director::getInstance()->mainLoop(); }
  void Advance(double seconds) { engine_.frames().advanceSeconds(seconds); }

  // Serves the main thread (one frame a millisecond, the clock still) until
  // |done| holds; false after |ms| of real time.
  bool RunUntil(const std::function<bool()>& done, int ms = 10000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // The running scene's main layer's type name, or "".
  static std::string Screen() {
    vistrel::Node* layer = RunningMainLayer();
    return layer ? layer->getTypeName() : "";
  }

  bool Journaled(const std::string& entry) const {
    return std::find(journal_.begin(), journal_.end(), entry) != journal_.end();
  }

  CJabber* hub() { return g_mainApp ? g_mainApp->getSessionHub() : nullptr; }

  std::vector<std::string> Requests(const std::string& ns) {
    std::vector<std::string> found;
    for (const std::string& s : service_.ClientStanzas()) {
      if (s.find(ns) != std::string::npos) found.push_back(s);
    }
    return found;
  }

  vistrel::testing::ScopedEngine engine_;
  buzz::testing_support::RecordingServices services_;
  fake_service::FakeServiceProcess service_;
  std::unique_ptr<AppController> controller_;
  std::vector<std::string> journal_;
  bool network_ = false;
  std::function<void(bool*)> listener_;
};

}  // namespace startup_test

#endif  // CLASSES_TESTS_STARTUP_FIXTURE_H_
