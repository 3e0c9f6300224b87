// The load-time entry of a test binary's native library: hands the VM to the JNI helper.
#include <jni.h>

#include "platform/android/jni/JniHelper.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  vistrel::JniHelper::setJavaVM(vm);
  return JNI_VERSION_1_6;
}
