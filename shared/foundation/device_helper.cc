// The bridge to the app's Java device helper.
#include "shared/foundation/device_helper.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/android/jni/JniHelper.h"
#include "platform/engine/application.h"
#include "platform/engine/director.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/settings_store.h"
#include "shared/foundation/config.h"
#include "shared/foundation/instance_once.h"
#include "shared/foundation/location_manager.h"
#include "shared/foundation/location_struct.h"
#include "shared/foundation/log.h"
#include "shared/foundation/session_hub_link.h"
#include "talk/base/urlencode.h"

namespace ravlen {
namespace {

constexpr const char* kUniqueIdentifierKey = "unique_identifier";
constexpr const char* kUniqueDeviceIdentifierKey = "unique_device_identifier";

bool startsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         DeviceHelper::equalsIgnoreCase(std::string(text.substr(0, prefix.size())),
                                        std::string(prefix));
}

bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The host (as requestedHost) and the lower-case scheme; both empty when refused.
std::pair<std::string, std::string> requestedHostAndScheme(const std::string& url) {
  // The host is read by the parser the transfer itself uses, so that the host judged is the
  // host connected to. Anything that parser reads another way than the plain text shows (user
  // information, a backslash or percent-encoding in the authority) is refused.
  if (!startsWithIgnoreCase(url, "https://") && !startsWithIgnoreCase(url, "http://")) return {};
  const size_t start = url.find("://") + 3;
  const size_t end = url.find_first_of("/?#", start);
  const std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
  if (authority.find_first_of("@\\%") != std::string::npos) return {};
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  // A blank in the path (a decoded outside link) is no reason to refuse; the host never has one.
  if (!parsed ||
      curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_ALLOW_SPACE) != CURLUE_OK) {
    return {};
  }
  auto part = [&parsed](CURLUPart which) {
    char* text = nullptr;
    std::string value;
    if (curl_url_get(parsed.get(), which, &text, 0) == CURLUE_OK && text) value = text;
    curl_free(text);
    return value;
  };
  std::string host = part(CURLUPART_HOST);
  // The host the parser read must be the very text before the port.
  if (host.empty() || authority.compare(0, host.size(), host) != 0) return {};
  if (authority.size() > host.size() && authority[host.size()] != ':') return {};
  for (char c : host) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '-' && c != '.') return {};
  }
  return {std::move(host), part(CURLUPART_SCHEME)};
}

}  // namespace

std::atomic<DeviceHelper*> DeviceHelper::instance_{nullptr};

DeviceHelper* DeviceHelper::getInstance() {
  return InstanceOnce(instance_, [] { return new DeviceHelper(); });
}

void DeviceHelper::destroyInstanceForTesting() { delete InstanceTake(instance_); }

DeviceHelper::DeviceHelper() {
  const bool reachable = isNetworkAvailableAndroidJNI();
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    reachable_ = reachable;
  }
  getAdvertisingIdJNI();
}

DeviceHelper::~DeviceHelper() = default;

void DeviceHelper::postToMain(std::function<void()> fn) {
  vistrel::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(fn));
}

std::string DeviceHelper::cached(std::string DeviceHelper::*field,
                                 const std::function<std::string()>& ask) {
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!(this->*field).empty()) return this->*field;
  }
  std::string answer = ask();
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if ((this->*field).empty()) this->*field = std::move(answer);
  return this->*field;
}

std::string DeviceHelper::getAndroidId() { return cached(&DeviceHelper::androidId_, getAndroidIdJNI); }
std::string DeviceHelper::getOperator() { return cached(&DeviceHelper::operator_, getOperatorJNI); }
std::string DeviceHelper::getDeviceModel() {
  return cached(&DeviceHelper::deviceModel_, getDeviceModelJNI);
}
std::string DeviceHelper::getDeviceOEM() {
  return cached(&DeviceHelper::deviceMaker_, getDeviceOEMJNI);
}
std::string DeviceHelper::getNetworkType() {
  return cached(&DeviceHelper::networkType_, getNetworkTypeJNI);
}

std::string DeviceHelper::getAdvertisingId() {
  bool known;
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    known = !advertisingId_.empty();
  }
  if (!known) getAdvertisingIdJNI();
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return advertisingId_;
}

DeviceHelper::HeldFacts DeviceHelper::heldFacts() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return HeldFacts{uniqueIdentifier_, androidId_,    advertisingId_,
                   deviceMaker_,      deviceModel_,  operator_};
}

void DeviceHelper::setAdvertisingId(std::string id) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  advertisingId_ = std::move(id);
}

