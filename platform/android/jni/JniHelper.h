// The engine's JNI access: the Java VM, per-thread environments, method lookup and conversions.
#pragma once

#include <jni.h>

#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace vistrel {

// What a successful lookup yields. classID is a local reference that the caller releases.
struct JniMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;
  jmethodID methodID = nullptr;
};

class JniHelper {
 public:
  // Consulted before every method lookup when set; answering false makes the lookup fail as if
  // the method were absent. Only tests install one.
  using LookupFilter = bool (*)(const char* className, const char* methodName,
                                const char* signature);

  // The VM handed over at load time (JNI_OnLoad). Null means no JVM: every lookup fails.
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();

  // The environment of the calling thread, attaching the thread when it is not attached yet
  // (it is detached again when the thread ends). Null without a VM.
  static JNIEnv* getEnv();

  // A local reference to the class, or null (pending exception cleared).
  static jclass getClassID(const char* className, JNIEnv* env = nullptr);

  // Static and instance method lookup by class path, name and JNI signature. False when the
  // VM, class or method is missing; no Java exception is left pending.
  static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                  const char* methodName, const char* signature);
  static bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                            const char* signature);

  // Java string to UTF-8 text (empty for null) and back (a new local reference, null without
  // an environment). Characters outside the BMP and NUL survive both ways.
  static std::string jstring2string(jstring str);
  static jstring newStringUTF(JNIEnv* env, const std::string& text);

  // A Java JSON object (org/json/JSONObject) or java/util/Map to a text map. Nested values
  // become their JSON text, JSON null the empty text; null or other objects give an empty map.
  static std::map<std::string, std::string> getStringMap(jobject object);

  // A Java String[] to a list (null gives an empty list); each element reference is released.
  static std::vector<std::string> getStringList(jobjectArray array);

  // When an exception is pending: logs it with the context, clears it and answers true.
  static bool clearException(JNIEnv* env, const char* context = nullptr);

  // Installs or removes (nullptr) the lookup filter.
  static void setLookupFilter(LookupFilter filter);

  // Convenience calls of static methods. Text arguments are passed as new Java strings, and
  // every local reference made is released. A missing method or a Java exception yields the
  // given default (void calls answer false).
  template <typename... Args>
  static bool callStaticVoidMethod(const char* className, const char* methodName,
                                   const char* signature, const Args&... args);
  template <typename... Args>
  static std::string callStaticStringMethod(const std::string& fallback, const char* className,
                                            const char* methodName, const char* signature,
                                            const Args&... args);
  template <typename... Args>
  static bool callStaticBooleanMethod(bool fallback, const char* className,
                                      const char* methodName, const char* signature,
                                      const Args&... args);
  template <typename... Args>
  static int callStaticIntMethod(int fallback, const char* className, const char* methodName,
                                 const char* signature, const Args&... args);
  template <typename... Args>
  static float callStaticFloatMethod(float fallback, const char* className,
                                     const char* methodName, const char* signature,
                                     const Args&... args);
  // The text map of a static method that returns a JSON object or a map.
  template <typename... Args>
  static std::map<std::string, std::string> callStaticMapMethod(const char* className,
                                                                const char* methodName,
                                                                const char* signature,
                                                                const Args&... args);
};

namespace jni_detail {

// Local references made for one call's arguments, released when the call is over.
class ArgumentRefs {
 public:
  explicit ArgumentRefs(JNIEnv* env) : env_(env) {}
  ~ArgumentRefs() {
    for (jobject ref : refs_) env_->DeleteLocalRef(ref);
  }
  ArgumentRefs(const ArgumentRefs&) = delete;
  ArgumentRefs& operator=(const ArgumentRefs&) = delete;

  jstring keep(jstring ref) {
    if (ref) refs_.push_back(ref);
    return ref;
  }
  JNIEnv* env() const { return env_; }

