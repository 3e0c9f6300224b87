// The user protocol (plugin type 5) and its action listener.
#pragma once

#include <atomic>
#include <string>

#include "platform/android/plugin/PluginProtocol.h"

namespace vistrel::plugin {

class ProtocolUser;

// Result codes pass through from Java unchanged; plugins may report codes of their own, which
// the fixed underlying type keeps valid.
enum UserActionResultCode : int { kLoginSucceed = 0, kLoginFailed, kLogoutSucceed };

// Receives a user plugin's results on the Java thread that reports them.
class UserActionListener {
 public:
  virtual void onActionResult(ProtocolUser* pPlugin, UserActionResultCode code, const char* msg) = 0;

 protected:
  ~UserActionListener() = default;
};

class ProtocolUser : public PluginProtocol {
 public:
  void login();
  void logout();
  bool isLoggedIn();
  std::string getSessionID();
  std::string getAccessToken();

  void setActionListener(UserActionListener* listener) { listener_ = listener; }
  UserActionListener* getActionListener() const { return listener_; }

  // Called by the result entry; hands the result to the listener when one is set.
  void onActionResult(UserActionResultCode code, const char* msg);

 private:
  std::atomic<UserActionListener*> listener_{nullptr};
};

}  // namespace vistrel::plugin
