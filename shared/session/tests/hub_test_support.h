// Test support for the session hub: recorded services and signals, and a fixture on the scripted service.
#ifndef SHARED_SESSION_TESTS_HUB_TEST_SUPPORT_H_
#define SHARED_SESSION_TESTS_HUB_TEST_SUPPORT_H_

#include <gtest/gtest.h>
#include <dirent.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/log/PlatformLog.h"
#include "platform/engine/director.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/session/cjabber.h"
#include "shared/session/session_services.h"
#include "talk/base/sigslot.h"
#include "tools/fake_service/cpp/fake_service_process.h"
#include "xmpp/serveraddresscache.h"
#include "xmpp/xmppclientsettings.h"

namespace buzz {
namespace testing_support {

// Records every call of the hub into the services, with the thread it came from.
class RecordingServices : public SessionServices {
 public:
  RecordingServices() { Install(this); }
  ~RecordingServices() override { Install(nullptr); }

  void InitializeAnalytics() override { Note("analytics-init"); }
  void NotifyInstall() override { Note("notify-install"); }
  void NotifyLogin() override { Note("notify-login"); }
  void SetSessionStartTime() override { Note("session-start"); }
  void StopAnalytics() override { Note("analytics-stop"); }
  void OnPushTokenReceived(const std::string& token) override { Note("push-token " + token); }
  void LoadPurchases(const std::string& key) override { Note("iap-load " + key); }
  void AddPurchaseListener() override { Note("iap-add"); }
  void RemovePurchaseListener() override { Note("iap-remove"); }
  void DestructPurchases() override { Note("iap-destruct"); }
  std::string GetAppName() override { return "Fenn"; }
  std::string GetAndroidId() override { return "android-7"; }
  void SetNetworkChangeListener(std::function<void(bool*)> listener) override {
    Note("network-listener");
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = std::move(listener);
  }

  std::vector<std::string> calls() {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }
  int Count(const std::string& call) {
    int n = 0;
    for (const std::string& c : calls()) n += c == call;
    return n;
  }
  std::function<void(bool*)> listener() {
    std::lock_guard<std::mutex> lock(mutex_);
    return listener_;
  }

 private:
  void Note(const std::string& call) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(call);
  }

  std::mutex mutex_;
  std::vector<std::string> calls_;
  std::function<void(bool*)> listener_;
};

// Records the hub's signals as texts, in arrival order, with whether each
// came on the main thread.
class HubRecorder : public sigslot::has_slots<> {
 public:
  void Attach(CJabber* hub) {
    hub_ = hub;
    main_ = std::this_thread::get_id();
    hub->SignalStateChange.connect(this, &HubRecorder::OnStateChange);
    hub->SignalLoggedIn.connect(this, &HubRecorder::OnLoggedIn);
    hub->SignalLoggedOut.connect(this, &HubRecorder::OnLoggedOut);
    hub->SignalServerCacheEmpty.connect(this, &HubRecorder::OnCacheEmpty);
    hub->SignalInitListeners.connect(this, &HubRecorder::OnInitListeners);
    hub->SignalTaskTimedOut.connect(this, &HubRecorder::OnTaskTimedOut);
    hub->SignalPushTokenSuccess.connect(this, &HubRecorder::OnPushTokenSuccess);
    hub->SignalPushTokenError.connect(this, &HubRecorder::OnPushTokenError);
  }

  std::vector<std::string> events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
  }
  int Count(const std::string& prefix) {
    int n = 0;
    for (const std::string& e : events()) n += e.rfind(prefix, 0) == 0;
    return n;
  }
  // The last logged-out event ("out E S F TEXT"), or "".
  std::string LastLogout() {
    std::string last;
    for (const std::string& e : events()) {
      if (e.rfind("out ", 0) == 0) last = e;
    }
    return last;
  }
  bool off_main() const { return off_main_.load(); }
  bool init_listeners_on_main() const { return init_listeners_on_main_.load(); }

 private:
  void Note(const std::string& event, bool expect_main = true) {
    if (expect_main && std::this_thread::get_id() != main_) off_main_ = true;
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(event);
  }
  void OnStateChange() { Note("state"); }
  void OnLoggedIn() { Note("in " + hub_->GetMyJid().Str()); }
  void OnLoggedOut(const int& error, const int& subcode, const bool& flag, const std::string text) {
    Note("out " + std::to_string(error) + " " + std::to_string(subcode) + " " +
         (flag ? "true" : "false") + " '" + text + "'");
  }
  void OnCacheEmpty() { Note("cache-empty"); }
  void OnInitListeners() {
    if (std::this_thread::get_id() == main_) init_listeners_on_main_ = true;
    Note("init-listeners", false);
  }
  void OnTaskTimedOut(std::string name) { Note("timed-out " + name); }
  void OnPushTokenSuccess() { Note("push-ok"); }
  void OnPushTokenError() { Note("push-error"); }

