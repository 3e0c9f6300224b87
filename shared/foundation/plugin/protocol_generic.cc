// The generic request-and-result plugin protocol and its result entry.
#include "shared/foundation/plugin/protocol_generic.h"

#include <jni.h>

#include <utility>

#include "platform/android/jni/JniHelper.h"
#include "platform/android/plugin/PluginUtils.h"
#include "shared/foundation/plugin/result_entry.h"

namespace vistrel::plugin {

ProtocolGeneric::~ProtocolGeneric() = default;

void ProtocolGeneric::setCallback(Callback callback) {
  std::lock_guard<std::mutex> lock(mutex_);
  callback_ = std::move(callback);
}

bool ProtocolGeneric::onActionResult(bool success, std::string first, std::string second) {
  if (ProtocolGenericListener* listener = listener_.load()) {
    listener->onActionResult(success, std::move(first), std::move(second));
    return true;
  }
  Callback callback;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    callback = callback_;
  }
  if (!callback) return false;
  callback(success, std::move(first), std::move(second));
  return true;
}

}  // namespace vistrel::plugin

using namespace vistrel::plugin;

extern "C" JNIEXPORT void JNICALL Java_org_vistrel_plugin_LocationRetriever_nativeOnLocationUpdated(
    JNIEnv*, jclass, jstring className, jboolean success, jstring first, jstring second) {
  const std::string name = vistrel::JniHelper::jstring2string(className);
  std::string a = vistrel::JniHelper::jstring2string(first);
  std::string b = vistrel::JniHelper::jstring2string(second);
  deliverToProtocol<ProtocolGeneric>(name, [&](ProtocolGeneric* generic) {
    PluginUtils::outputLog("ProtocolGeneric", "nativeOnLocationUpdated(), Get plugin ptr : %p",
                           static_cast<void*>(generic));
    if (!generic) return;
    PluginUtils::outputLog("ProtocolGeneric", "nativeOnLocationUpdated(), Get plugin name : %s",
                           generic->getPluginName());
    if (!generic->onActionResult(success != JNI_FALSE, std::move(a), std::move(b))) {
      PluginUtils::outputLog("ProtocolGeneric", "Listener of plugin %s not set correctly",
                             generic->getPluginName());
    }
  });
}
