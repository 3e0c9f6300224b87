// The ads plugin's wrapper.
#include "shared/services/ads_helper.h"

#include "platform/android/plugin/PluginManager.h"
#include "platform/android/plugin/PluginUtils.h"
#include "shared/foundation/log.h"
#include "shared/services/main_thread.h"

using vistrel::plugin::AdsPos;
using vistrel::plugin::PluginManager;
using vistrel::plugin::PluginParam;
using vistrel::plugin::ProtocolAds;

namespace ravlen {
namespace {

void trace(const char* tag, const char* text) {
  Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, tag, "%s", text);
}

}  // namespace

AdsHelper::AdsHelper(std::string pluginName) : pluginName_(std::move(pluginName)) { initPlugin(); }

AdsHelper::~AdsHelper() {
  // A result being delivered holds the plugin lock; later ones find no listener.
  auto lock = vistrel::plugin::PluginUtils::lockPlugins();
  if (protocol_ && protocol_->getAdsListener() == this) protocol_->setAdsListener(nullptr);
}

void AdsHelper::initPlugin() {
  if (protocol_) return;
  Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, tag_,
                               "initPlugin protocol == NULL and pluginName is %s",
                               pluginName_.c_str());
  protocol_ =
      dynamic_cast<ProtocolAds*>(PluginManager::getInstance()->loadPlugin(pluginName_.c_str()));
  if (protocol_) protocol_->setAdsListener(this);
}

void AdsHelper::call(const char* function, std::vector<PluginParam> params) {
  if (!protocol_) return;
  std::vector<PluginParam*> pointers;
  for (PluginParam& param : params) pointers.push_back(&param);
  protocol_->callFuncWithParam(function, pointers);
}

void AdsHelper::setBannerAdUnitId(std::string id) {
  if (!protocol_) return;
  trace(tag_, "setBannerAdUnitId protocol != NULL");
  call("setBannerAdUnitId", {PluginParam(id)});
}

void AdsHelper::setInterestitialAdUnitId(std::string id) {
  call("setinterestialAdUnitId", {PluginParam(id)});
}

void AdsHelper::setRectangleAdUnitId(std::string id) {
  if (!protocol_) return;
  trace(tag_, "setRectangleAdunitId protocol != NULL");
  call("setrectangleAdUnitId", {PluginParam(id)});
}

void AdsHelper::cacheBannerAd() { call("cacheBannerAd"); }

void AdsHelper::showCachedBannerAd(Map map, AdsPos position, int first, int second) {
  call("showCachedBannerAd", {PluginParam(map), PluginParam(static_cast<int>(position)),
                              PluginParam(first), PluginParam(second)});
}

void AdsHelper::showBannerAd(Map map, AdsPos position, int first, int second) {
  call("showBannerAd", {PluginParam(map), PluginParam(static_cast<int>(position)),
                        PluginParam(first), PluginParam(second)});
}

void AdsHelper::showBannerAd() { call("showBannerAd"); }
void AdsHelper::hideBannerAd() { call("hideBannerAd"); }
void AdsHelper::closeBannerAd() { call("closeBannerAds"); }

void AdsHelper::cacheRectangleAd(int first, int second) {
  call("cacheRectangleAd", {PluginParam(first), PluginParam(second)});
}

void AdsHelper::showCachedRectangleAd(int a, int b, int c, int d, Map map, AdsPos position, int e,
                                      int f) {
  call("showCachedRectangleAd",
       {PluginParam(a), PluginParam(b), PluginParam(c), PluginParam(d), PluginParam(map),
        PluginParam(static_cast<int>(position)), PluginParam(e), PluginParam(f)});
}

void AdsHelper::showRectangleAd(int a, int b, int c, int d, Map map, AdsPos position, int e,
                                int f) {
  call("showRectangleAd",
       {PluginParam(a), PluginParam(b), PluginParam(c), PluginParam(d), PluginParam(map),
        PluginParam(static_cast<int>(position)), PluginParam(e), PluginParam(f)});
}

