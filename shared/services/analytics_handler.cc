// The analytics router.
#include "shared/services/analytics_handler.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>

#include "platform/engine/http_client.h"
#include "platform/engine/http_request.h"
#include "platform/engine/settings_store.h"
#include "shared/foundation/json_library.h"
#include "shared/foundation/config.h"
#include "shared/foundation/device_helper.h"
#include "shared/foundation/ini_reader.h"
#include "shared/foundation/location_manager.h"
#include "shared/foundation/log.h"
#include "shared/services/analytics_constants.h"
#include "shared/services/apps_flyer_handler.h"
#include "shared/services/endpoints.h"
#include "shared/services/facebook_handler.h"
#include "shared/services/flurry_handler.h"
#include "shared/services/install_tracker.h"
#include "shared/services/main_thread.h"
#include "shared/services/o_request.h"
#include "shared/services/o_response.h"
#include "shared/services/web_manager.h"
#include "shared/session/cjabber.h"
#include "shared/tasks/analyticsparametertask.h"
#include "talk/base/timeutils.h"
#include "talk/base/urlencode.h"

namespace ravlen {

const char* const PLATFORM = "android";

namespace {

using namespace analytics;

// Where a pushed ini file may come from: https on a trusted host.
bool isTrustedIniUrl(const std::string& url) {
  return DeviceHelper::isHttpsUrl(url) && DeviceHelper::getInstance()->isRavlenUrl(url);
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// N when |name| is |prefix| (any case) and then N in plain decimal (no sign, no leading zero,
// at most 18 digits); else 0.
long long pairIndex(const std::string& name, const std::string& prefix) {
  const std::string lowered = lower(prefix);
  if (name.size() <= lowered.size() || name.compare(0, lowered.size(), lowered) != 0) return 0;
  const std::string digits = name.substr(lowered.size());
  if (digits.size() > 18 || digits[0] == '0') return 0;
  long long index = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    index = index * 10 + (c - '0');
  }
  return index;
}

}  // namespace

AnalyticsHandler* AnalyticsHandler::instance_ = nullptr;

AnalyticsHandler* AnalyticsHandler::getInstance() {
  if (!instance_) instance_ = new AnalyticsHandler();
  return instance_;
}

void AnalyticsHandler::destroyInstanceForTesting() {
  delete instance_;
  instance_ = nullptr;
}

AnalyticsHandler::AnalyticsHandler() {
  if (CJabber::isJabberInitialised()) {
    CJabber::getInstance()->SignalInitListeners.connect(this, &AnalyticsHandler::onInitListeners);
  } else {
    Log::getInstance()->writeLog(Log::LOG_LEVEL_ERROR, tag_, "no session hub to listen to");
  }
  AnalyticsLink::install(this);
  readIni();
}

AnalyticsHandler::~AnalyticsHandler() {
  if (AnalyticsLink::installed() == this) AnalyticsLink::install(nullptr);
}

void AnalyticsHandler::initialize() {
  initializeFlurry();
  initializeAppsflyer();
  initializeRavlenAnalytics();
}

void AnalyticsHandler::readIni() {
  WebManager* web = WebManager::getInstance();
  std::string keysPath = web->getCompleteFileName(kKeysIni, "");
  std::string eventsPath = web->getCompleteFileName(kEventsIni, "");
  if (keysPath.empty()) keysPath = kKeysIni;
  if (eventsPath.empty()) eventsPath = kEventsIni;
  Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, tag_,
                               "keysFileName is %s and eventsFileName is %s", keysPath.c_str(),
                               eventsPath.c_str());
  keysReader_ = std::make_unique<IniReader>(keysPath);
  keysReader_->read_encrypted_file(config::KeysIniCipherKey(), "=");
  eventsReader_ = std::make_unique<IniReader>(eventsPath);
  eventsReader_->read_ini_file("=");
}

void AnalyticsHandler::initializeFlurry() {
  const std::string key = keysReader_->get_value(PLATFORM, kFlurryKey, "");
  if (key.empty()) return;
  FlurryHandler::getInstance()->startSession(key);
  flurryMap_ = getKeyValMapForTracker(kTrackerSection, kFlurryParamsNum, kFlurryKeyPrefix,
                                      kFlurryValuePrefix);
}