std::string DeviceHelper::getAppName() { return getAppNameJNI(); }
std::string DeviceHelper::getAppVersion() {
  // A build without the Java side tells its own version.
  if (vistrel::JniHelper::getJavaVM() == nullptr) return config::AppVersion();
  return getAppVersionJNI();
}
std::string DeviceHelper::getDeviceOsVer() { return getDeviceOSVersionJNI(); }
std::string DeviceHelper::getInstallerStoreName() { return getInstallerStoreNameJNI(); }
std::string DeviceHelper::getAllowedPermissions() { return getAllowedPermissionsJNI(); }
std::string DeviceHelper::getCurrencyCode() { return getCurrencyCodeJNI(); }
std::string DeviceHelper::getCurrencySymbol() { return getCurrencySymbolJNI(); }
std::string DeviceHelper::getCountry() { return getCountryJNI(); }
std::string DeviceHelper::getInstalledApplications() { return getInstalledApplicationsJNI(); }
std::string DeviceHelper::getDeviceSizeType() { return getDeviceSizeTypeJNI(); }
bool DeviceHelper::IsNetworkAvailable() { return isNetworkAvailableAndroidJNI(); }
bool DeviceHelper::isAppOnForeground() { return isAppOnForegroundJNI(); }
std::string DeviceHelper::getNumberInFormat(long n) { return getNumberInFormatJNI(std::to_string(n)); }
std::string DeviceHelper::getNumberInShortFormat(long n) {
  return getNumberInShortJNI(std::to_string(n));
}
void DeviceHelper::copyStringToClipBoard(std::string text) { copyStringToClipBoardJNI(std::move(text)); }
void DeviceHelper::getLocation() { getLocationJNI(); }
std::map<std::string, std::string> DeviceHelper::getKeyValueFromUrl(std::string url) {
  return getKeyValueFromUrlJNI(std::move(url));
}

void DeviceHelper::saveAndGetImagePathInExternalStorage(std::string image, ResultCallback callback) {
  if (callback) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    imagePathCallbacks_.push_back(std::move(callback));
  }
  saveAndGetImagePathInExternalStorageJNI(std::move(image));
}

std::string DeviceHelper::localeLanguageName(int language) {
  static const char* const kNames[] = {
      "ENGLISH", "CHINESE", "FRENCH",     "ITALIAN", "GERMAN", "SPANISH",   "DUTCH",
      "RUSSIAN", "KOREAN",  "JAPANESE",   "HUNGARIAN", "PORTUGUESE", "ARABIC", "NORWEGIAN",
      "POLISH",  "TURKISH", "UKRAINIAN", "ROMANIAN", "BULGARIAN"};
  if (language < 0 || language >= static_cast<int>(std::size(kNames))) return "ENGLISH";
  return kNames[language];
}

std::string DeviceHelper::getLocaleLanguage() {
  vistrel::Application* app = vistrel::Application::getInstance();
  return localeLanguageName(app ? static_cast<int>(app->getCurrentLanguage()) : 0);
}

// Identifiers.

std::string DeviceHelper::getUniqueIdentifier(bool flag, ResultCallback callback) {
  std::string result;
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (callback) {
      deviceIdCallbacks_.clear();
      deviceIdCallbacks_.push_back(std::move(callback));
    }
    result = uniqueIdentifier_;
  }
  if (result.empty()) {
    vistrel::SettingsStore* store = vistrel::SettingsStore::getInstance();
    result = store->getStringForKey(kUniqueIdentifierKey, "");
    if (result.empty()) {
      result = getDeviceIdJNI(flag);
      store->setStringForKey(kUniqueIdentifierKey, result);
    }
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    uniqueIdentifier_ = result;
  }
  if (!result.empty()) onDeviceIdRcvd(true, result);
  return result;
}

std::string DeviceHelper::getDeviceId(bool flag, ResultCallback callback) {
  if (callback) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    deviceIdCallbacks_.clear();
    deviceIdCallbacks_.push_back(std::move(callback));
  }
  vistrel::SettingsStore* store = vistrel::SettingsStore::getInstance();
  std::string result = store->getStringForKey(kUniqueDeviceIdentifierKey, "");
  if (result.empty()) {
    result = getDeviceIdJNI(flag);
    store->setStringForKey(kUniqueDeviceIdentifierKey, result);
  }
  if (!result.empty()) onDeviceIdRcvd(true, result);
  return result;
}

std::string DeviceHelper::getSavedUniqueIdentifier() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return savedUniqueIdentifier_;
}

void DeviceHelper::onDeviceIdRcvd(bool success, std::string id) {
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    savedUniqueIdentifier_ = id;
  }
  postToMain([this, success, id = std::move(id)] { deliverDeviceId(success, id); });
}

void DeviceHelper::deliverDeviceId(bool success, const std::string& id) {
  std::vector<ResultCallback> waiting;
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    uniqueIdentifier_ = id;
    waiting.swap(deviceIdCallbacks_);
  }
  if (!id.empty()) vistrel::SettingsStore::getInstance()->setStringForKey(kUniqueIdentifierKey, id);
  for (ResultCallback& callback : waiting) callback(success, id);
}

// Reachability and the Java side's deliveries.

void DeviceHelper::SetNetworkChangeListener(NetworkListener listener) {
  if (!listener) return;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  networkListeners_.push_back(std::move(listener));
}

