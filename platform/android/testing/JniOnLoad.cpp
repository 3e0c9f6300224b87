// The load-time entry of a test binary's native library: hands the VM to the JNI helper. It is
// weak, so that a layer with a load-time entry of its own (which must do the same) replaces it.
#include <jni.h>

#include "platform/android/jni/JniHelper.h"

extern "C" JNIEXPORT __attribute__((weak)) jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  vistrel::JniHelper::setJavaVM(vm);
  return JNI_VERSION_1_6;
}
