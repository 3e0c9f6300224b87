// Test support for the web layer.
#include "shared/services/tests/web_test_support.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/android/log/PlatformLog.h"
#include "platform/engine/director.h"
#include "platform/engine/http_client.h"
#include "shared/foundation/log.h"
#include "shared/services/cache_files.h"
#include "shared/services/o_http_client.h"
#include "shared/services/web_manager.h"

namespace ravlen {
namespace testing {

// `formatted` counts calls, not replacements: "a$TOKEN$b$TOKEN$" becomes "aSECRETbSECRET" and adds
// one.
void FakeDeviceBridge::formatUrl(std::string& url) {
  ++formatted;
  // The search restarts at the front after each replacement and ends because the inserted text
  // holds no placeholder; 7 is the length of "$TOKEN$".
  for (size_t at = url.find("$TOKEN$"); at != std::string::npos; at = url.find("$TOKEN$")) {
    url.replace(at, 7, "SECRET");
  }
}

// Releasing here keeps the held thread from waiting on a mutex and a condition that are about to
// be destroyed.
ThreadHold::~ThreadHold() { Release(); }

void ThreadHold::Hold(talk_base::Thread* thread) {
  thread_ = thread;
  {
    // Both flags are set before Post: the thread may run the message at once, and a later reset
    // would wipe its entered_ = true and leave the wait below stuck.
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = true;
    entered_ = false;
  }
  thread_->Post(this, 1);
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return entered_; });
}

void ThreadHold::Release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A second Release, or one without a Hold, ends here; without a Hold thread_ is still null and
    // must not be used.
    if (!held_) return;
    held_ = false;
  }
  changed_.notify_all();
  // A send is handled after the blocking message: when it returns, the
  // thread no longer uses this object.
  thread_->Send(this, 2);
}

void ThreadHold::OnMessage(talk_base::Message* msg) {
  // Message 2 carries no work; only the return of its Send matters to Release.
  if (msg->message_id != 1) return;
  std::unique_lock<std::mutex> lock(mutex_);
  entered_ = true;
  changed_.notify_all();
  changed_.wait(lock, [&] { return !held_; });
}

WebTest::WebTest() : mainThread_(std::this_thread::get_id()) {
  EXPECT_TRUE(peer_.Start());
  WebDeviceBridge::install(&bridge_);
  Log::getInstance()->setLogMask(0xFF);
  fenn::android::PlatformLog::setEcho(false);
  fenn::android::PlatformLog::clear();
}

WebTest::~WebTest() {
  // The queue thread first, then the engine's client, then the manager.
  OHttpClient::destroyInstance();
  vistrel::network::HttpClient::destroyInstance();
  WebManager::destroyInstance();
  // Uninstalled only after the managers are gone, because the installed pointer refers to a member
  // of this fixture.
  WebDeviceBridge::install(nullptr);
  Log::getInstance()->setLogMask(Log::LOG_LEVEL_ERROR);
  fenn::android::PlatformLog::setEcho(true);
  peer_.Stop();
}

bool WebTest::Drain(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    // Queued functions run before the check, so done() sees their effects. The deadline uses the
    // steady clock because the engine's clock is virtual.
    vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// There is no early exit: the full 100 ms pass, so that a late, unwanted callback has time to show
// up in the records.
void WebTest::Settle() {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  while (std::chrono::steady_clock::now() < until) {
    vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Fields are copied because the response and its request do not outlive the delivery.
// Seen::request is kept for comparing addresses, not for dereferencing.
std::function<void(OResponse*)> WebTest::Recorder() {
  return [this](OResponse* response) {
    Seen s;
    s.id = response->id;
    s.tag = response->tag;
    s.callerFlag = response->callerFlag;
    s.error = response->error;
    s.hasData = response->data != nullptr;
    if (response->data) s.data.assign(response->data->begin(), response->data->end());
    s.url = response->url;
    s.localPath = response->localPath;
    s.medium = response->medium;
    s.request = response->request;
    s.onMain = std::this_thread::get_id() == mainThread_;
    seen_.push_back(s);
  };
}

ORequest* WebTest::Request(const std::string& url, const std::string& tag, bool flag,
                           uint64_t ttl) {
  return new ORequest(url, Recorder(), tag, flag, ttl, false);
}

std::vector<std::string> WebTest::LogLines() const {
  std::vector<std::string> lines;
  for (const auto& entry : fenn::android::PlatformLog::entries()) {
    lines.push_back(entry.tag + ": " + entry.text);
  }
  return lines;
}

bool WebTest::Logged(const std::string& part) const {
  for (const std::string& line : LogLines()) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// A missing file reads as "", just like an empty one; WritableExists tells them apart.
std::string WebTest::ReadWritable(const std::string& name) const {
  std::ifstream in(engine_.writablePath() + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WebTest::WriteWritable(const std::string& name, const std::string& bytes) const {
  std::ofstream out(engine_.writablePath() + name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool WebTest::WritableExists(const std::string& name) const {
  return std::filesystem::exists(engine_.writablePath() + name);
}

uint64_t WebTest::Now() const { return CacheFiles::now(); }

}  // namespace testing
}  // namespace ravlen
