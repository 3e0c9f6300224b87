// The background runner and the native entry points of the Java activity.
#include "shared/foundation/background_runner.h"

#include <jni.h>

#include <functional>
#include <mutex>
#include <vector>

#include "platform/android/jni/JniHelper.h"
#include "platform/engine/director.h"
#include "platform/engine/scheduler.h"
#include "shared/foundation/game_helper.h"
#include "shared/foundation/instance_once.h"
#include "talk/base/thread.h"

namespace ravlen {

std::atomic<BackgroundRunner*> BackgroundRunner::instance_{nullptr};

BackgroundRunner* BackgroundRunner::getInstance() {
  return InstanceOnce(instance_, [] { return new BackgroundRunner(); });
}

BackgroundRunner::~BackgroundRunner() { Stop(); }

size_t BackgroundRunner::FlushAllEvents() {
  // Taking the queue under its lock hands each function to exactly one taker.
  std::vector<std::function<void()>> functions =
      vistrel::Director::getInstance()->getScheduler()->takeFunctionsToPerform();
  for (std::function<void()>& fn : functions) fn();
  return functions.size();
}

void BackgroundRunner::Stop() {
  talk_base::Thread* thread = thread_.exchange(nullptr);
  if (!thread) return;
  thread->Clear(this);
  thread->Stop();
  delete thread;
}

void BackgroundRunner::OnMessage(talk_base::Message*) {
  FlushAllEvents();
  if (talk_base::Thread* thread = thread_.load()) thread->PostDelayed(100, this, 0);
}

}  // namespace ravlen

extern "C" {

JNIEXPORT void JNICALL Java_org_vistrel_cpp_AppActivity_HandlerCallback(JNIEnv*, jclass) {
  ravlen::BackgroundRunner::getInstance();
  ravlen::BackgroundRunner::FlushAllEvents();
}

JNIEXPORT void JNICALL Java_org_vistrel_cpp_AppActivity_onLaunchedFromPush(JNIEnv*, jclass,
                                                                           jstring first,
                                                                           jstring second,
                                                                           jstring third) {
  vistrel::Director::getInstance()->getScheduler()->performFunctionInMainThread(
      makePushLaunchClosure(vistrel::JniHelper::jstring2string(first),
                            vistrel::JniHelper::jstring2string(second),
                            vistrel::JniHelper::jstring2string(third)));
}

// Accepted and ignored.
JNIEXPORT void JNICALL Java_org_vistrel_cpp_AppActivity_onOcrResult(JNIEnv*, jclass, jstring a,
                                                                    jstring b, jstring c, jstring d,
                                                                    jstring e) {
  for (jstring text : {a, b, c, d, e}) vistrel::JniHelper::jstring2string(text);
}
JNIEXPORT void JNICALL Java_org_vistrel_cpp_InviteSocialFriendReceiver_setRefer(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_org_vistrel_cpp_AppActivity_gameRequestCallback(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_org_vistrel_cpp_AppActivity_leaveGameRequestCallback(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_org_vistrel_cpp_AppActivity_deepIntegratedMessageRecieved(JNIEnv*,
                                                                                      jclass) {}
JNIEXPORT void JNICALL Java_org_vistrel_cpp_AppActivity_onReferralRecieved(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_org_vistrel_cpp_AppActivity_onShowStoragePermission(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_org_vistrel_cpp_AppActivity_onShowCameraPermission(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_org_vistrel_cpp_AppActivity_onShowStoragePermissionForWhatsApp(JNIEnv*,
                                                                                           jclass) {}

}  // extern "C"