void AnalyticsHandler::initializeAppsflyer() {
  const std::string key = keysReader_->get_value(PLATFORM, kAppsflyerKey, "");
  if (key.empty()) return;
  AppsFlyerHandler* appsFlyer = AppsFlyerHandler::getInstance();
  appsFlyer->setAppsFlyerKey(key);
  appsFlyer->setUserId(DeviceHelper::getInstance()->getAndroidId());
  appsFlyer->setCurrencyCode(DeviceHelper::getInstance()->getCurrencyCode());
  appsFlyer->sendTracking();
  appsflyerMap_ = getKeyValMapForTracker(kTrackerSection, kAppsflyerParamsNum,
                                         kAppsflyerKeyPrefix, kAppsflyerValuePrefix);
}

void AnalyticsHandler::initializeRavlenAnalytics() {
  ownServiceMap_ =
      getKeyValMapForTracker(kTrackerSection, kOwnParamsNum, kOwnKeyPrefix, kOwnValuePrefix);
}

AnalyticsHandler::ParamMap AnalyticsHandler::getKeyValMapForTracker(
    const std::string& section, const std::string& countKey, const std::string& keyPrefix,
    const std::string& valuePrefix) {
  ParamMap map;
  const long long count =
      std::strtoll(eventsReader_->get_value(section, countKey, "").c_str(), nullptr, 10);
  // The count is outside text: only the indexes up to it that the section really names are
  // read, and the first one it lacks (a missing pair reads as the empty name and value), in
  // index order, as a walk over every index would see them.
  std::set<long long> indexes;
  for (const std::string& name : eventsReader_->section_names(section)) {
    for (const std::string& prefix : {keyPrefix, valuePrefix}) {
      const long long index = pairIndex(name, prefix);
      if (index >= 1 && index <= count) indexes.insert(index);
    }
  }
  long long missing = 1;
  for (long long index : indexes) {
    if (index != missing) break;
    ++missing;
  }
  if (missing <= count) indexes.insert(missing);
  for (long long i : indexes) {
    const std::string index = std::to_string(i);
    std::string name = eventsReader_->get_value(section, keyPrefix + index, "");
    std::string value = eventsReader_->get_value(section, valuePrefix + index, "");
    map.emplace(std::move(name), std::move(value));  // the first pair with a name wins
  }
  return map;
}

void AnalyticsHandler::onInitListeners() {
  auto* task = new talk_common::AnalyticsParameterTask(CJabber::getXmppClient());
  task->SetCallback([this, alive = std::weak_ptr<int>(alive_)](talk_common::AnalyticsParameter* p) {
    if (alive.expired()) {
      delete p;
      return;
    }
    setParamsFromServer(p);
  });
  task->Start();
}

void AnalyticsHandler::setParamsFromServer(talk_common::AnalyticsParameter* params) {
  if (!params) return;
  std::unique_ptr<talk_common::AnalyticsParameter> owned(params);
  params_.at(GeneralParams::kLevel) = owned->level;
  params_.at(GeneralParams::kInitialChips) = owned->chips;
  params_.at(GeneralParams::kIsPaidUser) = owned->is_paid_user;
  params_.at(GeneralParams::kFirstTimeLogin) = owned->is_first_time_login;
  refreshIni(owned->keys_ini_url, kKeysIni, kKeysUrl);
  refreshIni(owned->events_ini_url, kEventsIni, kEventsUrl);
}

void AnalyticsHandler::refreshIni(const std::string& url, const char* cacheKey,
                                  const char* settingsKey) {
  vistrel::SettingsStore* settings = vistrel::SettingsStore::getInstance();
  const std::string stored = settings->getStringForKey(settingsKey);
  WebManager* web = WebManager::getInstance();
  if (!stored.empty() && stored == url) {
    // A known URL is fetched again only once its cached file is gone (expired, removed).
    if (!web->getCompleteFileName(cacheKey, "").empty()) return;
    web->deleteFileWithUrl(url, "");
  }
  if (!isTrustedIniUrl(url)) {
    // The URL may carry placeholders for secrets: it is not logged.
    Log::getInstance()->writeLog(Log::LOG_LEVEL_ERROR, tag_, "%s: URL refused, not https on a trusted host",
                                 cacheKey);
    return;
  }
  auto* request = new ORequest(
      url,
      [key = std::string(settingsKey), url](OResponse* response) {
        // Only a download that arrived replaces the kept URL, so a failure is tried again.
        if (response->error || !response->data) return;
        vistrel::SettingsStore::getInstance()->setStringForKey(key, url);
      },
      "", false, kIniTtl, false);
  request->cacheKey = cacheKey;
  if (web->getWebPage(request) == -1) delete request;
}

