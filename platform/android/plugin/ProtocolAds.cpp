// The ads protocol (plugin type 1) and its result entries.
#include "platform/android/plugin/ProtocolAds.h"

#include "platform/android/jni/JavaText.h"
#include "platform/android/plugin/PluginUtils.h"

namespace vistrel::plugin {

void AdsListener::onRavlenAdsResult(AdsType, AdsResultCode, const char*, const char*) {}

void AdsListener::onPlayerGetPoints(ProtocolAds*, int) {}

void ProtocolAds::configDeveloperInfo(const TAdsDeveloperInfo& devInfo) {
  PluginParam info(devInfo);
  callFuncWithParam("configDeveloperInfo", std::vector<PluginParam*>{&info});
}

void ProtocolAds::showAds(const TAdsInfo& info, AdsPos pos) {
  PluginParam ads(info);
  PluginParam where(static_cast<int>(pos));
  callFuncWithParam("showAds", std::vector<PluginParam*>{&ads, &where});
}

void ProtocolAds::hideAds(const TAdsInfo& info) {
  PluginParam ads(info);
  callFuncWithParam("hideAds", std::vector<PluginParam*>{&ads});
}

void ProtocolAds::queryPoints() { callFuncWithParam("queryPoints", std::vector<PluginParam*>{}); }

void ProtocolAds::spendPoints(int points) {
  PluginParam value(points);
  callFuncWithParam("spendPoints", std::vector<PluginParam*>{&value});
}

}  // namespace vistrel::plugin

using vistrel::JavaText;
using namespace vistrel::plugin;

extern "C" {

JNIEXPORT void JNICALL Java_org_vistrel_plugin_AdsWrapper_nativeOnAdsResult(
    JNIEnv*, jclass, jstring className, jint code, jstring msg) {
  const JavaText name(className);
  const JavaText message(msg);
  PluginUtils::deliverTo<ProtocolAds>(name.str(), [&](ProtocolAds* ads) {
    if (AdsListener* listener = ads->getAdsListener()) {
      listener->onAdsResult(static_cast<AdsResultCode>(code), message.get());
    }
  });
}

JNIEXPORT void JNICALL Java_org_vistrel_plugin_AdsWrapper_nativeOnPlayerGetPoints(
    JNIEnv*, jclass, jstring className, jint points) {
  const JavaText name(className);
  PluginUtils::deliverTo<ProtocolAds>(name.str(), [&](ProtocolAds* ads) {
    if (AdsListener* listener = ads->getAdsListener()) listener->onPlayerGetPoints(ads, points);
  });
}

}  // extern "C"