void AdsHelper::showRectangleAd() { call("showRectangleAd"); }
void AdsHelper::hideRectangleAd() { call("hideRectangleAd"); }
void AdsHelper::closeRectangleAd() { call("closeRectangleAds"); }

void AdsHelper::loadInterstitialAd(std::string unitId, Map map) {
  call("loadInterstitialAd", {PluginParam(unitId), PluginParam(map)});
}

void AdsHelper::showInterstitialAd(std::string unitId) {
  call("showInterstialAd", {PluginParam(unitId)});
}

void AdsHelper::showAllAd() { call("showAllAd"); }
void AdsHelper::hideAllAd() { call("hideAllAd"); }
void AdsHelper::closeAllAd() { call("closeAllAd"); }

void AdsHelper::addBannerTestDeviceId(std::string id) {
  trace(tag_, "addBannerTestDeviceId called");
  if (!protocol_) return trace(tag_, "setBannerAdUnitId first ");
  call("addBannerTestDeviceId", {PluginParam(id)});
}

void AdsHelper::addRectangleTestDeviceId(std::string id) {
  trace(tag_, "addRectangleTestDeviceId called ");
  if (!protocol_) return trace(tag_, "setRectabgleAdUnitId first ");
  call("addRectangleTestDeviceId", {PluginParam(id)});
}

void AdsHelper::addInterstialTestDeviceId(std::string id) {
  trace(tag_, "addInterstialTestDeviceId called ");
  if (!protocol_) return trace(tag_, "setInterstialAdUnitId first ");
  call("addInterstialTestDeviceId", {PluginParam(id)});
}

void AdsHelper::addListener(RavlenAdsListener* listener) { listeners_.add(listener); }

void AdsHelper::removeListener(RavlenAdsListener* listener) { listeners_.remove(listener); }

void AdsHelper::onAdsResult(vistrel::plugin::AdsResultCode, const char*) {}

void AdsHelper::onRavlenAdsResult(vistrel::plugin::AdsType type,
                                  vistrel::plugin::AdsResultCode code, const char* unitId,
                                  const char* msg) {
  std::string unit = unitId ? unitId : "";
  std::string message = msg ? msg : "";
  Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, tag_,
                               "onRavlenAdsResult type is %d code is %d unitId is %s and msg is %s",
                               static_cast<int>(type), static_cast<int>(code), unit.c_str(),
                               message.c_str());
  const int kind = static_cast<int>(type);
  postToMainThreadWhileAlive(
      alive_, [this, kind, code, unit = std::move(unit), message = std::move(message)] {
        switch (code) {
          case vistrel::plugin::kAdsReceived:
            signalAdsReceived(kind, unit, message);
            break;
          case vistrel::plugin::kAdsShown:
            signalAdsShown(kind, unit, message);
            break;
          case vistrel::plugin::kAdsDismissed:
            signalAdsDismissed(kind, unit, message);
            break;
          case vistrel::plugin::kAdsShownError:
            signalAdsShownError(kind, unit, message);
            break;
          default:
            break;
        }
      });
}

void AdsHelper::tell(void (RavlenAdsListener::*operation)(int, std::string, std::string), int type,
                     const std::string& unitId, const std::string& msg) {
  for (RavlenAdsListener* listener : listeners_.snapshot()) (listener->*operation)(type, unitId, msg);
}

void AdsHelper::signalAdsReceived(int type, std::string unitId, std::string msg) {
  tell(&RavlenAdsListener::onAdsReceived, type, unitId, msg);
}

void AdsHelper::signalAdsShown(int type, std::string unitId, std::string msg) {
  tell(&RavlenAdsListener::onAdsShown, type, unitId, msg);
}

void AdsHelper::signalAdsDismissed(int type, std::string unitId, std::string msg) {
  tell(&RavlenAdsListener::onAdsDismissed, type, unitId, msg);
}

void AdsHelper::signalAdsShownError(int type, std::string unitId, std::string msg) {
  tell(&RavlenAdsListener::onAdsShownError, type, unitId, msg);
}

}  // namespace ravlen