void AnalyticsHandler::notifyServer(RequestType type, const std::string& referral) {
  postToMainThread([type, referral] { InstallTracker::getInstance()->notify_server(type, referral); });
}

void AnalyticsHandler::setSessionStartTime() {
  params_.sessionStart = talk_base::WallClockMicros() / talk_base::kNumMicrosecsPerSec;
}

void AnalyticsHandler::setUserLevel(const std::string& level) {
  params_.at(GeneralParams::kLevel) = level;
}

void AnalyticsHandler::setCaptureUncaughtException(bool capture) {
  FlurryHandler::getInstance()->setCaptureUncaughtException(capture);
}

void AnalyticsHandler::stop() {
  stopFlurry();
  stopAppsflyer();
}

void AnalyticsHandler::stopFlurry() { FlurryHandler::getInstance()->stopSession(); }

void AnalyticsHandler::stopAppsflyer() {
  AppsFlyerHandler::getInstance();
  AppsFlyerHandler::destruct();
}

void AnalyticsHandler::logEvent(const char* name, const ParamMap& params) {
  route(Kind::kEvent, name, nullptr, params);
}

void AnalyticsHandler::logError(const char* errorId, const char* message, const ParamMap& params) {
  route(Kind::kError, errorId, message, params);
}

void AnalyticsHandler::logPageView(const char* page, const ParamMap& params) {
  route(Kind::kPageView, page, nullptr, params);
}

void AnalyticsHandler::route(Kind kind, const char* name, const char* message,
                             const ParamMap& params) {
  const std::string event = name ? name : "";
  fillGeneralParams();
  const std::vector<std::string> pieces = getVectorFromTokenSeperatedString(
      eventsReader_->get_value(kEventSection, event, ""), ',');
  // The marker drops the caller's parameters of this event only.
  bool custom = customParams_;
  if (kind != Kind::kPageView) {
    for (const std::string& piece : pieces) {
      if (piece == kNotCustomEvent) custom = false;
    }
  }
  for (const std::string& piece : pieces) {
    const std::string tracker = lower(trim(piece));
    if (tracker == kFlurry) {
      FlurryHandler* flurry = FlurryHandler::getInstance();
      if (kind == Kind::kError) {
        flurry->logError(event.c_str(), message ? message : "");
      } else if (kind == Kind::kPageView) {
        flurry->logPageView(event.c_str());
      } else {
        ParamMap map = trackerParams(flurryMap_, params, custom);
        flurry->logEvent(event.c_str(), &map);
      }
    } else if (tracker == kAppsflyer) {
      AppsFlyerHandler::getInstance()->trackEvent(event,
                                                  trackerParams(appsflyerMap_, params, custom));
    } else if (tracker == kOwnService) {
      sendEvent(event, trackerParams(ownServiceMap_, params, custom));
    }
  }
}

AnalyticsHandler::ParamMap AnalyticsHandler::trackerParams(const ParamMap& trackerMap,
                                                           const ParamMap& params, bool custom) {
  ParamMap map = params_.fillMap(trackerMap);
  if (custom) map.insert(params.begin(), params.end());  // existing names stay
  return map;
}

