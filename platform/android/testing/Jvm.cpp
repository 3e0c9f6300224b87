// Test support: the one JVM of a test binary.
#include "platform/android/testing/Jvm.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/android/jni/JniHelper.h"

#ifndef FENN_STANDIN_JAR
#error "FENN_STANDIN_JAR must name the jar of the Java stand-in classes"
#endif

namespace fenn::android::testing {
namespace {

std::mutex g_outputMutex;
std::string g_output;

jclass g_script = nullptr;        // global reference to fenn/standin/Script
jmethodID g_isMissing = nullptr;  // Script.isMissing(String, String)

jint JNICALL captureOutput(FILE* stream, const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char buffer[4096];
  const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  if (n > 0) {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    g_output.append(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
  }
  return std::vfprintf(stream ? stream : stderr, format, args);
}

// The lookup filter: asks the script whether the method acts as absent. Plain JNI, so that it
// does not go through the helper's lookups itself.
bool scriptAllows(const char* className, const char* methodName, const char*) {
  JNIEnv* env = vistrel::JniHelper::getEnv();
  if (!env || !g_script) return true;
  jstring cls = env->NewStringUTF(className);
  jstring method = env->NewStringUTF(methodName);
  const jboolean missing = env->CallStaticBooleanMethod(g_script, g_isMissing, cls, method);
  const bool failed = env->ExceptionCheck();
  if (failed) env->ExceptionClear();
  env->DeleteLocalRef(cls);
  env->DeleteLocalRef(method);
  return failed || !missing;
}

bool loadNatives(JNIEnv* env) {
  // Java code of the application class loader must make the call: the library then serves
  // the natives of the stand-in classes.
  jclass system = env->FindClass("fenn/standin/Library");
  jmethodID load = system ? env->GetStaticMethodID(system, "load", "(Ljava/lang/String;)V") : nullptr;
  if (!load) {
    env->ExceptionDescribe();
    return false;
  }
  jstring path = env->NewStringUTF(Jvm::nativeLibraryPath().c_str());
  env->CallStaticVoidMethod(system, load, path);
  const bool ok = !env->ExceptionCheck();
  if (!ok) env->ExceptionDescribe();
  env->DeleteLocalRef(path);
  env->DeleteLocalRef(system);
  return ok;
}

bool startOnce() {
  std::string classPath = std::string("-Djava.class.path=") + FENN_STANDIN_JAR;
  if (const char* extra = getenv("FENN_EXTRA_CLASSPATH")) classPath += std::string(":") + extra;
  JavaVMOption options[] = {
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      {const_cast<char*>(classPath.c_str()), nullptr},
      {const_cast<char*>("-Xrs"), nullptr},
      {const_cast<char*>("-Xmx256m"), nullptr},
      {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
      {const_cast<char*>("-XX:-UsePerfData"), nullptr},
      {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
      {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureOutput)},
  };
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_6;
  args.nOptions = sizeof options / sizeof options[0];
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    std::fprintf(stderr, "Jvm: JNI_CreateJavaVM failed\n");
    return false;
  }
  // JNI_OnLoad of the native library hands the VM to the helper, as on a phone.
  if (!loadNatives(env) || vistrel::JniHelper::getJavaVM() != vm) {
    std::fprintf(stderr, "Jvm: System.load of %s did not hand the VM over\n",
                 Jvm::nativeLibraryPath().c_str());
    return false;
  }
  jclass script = env->FindClass("fenn/standin/Script");
  if (!script) {
    env->ExceptionDescribe();
    return false;
  }
  g_script = static_cast<jclass>(env->NewGlobalRef(script));
  g_isMissing = env->GetStaticMethodID(script, "isMissing", "(Ljava/lang/String;Ljava/lang/String;)Z");
  env->DeleteLocalRef(script);
  vistrel::JniHelper::setLookupFilter(&scriptAllows);
  return g_isMissing != nullptr;
}

}  // namespace

bool Jvm::start() {
  static const bool started = startOnce();
  return started;
}

JavaVM* Jvm::vm() { return vistrel::JniHelper::getJavaVM(); }

std::string Jvm::nativeLibraryPath() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&Jvm::nativeLibraryPath), &info) || !info.dli_fname) return "";
  char resolved[PATH_MAX];
  return realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

size_t Jvm::outputSize() {
  std::lock_guard<std::mutex> lock(g_outputMutex);
  return g_output.size();
}

std::string Jvm::outputSince(size_t offset) {
  std::lock_guard<std::mutex> lock(g_outputMutex);
  return offset < g_output.size() ? g_output.substr(offset) : std::string();
}

std::vector<std::string> Jvm::jniFaultsSince(size_t offset) {
  std::vector<std::string> faults;
  const std::string text = outputSince(offset);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.find("WARNING in native method") != std::string::npos ||
        line.find("FATAL ERROR in native method") != std::string::npos ||
        line.find("WARNING: JNI local refs") != std::string::npos) {
      faults.push_back(line);
    }
    start = end + 1;
  }
  return faults;
}

ScopedNoJvm::ScopedNoJvm() : saved_(vistrel::JniHelper::getJavaVM()) {
  vistrel::JniHelper::setJavaVM(nullptr);
}

ScopedNoJvm::~ScopedNoJvm() { vistrel::JniHelper::setJavaVM(saved_); }

}  // namespace fenn::android::testing