 private:
  JNIEnv* env_;
  std::vector<jobject> refs_;
};

inline jstring convert(ArgumentRefs& refs, const std::string& text) {
  return refs.keep(JniHelper::newStringUTF(refs.env(), text));
}
inline jstring convert(ArgumentRefs& refs, const char* text) {
  return text ? refs.keep(JniHelper::newStringUTF(refs.env(), text)) : nullptr;
}
inline jboolean convert(ArgumentRefs&, bool value) { return value ? JNI_TRUE : JNI_FALSE; }
inline jint convert(ArgumentRefs&, int value) { return value; }
inline jlong convert(ArgumentRefs&, long value) { return value; }
inline jlong convert(ArgumentRefs&, long long value) { return static_cast<jlong>(value); }
inline jdouble convert(ArgumentRefs&, float value) { return value; }  // varargs promote floats
inline jdouble convert(ArgumentRefs&, double value) { return value; }
inline jobject convert(ArgumentRefs&, jobject value) { return value; }
inline jobject convert(ArgumentRefs&, jstring value) { return value; }
inline jobject convert(ArgumentRefs&, jobjectArray value) { return value; }

// The result of a void call: whether it was made without a Java exception.
struct VoidResult {
  bool called = false;
};

// One template serves every convenience call: it looks the method up, converts the arguments,
// calls with the JNI function of the result type and releases every local reference.
template <typename Result, typename... Args>
Result callStatic(const Result& fallback, const char* className, const char* methodName,
                  const char* signature, const Args&... args) {
  JniMethodInfo t;
  if (!JniHelper::getStaticMethodInfo(t, className, methodName, signature)) return fallback;
  JNIEnv* env = t.env;
  Result result = fallback;
  jobject object = nullptr;
  {
    ArgumentRefs refs(env);
    if constexpr (std::is_same_v<Result, VoidResult>) {
      env->CallStaticVoidMethod(t.classID, t.methodID, convert(refs, args)...);
    } else if constexpr (std::is_same_v<Result, bool>) {
      result = env->CallStaticBooleanMethod(t.classID, t.methodID, convert(refs, args)...) != JNI_FALSE;
    } else if constexpr (std::is_same_v<Result, int>) {
      result = env->CallStaticIntMethod(t.classID, t.methodID, convert(refs, args)...);
    } else if constexpr (std::is_same_v<Result, float>) {
      result = env->CallStaticFloatMethod(t.classID, t.methodID, convert(refs, args)...);
    } else {
      object = env->CallStaticObjectMethod(t.classID, t.methodID, convert(refs, args)...);
    }
  }
  env->DeleteLocalRef(t.classID);
  if (JniHelper::clearException(env, methodName)) return fallback;
  if constexpr (std::is_same_v<Result, VoidResult>) {
    result.called = true;
  } else if constexpr (std::is_same_v<Result, std::string>) {
    result = JniHelper::jstring2string(static_cast<jstring>(object));
  } else if constexpr (std::is_same_v<Result, std::map<std::string, std::string>>) {
    result = JniHelper::getStringMap(object);
  }
  if (object) env->DeleteLocalRef(object);
  return result;
}

}  // namespace jni_detail

template <typename... Args>
bool JniHelper::callStaticVoidMethod(const char* className, const char* methodName,
                                     const char* signature, const Args&... args) {
  return jni_detail::callStatic(jni_detail::VoidResult{}, className, methodName, signature, args...)
      .called;
}

template <typename... Args>
std::string JniHelper::callStaticStringMethod(const std::string& fallback, const char* className,
                                              const char* methodName, const char* signature,
                                              const Args&... args) {
  return jni_detail::callStatic(fallback, className, methodName, signature, args...);
}

template <typename... Args>
bool JniHelper::callStaticBooleanMethod(bool fallback, const char* className,
                                        const char* methodName, const char* signature,
                                        const Args&... args) {
  return jni_detail::callStatic(fallback, className, methodName, signature, args...);
}

template <typename... Args>
int JniHelper::callStaticIntMethod(int fallback, const char* className, const char* methodName,
                                   const char* signature, const Args&... args) {
  return jni_detail::callStatic(fallback, className, methodName, signature, args...);
}

template <typename... Args>
float JniHelper::callStaticFloatMethod(float fallback, const char* className,
                                       const char* methodName, const char* signature,
                                       const Args&... args) {
  return jni_detail::callStatic(fallback, className, methodName, signature, args...);
}

template <typename... Args>
std::map<std::string, std::string> JniHelper::callStaticMapMethod(const char* className,
                                                                  const char* methodName,
                                                                  const char* signature,
                                                                  const Args&... args) {
  return jni_detail::callStatic(std::map<std::string, std::string>{}, className, methodName,
                                signature, args...);
}

}  // namespace vistrel