void AnalyticsHandler::fillGeneralParams() {
  DeviceHelper* device = DeviceHelper::getInstance();
  auto fill = [this](int number, const std::function<std::string()>& source) {
    if (params_.at(number).empty()) params_.at(number) = source();
  };
  fill(GeneralParams::kPlatform, [] { return std::string(PLATFORM); });
  fill(GeneralParams::kDeviceId, [device] { return device->getNormalizedDeviceId(); });
  fill(GeneralParams::kDeviceName, [device] { return device->getDeviceModel(); });
  fill(GeneralParams::kOsVersion, [device] { return device->getDeviceOsVer(); });
  if (params_.at(GeneralParams::kLatitude).empty() || params_.at(GeneralParams::kLongitude).empty()) {
    const LocationStruct location = LocationManager::getInstance()->getLocationSync(
        [this, alive = std::weak_ptr<int>(alive_)](bool, std::string latitude,
                                                   std::string longitude) {
          if (alive.expired()) return;
          params_.at(GeneralParams::kLatitude) = std::move(latitude);
          params_.at(GeneralParams::kLongitude) = std::move(longitude);
        },
        false);
    params_.at(GeneralParams::kLatitude) = location.latitude;
    params_.at(GeneralParams::kLongitude) = location.longitude;
  }
  fill(GeneralParams::kGender, [] { return FacebookHandler::getInstance()->getGender(); });
  const std::string user = device->getUserID();
  params_.at(GeneralParams::kUserId) = user;
  params_.at(GeneralParams::kAllowedPermissions) = device->getAllowedPermissions();
  params_.at(GeneralParams::kLocaleLanguage) = device->getLocaleLanguage();
  std::string& loginType = params_.at(GeneralParams::kLoginType);
  if (user.empty()) {
    loginType = "NA";
  } else if (CJabber::isJabberInitialised()) {
    const int type = CJabber::getInstance()->getLoginType();
    if (type == CJabber::LOGIN_GUEST) loginType = "Guest";
    if (type == CJabber::LOGIN_FACEBOOK) loginType = "Facebook";
  }
  fill(GeneralParams::kInstallerStoreName, [device] { return device->getInstallerStoreName(); });
  fill(GeneralParams::kAppVersion, [device] { return device->getAppVersion(); });
}

std::vector<std::string> AnalyticsHandler::getVectorFromTokenSeperatedString(
    const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::istringstream in(text);
  for (std::string piece; std::getline(in, piece, separator);) pieces.push_back(piece);
  return pieces;
}

std::string AnalyticsHandler::trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void AnalyticsHandler::sendEvent(const std::string& name, const ParamMap& params) {
  auto request = std::make_shared<vistrel::network::HttpRequest>();
  request->setRequestType(vistrel::network::HttpRequest::Type::GET);
  request->setUrl(buildRequest(name, params));
  vistrel::network::HttpClient::getInstance()->send(std::move(request));
}

std::string AnalyticsHandler::buildRequest(const std::string& name, const ParamMap& params) {
  rapidjson::Document document;
  document.SetObject();
  auto add = [&document](const std::string& member, const std::string& value) {
    JsonParam param;
    param.target = &document;
    param.allocator = &document.GetAllocator();
    param.name = member;
    param.value = value;
    param.type = JsonParam::kText;
    addParamToJson(std::move(param));
  };
  add("eventId", name);
  for (const auto& [member, value] : params) add(member, value);
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document.Accept(writer);
  const std::string json(buffer.GetString(), buffer.GetSize());
  Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, "Json String is ", "%s", json.c_str());
  return endpoints::AnalyticsUrl() + "?" + addParam("payload", json, true);
}

std::string AnalyticsHandler::addParam(const std::string& name, const std::string& value,
                                       bool first) {
  return (first ? "" : "&") + name + "=" + talk_base::UrlEncodeString(value);
}

void AnalyticsHandler::addParamToJson(JsonParam param) {
  if (!param.target || !param.allocator || !param.target->IsObject()) return;
  auto& allocator = *param.allocator;
  auto text = [&allocator](const std::string& s) { return rapidjson::Value(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), allocator);
  };
  switch (param.type) {
    case JsonParam::kObject: {
      rapidjson::Value object(rapidjson::kObjectType);
      object.AddMember(text(param.name), text(param.value), allocator);
      param.target->AddMember(text(param.objectName), object, allocator);
      break;
    }
    case JsonParam::kArray: {
      rapidjson::Value array(rapidjson::kArrayType);
      for (const std::string& item : param.list) array.PushBack(text(item), allocator);
      param.target->AddMember(text(param.name), array, allocator);
      break;
    }
    case JsonParam::kText:
      param.target->AddMember(text(param.name), text(param.value), allocator);
      break;
    case JsonParam::kNumber:
      param.target->AddMember(text(param.name), rapidjson::Value(std::atoi(param.value.c_str())),
                              allocator);
      break;
    default:
      break;
  }
}

}  // namespace ravlen
