// The share protocol (plugin type 4) and its result entry.
#include "platform/android/plugin/ProtocolShare.h"

#include "platform/android/jni/JavaText.h"
#include "platform/android/plugin/PluginUtils.h"

namespace vistrel::plugin {

void ProtocolShare::configDeveloperInfo(const std::map<std::string, std::string>& devInfo) {
  PluginParam info(devInfo);
  callFuncWithParam("configDeveloperInfo", std::vector<PluginParam*>{&info});
}

void ProtocolShare::share(const TShareInfo& info) {
  PluginParam content(info);
  callFuncWithParam("share", std::vector<PluginParam*>{&content});
}

}  // namespace vistrel::plugin

extern "C" JNIEXPORT void JNICALL Java_org_vistrel_plugin_ShareWrapper_nativeOnShareResult(
    JNIEnv*, jclass, jstring className, jint ret, jstring msg) {
  using namespace vistrel::plugin;
  const vistrel::JavaText name(className);
  const vistrel::JavaText message(msg);
  PluginUtils::deliverTo<ProtocolShare>(name.str(), [&](ProtocolShare* share) {
    if (ShareResultListener* listener = share->getResultListener()) {
      listener->onShareResult(static_cast<ShareResultCode>(ret), message.get());
    }
  });
}
