// The Amazon login plugin protocol and its result entries.
#include "shared/foundation/plugin/protocol_amazon_user.h"

#include <jni.h>

#include <utility>

#include "platform/android/jni/JniHelper.h"
#include "platform/android/plugin/PluginUtils.h"
#include "shared/foundation/plugin/result_entry.h"

namespace vistrel::plugin {

ProtocolAmazonUser::~ProtocolAmazonUser() = default;

void ProtocolAmazonUser::setLoginListener(Callback callback) {
  std::lock_guard<std::mutex> lock(mutex_);
  login_ = std::move(callback);
}

void ProtocolAmazonUser::setFetchDetailsListener(Callback callback) {
  std::lock_guard<std::mutex> lock(mutex_);
  fetchDetails_ = std::move(callback);
}

void ProtocolAmazonUser::setAccessTokenListener(Callback callback) {
  std::lock_guard<std::mutex> lock(mutex_);
  accessToken_ = std::move(callback);
}

void ProtocolAmazonUser::onAmazonLoginSuccess(bool success, std::string data) {
  deliver(&ProtocolAmazonUser::login_, success, std::move(data));
}

void ProtocolAmazonUser::onAmazonFetchDetailsSuccess(bool success, std::string data) {
  deliver(&ProtocolAmazonUser::fetchDetails_, success, std::move(data));
}

void ProtocolAmazonUser::onAmazonAccessTokenSuccess(bool success, std::string data) {
  deliver(&ProtocolAmazonUser::accessToken_, success, std::move(data));
}

void ProtocolAmazonUser::deliver(Callback ProtocolAmazonUser::*kind, bool success,
                                 std::string data) {
  Callback callback;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    callback = this->*kind;
  }
  if (callback) callback(success, std::move(data));
}

}  // namespace vistrel::plugin

using namespace vistrel::plugin;

namespace {

// The three entries differ only in their words and the kind of result.
void deliverAmazon(jstring className, jboolean success, jstring data, const char* entry,
                   void (ProtocolAmazonUser::*result)(bool, std::string)) {
  const std::string name = vistrel::JniHelper::jstring2string(className);
  std::string text = vistrel::JniHelper::jstring2string(data);
  deliverToProtocol<ProtocolAmazonUser>(name, [&](ProtocolAmazonUser* amazon) {
    PluginUtils::outputLog("ProtocolAmazonUser", "%s(), Get plugin ptr : %p", entry,
                           static_cast<void*>(amazon));
    if (amazon) (amazon->*result)(success != JNI_FALSE, std::move(text));
  });
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_vistrel_plugin_AmazonLogin_nativeOnAmazonLogin(
    JNIEnv*, jclass, jstring className, jboolean success, jstring data) {
  deliverAmazon(className, success, data, "nativeOnAmazonLogin",
                &ProtocolAmazonUser::onAmazonLoginSuccess);
}

JNIEXPORT void JNICALL Java_org_vistrel_plugin_AmazonLogin_onAmazonAccessTokenSuccess(
    JNIEnv*, jclass, jstring className, jboolean success, jstring data) {
  deliverAmazon(className, success, data, "onAmazonAccessTokenSuccess",
                &ProtocolAmazonUser::onAmazonAccessTokenSuccess);
}

JNIEXPORT void JNICALL Java_org_vistrel_plugin_AmazonLogin_nativeOnAmazonFetchDetails(
    JNIEnv*, jclass, jstring className, jboolean success, jstring data) {
  deliverAmazon(className, success, data, "nativeOnAmazonFetchDetails",
                &ProtocolAmazonUser::onAmazonFetchDetailsSuccess);
}

}  // extern "C"