  CJabber* hub_ = nullptr;
  std::thread::id main_;
  std::atomic<bool> off_main_{false};
  std::atomic<bool> init_listeners_on_main_{false};
  std::mutex mutex_;
  std::vector<std::string> events_;
};

// The number of threads and open descriptors of this process.
inline int CountEntries(const char* dir) {
  int n = 0;
  if (DIR* d = opendir(dir)) {
    while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
    closedir(d);
  }
  return n;
}
inline int ThreadCount() { return CountEntries("/proc/self/task"); }
inline int OpenFdCount() { return CountEntries("/proc/self/fd"); }

// Real-time bound of the waits below: long enough for a loaded machine and
// a sanitizer build, so that it only ends a hang.
constexpr int kHangGuardMs = 60000;

// The thread count once it is |expected|, or the last one read. A joined
// thread can stay listed in /proc for a moment after the join returns.
inline int WaitThreadCount(int expected) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangGuardMs);
  int count = ThreadCount();
  while (count != expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    count = ThreadCount();
  }
  return count;
}

// An engine on the virtual clock, recorded services, and a hub whose
// settings point at the scripted service.
class HubTest : public testing::Test {
 protected:
  HubTest() { talk_base::ServerAddressCache::clearCache(); }
  ~HubTest() override {
    CJabber::destruct();
    talk_base::ServerAddressCache::clearCache();
  }

  // In the engine's own directory: test programs run side by side.
  std::string WriteScenario(const std::string& name, const std::string& json) {
    std::string path = engine_.writablePath() + name + ".json";
    std::ofstream(path) << json;
    return path;
  }

  // Starts the service and a hub on settings that point at it (host name |host|).
  void StartHub(const std::string& scenario, const std::string& host = "127.0.0.1") {
    StartHub(fake_service::Options{scenario}, host);
  }
  void StartHub(const fake_service::Options& options, const std::string& host) {
    ASSERT_TRUE(service_.Start(options)) << service_.error();
    StartHubOnPort(service_.port(), host);
  }

  void StartHubOnPort(int port, const std::string& host = "127.0.0.1") {
    auto* settings = new XmppClientSettings();
    settings->set_server(talk_base::SocketAddress(host, port));
    settings->set_resource("Tarsu");
    settings->set_host("game.test");
    settings->set_use_tls(false);
    settings->set_allow_plain(true);
    settings->set_game_server("tarsu.game.test");
    settings->set_version("1.0");
    settings->set_platform("android");
    settings->set_iap_app_key("iap-key");
    CJabber::init(settings);
    hub_ = CJabber::getInstance();
    recorder_.Attach(hub_);
  }

  // Runs the main thread's queue until |done| holds; false after |ms| of real time.
  bool RunMainUntil(const std::function<bool()>& done, int ms = kHangGuardMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    vistrel::Scheduler* scheduler = vistrel::Director::getInstance()->getScheduler();
    while (true) {
      scheduler->runFunctionsToPerform();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Runs the main thread's queue for |ms| of real time.
  void RunMainFor(int ms) {
    RunMainUntil([] { return false; }, ms);
  }

  // Advances the virtual clock in steps of |step| ms, so that each due item
  // runs at its own time: after each step the XMPP thread has handled what
  // was due (while a session is open) and the main thread what it posted.
  void Advance(int ms, int step = 500) {
    for (int done = 0; done < ms; done += step) {
      engine_.clock().AdvanceTimeMillis(std::min(step, ms - done));
      if (!SettleXmppThread()) RunMainFor(5);
    }
  }

  // Waits until the session's XMPP thread has handled every item due by the
  // current time, then serves the main thread. False when no session is
  // open (nothing then runs queued closures).
  bool SettleXmppThread() {
    if (hub_ == nullptr || !hub_->IsLoggedIn()) return false;
    auto settled = std::make_shared<std::atomic<bool>>(false);
    CJabber* hub = hub_;
    // The thread moves the items due by now behind the first closure when it
    // takes it; the second, queued then, runs after them.
    hub->StartNotifierTask([hub, settled] {
      hub->StartNotifierTask([settled] { *settled = true; });
    });
    // A session that ends meanwhile drops the closures.
    const bool ok = RunMainUntil([&] { return settled->load() || !hub->IsLoggedIn(); });
    vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
    return ok;
  }

  bool WaitLoggedIn() {
    return RunMainUntil([&] { return recorder_.Count("in ") > 0 || recorder_.Count("out ") > 0; });
  }
  bool WaitLoggedOut(int n = 1) {
    return RunMainUntil([&] { return recorder_.Count("out ") >= n; });
  }

  vistrel::testing::ScopedEngine engine_;
  RecordingServices services_;
  fake_service::FakeServiceProcess service_;
  HubRecorder recorder_;
  CJabber* hub_ = nullptr;
};

}  // namespace testing_support
}  // namespace buzz

#endif  // SHARED_SESSION_TESTS_HUB_TEST_SUPPORT_H_
