// The user protocol (plugin type 5) and its result entry.
#include "platform/android/plugin/ProtocolUser.h"

#include "platform/android/jni/JavaText.h"
#include "platform/android/plugin/PluginUtils.h"

namespace vistrel::plugin {

void ProtocolUser::login() { callFuncWithParam("login", std::vector<PluginParam*>{}); }

void ProtocolUser::logout() { callFuncWithParam("logout", std::vector<PluginParam*>{}); }

bool ProtocolUser::isLoggedIn() { return callBoolFuncWithParam("isLoggedIn", std::vector<PluginParam*>{}); }

std::string ProtocolUser::getSessionID() {
  return callStringFuncWithParam("getSessionID", std::vector<PluginParam*>{});
}

std::string ProtocolUser::getAccessToken() {
  return callStringFuncWithParam("getAccessToken", std::vector<PluginParam*>{});
}

void ProtocolUser::onActionResult(UserActionResultCode code, const char* msg) {
  if (UserActionListener* listener = listener_.load()) {
    listener->onActionResult(this, code, msg);
  } else {
    PluginUtils::outputLog("ProtocolUser", "Action listener of %s is not set", getPluginName());
  }
}

}  // namespace vistrel::plugin

extern "C" JNIEXPORT void JNICALL Java_org_vistrel_plugin_UserWrapper_nativeOnActionResult(
    JNIEnv*, jclass, jstring className, jint ret, jstring msg) {
  using namespace vistrel::plugin;
  const vistrel::JavaText name(className);
  const vistrel::JavaText message(msg);
  PluginUtils::deliverTo<ProtocolUser>(name.str(), [&](ProtocolUser* user) {
    user->onActionResult(static_cast<UserActionResultCode>(ret), message.get());
  });
}