void DeviceHelper::OnNetworkReachabilityChange(bool isReachable) {
  Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, tag_, "DeviceHelper Callback isReachable : %d",
                               isReachable ? 1 : 0);
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  reachable_ = isReachable;
  // Posting under the lock keeps a listener registered meanwhile out of this report. Each
  // listener owns the flag it is handed.
  for (const NetworkListener& listener : networkListeners_) {
    postToMain([listener, isReachable] { listener(new bool(isReachable)); });
  }
}

void DeviceHelper::updateNetworkType() {
  std::string type = getNetworkTypeJNI();
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  networkType_ = std::move(type);
}

bool DeviceHelper::isReachable() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return reachable_;
}

void DeviceHelper::setIntentCallback(IntentCallback callback) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  intentCallback_ = std::move(callback);
}

void DeviceHelper::onMessageFromIntentRecieved(std::map<std::string, std::string> message) {
  postToMain([this, message = std::move(message)] {
    IntentCallback callback;
    {
      std::lock_guard<std::recursive_mutex> lock(mutex_);
      callback = intentCallback_;
    }
    if (callback) callback(message);
  });
}

void DeviceHelper::onExternalPathReceived(bool success, std::string path) {
  postToMain([this, success, path = std::move(path)] {
    std::vector<ResultCallback> waiting;
    {
      std::lock_guard<std::recursive_mutex> lock(mutex_);
      waiting.swap(imagePathCallbacks_);
    }
    for (ResultCallback& callback : waiting) callback(success, path);
  });
}

void DeviceHelper::updateLocation(bool success, std::string latitude, std::string longitude) {
  LocationStruct location;
  location.latitude = std::move(latitude);
  location.longitude = std::move(longitude);
  postToMain([success, where = std::move(location)] {
    LocationManager::getInstance()->updateLocation(success, where.latitude, where.longitude);
  });
}

// URL placeholders.

void DeviceHelper::replaceStringInPlace(std::string& text, const std::string& from,
                                        const std::string& to) {
  if (from.empty()) return;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
  }
}

bool DeviceHelper::equalsIgnoreCase(std::string a, std::string b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string DeviceHelper::requestedHost(const std::string& url) {
  return requestedHostAndScheme(url).first;
}

bool DeviceHelper::isHttpsUrl(const std::string& url) {
  const auto [host, scheme] = requestedHostAndScheme(url);
  return !host.empty() && scheme == "https";
}

bool DeviceHelper::isRavlenUrl(std::string url) {
  const std::string host = requestedHost(url);
  if (host.empty()) return false;
  for (const std::string& domain : config::TrustedDomains()) {
    if (equalsIgnoreCase(host, domain)) return true;
  }
  for (const std::string& suffix : config::TrustedDomainSuffixes()) {
    if (endsWith(host, suffix)) return true;
  }
  return false;
}

bool DeviceHelper::isFacebookUrl(std::string url) {
  const std::string host = requestedHost(url);
  if (host.empty()) return false;
  const std::string& domain = config::FacebookDomain();
  return equalsIgnoreCase(host, domain) || endsWith(host, "." + domain);
}

std::string DeviceHelper::getUserID() {
  SessionHubLink* hub = SessionHubLink::installed();
  return hub && hub->exists() ? hub->GetMyJidNode() : std::string();
}

std::string DeviceHelper::getToken() {
  SessionHubLink* hub = SessionHubLink::installed();
  return hub && hub->exists() ? hub->GetSettingsPassword() : std::string();
}

void DeviceHelper::formatUrl(std::string& url) {
  if (url.empty()) return;
  if (!isRavlenUrl(url) && !isFacebookUrl(url)) return;
  // The device identifiers and the password never travel in the clear.
  const bool secure = isHttpsUrl(url);
  auto secret = [secure](const std::function<std::string()>& value) {
    return secure ? talk_base::UrlEncodeString(value()) : std::string();
  };
  auto plain = [](const std::string& value) { return talk_base::UrlEncodeString(value); };
  const std::pair<const char*, std::string> values[] = {
      {"$appName$", plain(getAppName())},
      {"$DEVID$", secret([this] { return getSavedUniqueIdentifier(); })},
      {"$FBID$", plain(getUserID())},
      {"$FBTOKEN$", secret([this] { return getToken(); })},
      {"$operator$", plain(getOperator())},
      {"$appVersion$", plain(getAppVersion())},
      {"$osVersion$", plain(getDeviceOsVer())},
      {"$deviceOem$", plain(getDeviceOEM())},
      {"$networkType$", plain(getNetworkType())},
      {"$advertisingId$", secret([this] { return getAdvertisingId(); })},
      {"$deviceId2$", secret([this] { return getAndroidId(); })},
      {"$deviceModel$", plain(getDeviceModel())},
      {"$source$", plain(getAppSource())},
      {"$latitude$", "0.0"},
      {"$longitude$", "0.0"},
  };
  for (const auto& [placeholder, value] : values) replaceStringInPlace(url, placeholder, value);
}

}  // namespace ravlen
