// Test support for the web layer: a device-bridge double, a fixture with a
// fresh engine, the loopback peer and verbose logging, and answer records.
#ifndef SHARED_SERVICES_TESTS_WEB_TEST_SUPPORT_H_
#define SHARED_SERVICES_TESTS_WEB_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/log/PlatformLog.h"
#include "platform/engine/testing/engine_test_support.h"
#include "talk/base/messagehandler.h"
#include "talk/base/thread.h"
#include "shared/services/o_request.h"
#include "shared/services/o_response.h"
#include "shared/services/web_device_bridge.h"
#include "tools/http_peer/http_peer.h"

namespace ravlen {
namespace testing {

// Stands in for the device bridge: reachability as set, and "$TOKEN$"
// filled with "SECRET".
class FakeDeviceBridge : public WebDeviceBridge {
 public:
  bool IsNetworkAvailable() override { return network; }
  void formatUrl(std::string& url) override;
  std::atomic<bool> network{true};
  int formatted = 0;
};

// Holds a message thread still: Hold() returns once the thread is inside a
// blocking message, so what is posted afterwards waits; Release() lets it go
// and returns once the thread is done with this object.
class ThreadHold : public talk_base::MessageHandler {
 public:
  ~ThreadHold() override;
  void Hold(talk_base::Thread* thread);
  void Release();
  void OnMessage(talk_base::Message* msg) override;

 private:
  talk_base::Thread* thread_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false;
  bool held_ = false;
};

// What one callback saw.
struct Seen {
  int id = -1;
  std::string tag;
  bool callerFlag = false;
  bool error = false;
  bool hasData = false;
  std::string data;
  std::string url;
  std::string localPath;
  int medium = 0;
  const ORequest* request = nullptr;
  bool onMain = false;
};

// A fresh engine (virtual clock, temporary writable directory), the peer,
// the bridge double and every log level on; tears the web layer down after.
class WebTest : public ::testing::Test {
 protected:
  WebTest();
  ~WebTest() override;

  // Runs the main-thread queue until |done| holds (real time, 20 s at most).
  bool Drain(const std::function<bool()>& done);
  // Runs the main-thread queue for a short real time, for things that must
  // not happen.
  void Settle();
  // A request whose callback records into seen_.
  ORequest* Request(const std::string& url, const std::string& tag = "", bool flag = false,
                    uint64_t ttl = ORequest::kDefaultTtl);
  std::function<void(OResponse*)> Recorder();
  // Every kept log line, "tag: text".
  std::vector<std::string> LogLines() const;
  bool Logged(const std::string& part) const;
  std::string ReadWritable(const std::string& name) const;
  void WriteWritable(const std::string& name, const std::string& bytes) const;
  bool WritableExists(const std::string& name) const;
  uint64_t Now() const;

  vistrel::testing::ScopedEngine engine_;
  http_peer::HttpPeer peer_;
  FakeDeviceBridge bridge_;
  std::vector<Seen> seen_;
  std::thread::id mainThread_;
};

}  // namespace testing
}  // namespace ravlen

#endif  // SHARED_SERVICES_TESTS_WEB_TEST_SUPPORT_H_
