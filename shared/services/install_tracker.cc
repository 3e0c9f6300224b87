// Install and login attribution.
#include "shared/services/install_tracker.h"

#include <memory>

#include "platform/android/jni/JniHelper.h"
#include "platform/engine/http_client.h"
#include "platform/engine/http_request.h"
#include "platform/engine/http_response.h"
#include "platform/engine/settings_store.h"
#include "shared/foundation/config.h"
#include "shared/foundation/device_helper.h"
#include "shared/foundation/log.h"
#include "shared/foundation/md5.h"
#include "shared/foundation/shared_preference.h"
#include "shared/services/endpoints.h"
#include "shared/session/cjabber.h"
#include "talk/base/urlencode.h"

namespace ravlen {
namespace {

constexpr const char* kTag = "InstallTracking";
constexpr const char* kSource = "PlayStore";
constexpr const char* kVersion = "2.0";
constexpr const char* kPlatform = "android";

// The hub's login state and type; nobody is logged in before the hub exists.
bool loggedIn() { return CJabber::isJabberInitialised() && CJabber::getInstance()->IsLoggedIn(); }
int loginType() { return CJabber::isJabberInitialised() ? CJabber::getInstance()->getLoginType() : 0; }
std::string loginTypeValue() {
  return CJabber::isJabberInitialised() ? CJabber::getInstance()->getLoginTypeValue() : "none";
}

std::string param(const char* name, const std::string& value) {
  return name + talk_base::UrlEncodeString(value);
}

}  // namespace

InstallTracker* InstallTracker::instance_ = nullptr;

InstallTracker* InstallTracker::getInstance() {
  if (!instance_) instance_ = new InstallTracker();
  return instance_;
}

void InstallTracker::destroyInstanceForTesting() {
  delete instance_;
  instance_ = nullptr;
}

void InstallTracker::notify_server(RequestType type, std::string referral) {
  if (type == AnalyticsLink::kInstall) {
    if (!is_install_notified()) notify_install(type);
  } else {
    notify_login(type, std::move(referral));
  }
}

void InstallTracker::notify_install(RequestType) {
  vistrel::JniHelper::callStaticVoidMethod(
      kNotifierClass, "notifyInstall",
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", std::string(kSource),
      std::string(), std::string(kVersion));
}

void InstallTracker::notify_login(RequestType, std::string referral) {
  if (!referral.empty()) referral_ = std::move(referral);
  if (!DeviceHelper::getInstance()->IsNetworkAvailable() || !loggedIn()) return;
  const std::string user = DeviceHelper::getInstance()->getUserID();
  // The login token (for Facebook the access token) is a credential: attribution gets none.
  const std::string token;
  vistrel::JniHelper::callStaticVoidMethod(
      kNotifierClass, "notifyLogin",
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
      "Ljava/lang/String;Ljava/lang/String;)V",
      std::string(kSource), user, token, loginTypeValue(), std::string(), std::string(kVersion),
      referral_);
  referral_.clear();
}

std::string InstallTracker::generate_guest_token(std::string id) {
  if (id.empty()) return "";
  return md5(config::GuestTokenPrefix() + id + config::GuestTokenSuffix());
}

std::string InstallTracker::getAllParams(RequestType type, bool withTokens) {
  DeviceHelper* device = DeviceHelper::getInstance();
  const bool login = type != AnalyticsLink::kInstall;
  const std::string user = login ? device->getUserID() : std::string();
  const std::string androidId = device->getAndroidId();

  std::string query = param("deviceId=", device->getNormalizedDeviceId());
  query += param("&dev_id_2=", androidId);
  query += param("&dev_id_type=", device->getDeviceIdType());
  query += "&allPermissions=";
  query += param("&referral=", referral_);
  query += param("&app=", device->getAppName());
  query += param("&user=", user);
  // The token pair keeps its place; only a guest token, which the service derives itself,
  // is ever filled in. The login token never goes into the query.
  std::string token;
  const int kind = loginType();
  if (login && withTokens && (kind == 0 || kind == 1)) {
    token = generate_guest_token(user);
    query += "&fbToken=&guestToken=" + talk_base::UrlEncodeString(token);
  } else {
    query += "&fbToken=&guestToken=";
  }
  query += param("&operator=", device->getOperator());
  query += param("&token=", token);
  query += param("&token_type=", loginTypeValue());
  query += param("&platform=", kPlatform);
  query += param("&source=", device->getAppSource());
  query += param("&version=", device->getAppVersion());
  query += param("&device_model=", device->getDeviceModel());
  query += param("&device_oem=", device->getDeviceOEM());
  query += param("&device_osver=", device->getDeviceOsVer());
  query += param("&ntype=", device->getNetworkType());
  query += param("&advid=", device->getAdvertisingId());
  if (!latitude_.empty() && !longitude_.empty()) {
    query += param("&lat=", latitude_) + param("&long=", longitude_);
  } else {
    query += "&lat=0.0&long=0.0";
  }
  query += "&user_ids=";
  query += "&installed_apps=";
  query += param("&it_version=", kVersion);
  query += "&sig=" + md5(query + androidId);
  return query;
}

std::string InstallTracker::build_request(RequestType type) {
  return endpoints::AttributionUrl() + "?" + getAllParams(type, true);
}

void InstallTracker::build_http_request() {
  auto request = std::make_shared<vistrel::network::HttpRequest>();
  request->setRequestType(vistrel::network::HttpRequest::Type::GET);
  request->setUrl(build_request(requestType_));
  const bool install = requestType_ == AnalyticsLink::kInstall;
  request->setResponseCallback(
      [install](vistrel::network::HttpClient*, vistrel::network::HttpResponse* response) {
        // The tracker lives for the process; a test may have replaced it meanwhile.
        InstallTracker* tracker = InstallTracker::getInstance();
        if (install) {
          tracker->onInstallAnswer(response);
        } else {
          tracker->onLoginAnswer(response);
        }
      });
  vistrel::network::HttpClient::getInstance()->send(request);
}

void InstallTracker::onInstallAnswer(vistrel::network::HttpResponse* response) {
  Log* log = Log::getInstance();
  if (!response || response->getResponseCode() == 0) {
    referral_.clear();
    log->writeLog(Log::LOG_LEVEL_ERROR, kTag, "Server install notification: Response NULL");
    return;
  }
  if (response->isSucceed()) {
    onInstallNotified();
  } else {
    onInstallNotifyFailure();
  }
  log->writeLog(Log::LOG_LEVEL_TRACE, kTag, "Server install notified : %ld",
                static_cast<long>(response->getResponseCode()));
}

void InstallTracker::onLoginAnswer(vistrel::network::HttpResponse* response) {
  referral_.clear();
  if (response && response->getResponseCode() != 0) {
    Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, kTag, "Login notified with status : %ld",
                                 static_cast<long>(response->getResponseCode()));
  }
}

void InstallTracker::location_callback(std::string latitude, std::string longitude) {
  latitude_ = std::move(latitude);
  longitude_ = std::move(longitude);
  build_http_request();
}

void InstallTracker::onInstallNotified() {
  set_install_notified(true);
  referral_.clear();
}

void InstallTracker::set_install_notified(bool notified) {
  vistrel::SettingsStore::getInstance()->setBoolForKey(installFlagKey_, notified);
}

bool InstallTracker::is_install_notified() {
  return vistrel::SettingsStore::getInstance()->getBoolForKey(installFlagKey_, false);
}

std::string InstallTracker::getUserIds() {
  return SharedPreference::getInstance()->getStringForKey(userIdsKey_.c_str(), "globalPref");
}

}  // namespace ravlen
