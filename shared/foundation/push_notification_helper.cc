// The push token helper and the Java push helper's token entry point.
#include "shared/foundation/push_notification_helper.h"

#include <jni.h>

#include <utility>

#include "platform/android/jni/JniHelper.h"
#include "shared/foundation/instance_once.h"
#include "shared/foundation/session_hub_link.h"

namespace ravlen {
std::atomic<PushNotificationHelper*> PushNotificationHelper::instance_{nullptr};

PushNotificationHelper* PushNotificationHelper::getInstance() {
  return InstanceOnce(instance_, [] { return new PushNotificationHelper(); });
}

void PushNotificationHelper::destroyInstanceForTesting() { delete InstanceTake(instance_); }

void PushNotificationHelper::OnPushTokenReceived(std::string token) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    token_ = token;
  }
  SessionHubLink* hub = SessionHubLink::installed();
  if (hub && hub->exists()) hub->SetPushToken(token);
}

void PushNotificationHelper::EnablePushNotification() {
  const std::string token = storedToken();
  if (!token.empty()) {
    OnPushTokenReceived(token);
  } else {
    getPushToken_JNI();
  }
}

void PushNotificationHelper::DisablePushNotification() {
  SessionHubLink* hub = SessionHubLink::installed();
  if (hub && hub->exists()) hub->SetPushToken("");
}

void PushNotificationHelper::GetPushToken() { getPushToken_JNI(); }

std::string PushNotificationHelper::storedToken() {
  std::lock_guard<std::mutex> lock(mutex_);
  return token_;
}

}  // namespace ravlen

void getPushToken_JNI() {
  vistrel::JniHelper::callStaticVoidMethod("org/vistrel/plugin/GCMHelper", "getPushToken", "()V");
}

extern "C" JNIEXPORT void JNICALL Java_org_vistrel_plugin_GCMHelper_onPushTokenReceived(
    JNIEnv*, jclass, jstring token) {
  ravlen::PushNotificationHelper::getInstance()->OnPushTokenReceived(
      vistrel::JniHelper::jstring2string(token));
}
