// Test doubles of the session hub and analytics links: what they were asked, on which thread.
#ifndef SHARED_FOUNDATION_TESTS_LINK_DOUBLES_H_
#define SHARED_FOUNDATION_TESTS_LINK_DOUBLES_H_

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/director.h"
#include "platform/engine/scheduler.h"
#include "shared/foundation/analytics_link.h"
#include "shared/foundation/session_hub_link.h"

namespace ravlen::testing {

// A hub that exists (or not), with a JID node and a password; it records every token.
class FakeHub : public SessionHubLink {
 public:
  struct Token {
    std::string token;
    std::thread::id thread;
  };

  bool exists() override { return exists_; }
  void SetPushToken(const std::string& token) override {
    std::lock_guard<std::mutex> lock(mutex_);
    tokens_.push_back({token, std::this_thread::get_id()});
  }
  std::string GetMyJidNode() override { return node_; }
  std::string GetSettingsPassword() override { return password_; }

  std::vector<Token> tokens() {
    std::lock_guard<std::mutex> lock(mutex_);
    return tokens_;
  }
  std::vector<std::string> tokenTexts() {
    std::vector<std::string> texts;
    for (const Token& t : tokens()) texts.push_back(t.token);
    return texts;
  }

  bool exists_ = true;
  std::string node_;
  std::string password_;

 private:
  std::mutex mutex_;
  std::vector<Token> tokens_;
};

class FakeAnalytics : public AnalyticsLink {
 public:
  struct Notice {
    RequestType type;
    std::string text;
    std::thread::id thread;
  };
  void notifyServer(RequestType type, const std::string& text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    notices_.push_back({type, text, std::this_thread::get_id()});
  }
  std::vector<Notice> notices() {
    std::lock_guard<std::mutex> lock(mutex_);
    return notices_;
  }

 private:
  std::mutex mutex_;
  std::vector<Notice> notices_;
};

// Installs a link for one scope.
template <typename Link>
class ScopedLink {
 public:
  explicit ScopedLink(Link* link) { Link::install(link); }
  ~ScopedLink() { Link::install(nullptr); }
  ScopedLink(const ScopedLink&) = delete;
  ScopedLink& operator=(const ScopedLink&) = delete;
};

// Runs what waits on the engine's main-thread queue, as the next frame would.
inline size_t RunMainQueue() {
  return vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
}

}  // namespace ravlen::testing

#endif  // SHARED_FOUNDATION_TESTS_LINK_DOUBLES_H_
