// The system's additions to the engine's plugin layer: its protocol kinds, the purchase
// protocol's consume, the ads protocol's close and its second ads result.
#include "shared/foundation/plugin/plugin_additions.h"

#include <jni.h>

#include <map>
#include <memory>
#include <string>

#include "platform/android/jni/JavaText.h"
#include "platform/android/plugin/PluginFactory.h"
#include "platform/android/plugin/PluginUtils.h"
#include "platform/android/plugin/ProtocolAds.h"
#include "platform/android/plugin/ProtocolIAP.h"
#include "shared/foundation/plugin/protocol_amazon_user.h"
#include "shared/foundation/plugin/protocol_generic.h"
#include "shared/foundation/plugin/protocol_nearby.h"
#include "shared/foundation/plugin/protocol_voice_command.h"
#include "shared/foundation/plugin/result_entry.h"

namespace vistrel::plugin {
namespace {

template <typename Protocol>
PluginFactory::Creator creator() {
  return [] { return std::make_unique<Protocol>(); };
}

// A Java table of |params| handed to the plugin's instance method taking one.
void callWithTable(PluginProtocol* plugin, const char* method,
                   const std::map<std::string, std::string>& params) {
  jobject table = PluginUtils::createJavaMapObject(&params);
  if (!table) return;
  PluginUtils::callJavaFunctionWithObject(plugin, method, "(Ljava/util/Hashtable;)V", table);
  PluginUtils::getEnv()->DeleteLocalRef(table);
}

[[maybe_unused]] const bool g_registered = (registerSystemProtocols(), true);

}  // namespace

void registerSystemProtocols() {
  PluginFactory* factory = PluginFactory::getInstance();
  factory->setProtocolCreator(kPluginNearby, creator<ProtocolNearby>());
  factory->setProtocolCreator(kPluginGeneric, creator<ProtocolGeneric>());
  factory->setProtocolCreator(kPluginVoiceCommand, creator<ProtocolVoiceCommand>());
  factory->setProtocolCreator(kPluginAmazonUser, creator<ProtocolAmazonUser>());
}

void ProtocolIAP::consumeProduct(std::string purchaseData, std::string signature) {
  callWithTable(this, "consumeProduct", {{"originaljson", purchaseData}, {"signature", signature}});
}

void ProtocolAds::closeAds(std::map<std::string, std::string> params) {
  const PluginJavaData* data = PluginUtils::getPluginJavaData(this);
  PluginUtils::outputLog("ProtocolAds", "Class name : %s", data ? data->jclassName.c_str() : "");
  callWithTable(this, "closeAds", params);
}

}  // namespace vistrel::plugin

using vistrel::JavaText;
using namespace vistrel::plugin;

extern "C" JNIEXPORT void JNICALL Java_org_vistrel_plugin_AdsWrapper_nativeOnRavlenAdsResult(
    JNIEnv*, jclass, jstring className, jint adType, jint code, jstring unitId, jstring msg) {
  const JavaText name(className);
  const JavaText unit(unitId);
  const JavaText message(msg);
  deliverToProtocol<ProtocolAds>(name.str(), [&](ProtocolAds* ads) {
    PluginUtils::outputLog("ProtocolAds", "nativeOnRavlenAdsResult(), Get plugin ptr : %p",
                           static_cast<void*>(ads));
    if (!ads) return;
    PluginUtils::outputLog("ProtocolAds", "nativeOnRavlenAdsResult(), Get plugin name : %s",
                           ads->getPluginName());
    if (AdsListener* listener = ads->getAdsListener()) {
      listener->onRavlenAdsResult(static_cast<AdsType>(adType), static_cast<AdsResultCode>(code),
                                  unit.get(), message.get());
    }
  });
}
