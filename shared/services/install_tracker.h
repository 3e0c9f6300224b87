// Install and login attribution: the Java notifier's reports and the signed native request.
#ifndef SHARED_SERVICES_INSTALL_TRACKER_H_
#define SHARED_SERVICES_INSTALL_TRACKER_H_

#include <string>

#include "shared/foundation/analytics_link.h"

namespace vistrel::network {
class HttpClient;
class HttpResponse;
}  // namespace vistrel::network

namespace ravlen {

// One per process; main thread only (the router moves Java-thread notices there). The login
// token never leaves through attribution: the Java notifier and the native query carry an
// empty token wherever the login token would go.
class InstallTracker {
 public:
  using RequestType = AnalyticsLink::RequestType;
  static constexpr const char* kNotifierClass =
      "com/ravlen/installreferernotifier/InstallReferrerNotifier";

  static InstallTracker* getInstance();
  // Tests only: the next getInstance makes a fresh tracker.
  static void destroyInstanceForTesting();

  InstallTracker(const InstallTracker&) = delete;
  InstallTracker& operator=(const InstallTracker&) = delete;

  // An install (unless already notified) or a login notice.
  void notify_server(RequestType type, std::string referral);
  // The Java notifier's install report; nothing when it is missing.
  void notify_install(RequestType type);
  // Keeps a non-empty referral; online and logged in, reports the login and clears it.
  void notify_login(RequestType type, std::string referral);
  // Empty for an empty id; else the MD5 of the prefix word, the id and the suffix word.
  std::string generate_guest_token(std::string id);
  // The native request's query, signed.
  std::string getAllParams(RequestType type, bool withTokens);
  // The endpoint, "?" and the query.
  std::string build_request(RequestType type);
  // Sends build_request of the kept request type through the engine's HTTP client.
  void build_http_request();
  // Keeps the position and sends the native request.
  void location_callback(std::string latitude, std::string longitude);

  void onInstallNotified();
  void set_install_notified(bool notified);
  bool is_install_notified();
  void resetReferral() { referral_.clear(); }
  void onLoginNotified() { referral_.clear(); }
  void onInstallNotifyFailure() { referral_.clear(); }
  void onLoginNotifyFailure() { referral_.clear(); }
  std::string getUserIds();
  void saveUserId(std::string, std::string) {}

  const std::string& referral() const { return referral_; }
  // The type build_http_request sends (install until set).
  void setRequestType(RequestType type) { requestType_ = type; }

 private:
  InstallTracker() = default;

  void onInstallAnswer(vistrel::network::HttpResponse* response);
  void onLoginAnswer(vistrel::network::HttpResponse* response);

  static InstallTracker* instance_;

  const std::string installFlagKey_ = "install_notified";
  std::string latitude_;
  std::string longitude_;
  const std::string userIdsKey_ = "userIds";
  std::string referral_;
  RequestType requestType_ = AnalyticsLink::kInstall;
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_INSTALL_TRACKER_H_
