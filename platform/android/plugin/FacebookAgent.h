// The plugin layer's Facebook agent: login, session facts, Graph requests and purchase logging,
// through the Java side; completions arrive on the Java thread that reports them.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace vistrel::plugin {

class FacebookAgent {
 public:
  enum class HttpMethod { Get = 0, Post = 1, Delete = 2 };
  using FBInfo = std::map<std::string, std::string>;
  // A completion: the result number and the message (a response body for Graph requests).
  using FBCallback = std::function<void(int ret, const std::string& msg)>;

  static FacebookAgent* getInstance();
  static void destroyInstance();

  // Each call with a completion keeps it until its one answer arrives.
  void login(const FBCallback& callback);
  void login(const std::string& permissions, const FBCallback& callback);
  void logout();
  bool isLoggedIn();
  std::string getAccessToken();
  std::string getUserID();
  void api(const std::string& path, HttpMethod method, const FBInfo& params,
           const FBCallback& callback);
  void logPurchase(float amount, const std::string& currency);

  // Called by the completion entry: runs and forgets the completion with that id.
  void onRequestCallback(int callbackId, int ret, const std::string& msg);
  // Completions still waiting for their answer.
  size_t pendingCallbacks() const;

  FacebookAgent(const FacebookAgent&) = delete;
  FacebookAgent& operator=(const FacebookAgent&) = delete;

 private:
  FacebookAgent() = default;
  int keep(const FBCallback& callback);

  mutable std::mutex mutex_;
  std::map<int, FBCallback> callbacks_;
  int nextId_ = 1;
};

}  // namespace vistrel::plugin
