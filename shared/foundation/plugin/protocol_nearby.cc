// The nearby messaging plugin protocol and its result entries.
#include "shared/foundation/plugin/protocol_nearby.h"

#include <jni.h>

#include <string>

#include "platform/android/jni/JavaText.h"
#include "platform/android/plugin/PluginUtils.h"
#include "shared/foundation/plugin/result_entry.h"

namespace vistrel::plugin {

ProtocolNearby::~ProtocolNearby() = default;

}  // namespace vistrel::plugin

using vistrel::JavaText;
using namespace vistrel::plugin;

namespace {

constexpr const char* kTag = "ProtocolNearby";

// Finds the nearby plugin of the class, logs the lookup and the plugin's name with the
// entry's words, and hands its listener (when set) to |slot|.
template <typename Slot>
void deliverNearby(jstring className, const char* ptrLine, const char* nameLine, Slot&& slot) {
  const JavaText name(className);
  deliverToProtocol<ProtocolNearby>(name.str(), [&](ProtocolNearby* nearby) {
    PluginUtils::outputLog(kTag, ptrLine, static_cast<void*>(nearby), name.str().c_str());
    if (!nearby) return;
    PluginUtils::outputLog(kTag, nameLine, nearby->getPluginName());
    if (NearbyListener* listener = nearby->getListener()) slot(listener);
  });
}

}  // namespace

// The line formats are fixed per entry; the ptr line may ignore the class name argument.
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-extra-args"

extern "C" {

JNIEXPORT void JNICALL Java_org_vistrel_plugin_NearbyManager_nativeOnSubscribeResult(
    JNIEnv*, jclass, jstring className, jstring a, jstring b, jstring c) {
  const JavaText first(a), second(b), third(c);
  deliverNearby(className, "nativeOnSubscribeResult(), Get plugin ptr : %p",
                "nativeOnSubscribeResult(), Message recieved via Nearby, Plugin =  %s",
                [&](NearbyListener* l) { l->onSubscribeResult(first.get(), second.get(), third.get()); });
}

JNIEXPORT void JNICALL Java_org_vistrel_plugin_NearbyManager_nativeOnNearbyConnectSuccess(
    JNIEnv*, jclass, jstring className) {
  deliverNearby(className, "nativeOnNearbyConnectSuccess(), Get plugin ptr : %p, strClassName: %s",
                "nativeOnNearbyConnectSuccess(), Get plugin name :  %s",
                [](NearbyListener* l) { l->onNearbyConnectSuccess(); });
}

JNIEXPORT void JNICALL Java_org_vistrel_plugin_NearbyManager_nativeOnNearbyConnectDenied(
    JNIEnv*, jclass, jstring className) {
  deliverNearby(className, "nativeOnNearbyConnectDenied(), Get plugin ptr : %p, strClassName: %s",
                "nativeOnNearbyConnectDenied(), Get plugin name :  %s",
                [](NearbyListener* l) { l->onNearbyConnectDenied(); });
}

JNIEXPORT void JNICALL Java_org_vistrel_plugin_NearbyManager_nativeOnPublishSuccess(
    JNIEnv*, jclass, jstring className) {
  deliverNearby(className, "nativeOnPublishSuccess(), Get plugin ptr : %p",
                "nativeOnPublishSuccess(), Get plugin name :  %s",
                [](NearbyListener* l) { l->onPublishSuccess(); });
}

JNIEXPORT void JNICALL Java_org_vistrel_plugin_NearbyManager_nativeOnSubcribeSuccess(
    JNIEnv*, jclass, jstring className) {
  deliverNearby(className, "nativeOnSubcribeSuccess(), Get plugin ptr : %p",
                "nativeOnSubcribeSuccess(), Get plugin name : %s",
                [](NearbyListener* l) { l->onSubcribeSuccess(); });
}

JNIEXPORT void JNICALL Java_org_vistrel_plugin_NearbyManager_nativeOnStopPublishSuccess(
    JNIEnv*, jclass, jstring className) {
  deliverNearby(className, "nativeOnStopPublishSuccess(), Get plugin ptr : %p",
                "nativeOnStopPublishSuccess(), Get plugin name : %s",
                [](NearbyListener* l) { l->onStopPublishSuccess(); });
}

JNIEXPORT void JNICALL Java_org_vistrel_plugin_NearbyManager_nativeOnStopSubscribeSuccess(
    JNIEnv*, jclass, jstring className) {
  deliverNearby(className, "nativeOnStopSubscribeSuccess(), Get plugin ptr : %p",
                "nativeOnStopSubscribeSuccess(), Get plugin name : %s",
                [](NearbyListener* l) { l->onStopSubscribeSuccess(); });
}

JNIEXPORT void JNICALL Java_org_vistrel_plugin_NearbyManager_nativeOnStopConnectionSuccess(
    JNIEnv*, jclass, jstring className) {
  deliverNearby(className, "nativeOnStopConnectionSuccess(), Get plugin ptr : %p",
                "nativeOnStopConnectionSuccess(), Get plugin name : %s",
                [](NearbyListener* l) { l->onStopConnectionSuccess(); });
}

JNIEXPORT void JNICALL Java_org_vistrel_plugin_NearbyManager_nativeOnPublisherLost(
    JNIEnv*, jclass, jstring className, jstring a, jstring b, jstring c) {
  const JavaText first(a), second(b), third(c);
  deliverNearby(className, "nativeOnPublisherLost(), Get plugin ptr : %p",
                "nativeOnPublisherLost(), Message recieved via Nearby, Plugin =  %s",
                [&](NearbyListener* l) { l->onPublisherLost(first.get(), second.get(), third.get()); });
}

}  // extern "C"
