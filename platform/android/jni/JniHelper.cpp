// The engine's JNI access: the Java VM, per-thread environments, method lookup and conversions.
#include "platform/android/jni/JniHelper.h"

#include <android/log.h>

#include <atomic>

#include "platform/android/jni/Utf.h"

namespace vistrel {
namespace {

// Gives native code a Java environment on the thread it runs on, and turns Java strings, maps and
// arrays into C++ values. The stored VM pointer is the root: getEnv derives the thread's
// environment from it, and without a VM lookups fail and conversions come back empty. Exceptions
// are cleared close to the call that raised them, since JNI permits few calls while one is
// pending. Working references are released along the way, while a class found by a lookup is
// handed to the caller.
constexpr const char* kTag = "JniHelper";

std::atomic<JavaVM*> g_vm{nullptr};
std::atomic<JniHelper::LookupFilter> g_filter{nullptr};

// Detaches the thread on exit when this helper attached it.
struct ThreadAttachment {
  // Stays null on a thread that Java or other code attached, so such a thread is not detached
  // behind its owner's back.
  JavaVM* vm = nullptr;
  // Being thread_local, the object is destroyed on the ending thread itself, which matters because
  // DetachCurrentThread acts on its caller.
  ~ThreadAttachment() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local ThreadAttachment t_attachment;

bool allowedByFilter(const char* className, const char* methodName, const char* signature) {
  // Loaded once, so the null test and the call use the same pointer even if another thread swaps
  // the filter in between.
  JniHelper::LookupFilter filter = g_filter.load();
  return !filter || filter(className, methodName, signature);
}

// The filter is asked once an environment exists but before the class is searched, so a refusal
// creates no reference. info is written only on success; a failed lookup leaves the caller's
// values as they were.
bool lookup(JniMethodInfo& info, const char* className, const char* methodName,
            const char* signature, bool isStatic) {
  if (!className || !methodName || !signature) return false;
  JNIEnv* env = JniHelper::getEnv();
  if (!env) return false;
  if (!allowedByFilter(className, methodName, signature)) return false;
  jclass cls = JniHelper::getClassID(className, env);
  if (!cls) return false;
  jmethodID method = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                              : env->GetMethodID(cls, methodName, signature);
  if (!method) {
    // NoSuchMethodError is expected here: a missing method is an ordinary answer.
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return false;
  }
  info.env = env;
  info.classID = cls;
  info.methodID = method;
  return true;
}

// Calls back into Java, so the exception being described must already be cleared. Failures in here
// are cleared directly: clearException would call describe again, and a toString that keeps
// throwing could recurse without end.
std::string describe(JNIEnv* env, jthrowable error) {
  jclass cls = env->FindClass("java/lang/Object");
  if (!cls) {
    env->ExceptionClear();
    return "(unknown exception)";
  }
  jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
  std::string text = "(unknown exception)";
  if (toString) {
    auto str = static_cast<jstring>(env->CallObjectMethod(error, toString));
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
    } else if (str) {
      text = JniHelper::jstring2string(str);
      env->DeleteLocalRef(str);
    }
  } else {
    env->ExceptionClear();
  }
  env->DeleteLocalRef(cls);
  return text;
}

// Strings are converted directly and other objects through toString, so an Integer 12 becomes
// "12". Null gives the empty text, which makes a null map value and an empty one look alike to the
// caller.
std::string textOf(JNIEnv* env, jobject value) {
  if (!value) return "";
  jclass cls = env->FindClass("java/lang/String");
  std::string text;
  if (cls && env->IsInstanceOf(value, cls)) {
    text = JniHelper::jstring2string(static_cast<jstring>(value));
  } else {
    jclass object = env->FindClass("java/lang/Object");
    jmethodID toString = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
    auto str = static_cast<jstring>(env->CallObjectMethod(value, toString));
    if (!JniHelper::clearException(env, "toString") && str) {
      text = JniHelper::jstring2string(str);
    }
    if (str) env->DeleteLocalRef(str);
    env->DeleteLocalRef(object);
  }
  if (cls) env->DeleteLocalRef(cls);
  return text;
}

void readJsonObject(JNIEnv* env, jobject json, std::map<std::string, std::string>& out) {
  jclass cls = env->GetObjectClass(json);
  jmethodID keys = env->GetMethodID(cls, "keys", "()Ljava/util/Iterator;");
  jmethodID isNull = env->GetMethodID(cls, "isNull", "(Ljava/lang/String;)Z");
  jmethodID optString = env->GetMethodID(cls, "optString", "(Ljava/lang/String;)Ljava/lang/String;");
  // A failed GetMethodID leaves NoSuchMethodError pending; it is cleared and out stays unchanged.
  if (!keys || !isNull || !optString) {
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return;
  }
  jobject iterator = env->CallObjectMethod(json, keys);
  if (JniHelper::clearException(env, "keys") || !iterator) {
    env->DeleteLocalRef(cls);
    return;
  }
  jclass iteratorClass = env->FindClass("java/util/Iterator");
  jmethodID hasNext = env->GetMethodID(iteratorClass, "hasNext", "()Z");
  jmethodID next = env->GetMethodID(iteratorClass, "next", "()Ljava/lang/Object;");
  // Each round releases what it made, so a large object needs no more than a few references.
  while (env->CallBooleanMethod(iterator, hasNext) && !env->ExceptionCheck()) {
    jobject key = env->CallObjectMethod(iterator, next);
    if (JniHelper::clearException(env, "next") || !key) break;
    const std::string keyText = textOf(env, key);
    jstring keyString = JniHelper::newStringUTF(env, keyText);
    std::string value;
    // JSON null has to be caught first, because optString would turn it into the text "null". The
    // value then stays empty, but the key is still stored.
    if (!env->CallBooleanMethod(json, isNull, keyString) && !env->ExceptionCheck()) {
      auto str = static_cast<jstring>(env->CallObjectMethod(json, optString, keyString));
      if (!JniHelper::clearException(env, "optString")) value = JniHelper::jstring2string(str);
      if (str) env->DeleteLocalRef(str);
    }
    // If isNull threw, the condition above skipped optString and left the exception pending; it
    // must be gone before the next round calls Java.
    JniHelper::clearException(env, "isNull");
    out[keyText] = value;
    env->DeleteLocalRef(keyString);
    env->DeleteLocalRef(key);
  }
  // A throwing hasNext ends the loop with its exception still pending. After a normal end or a
  // break this does nothing.
  JniHelper::clearException(env, "hasNext");
  env->DeleteLocalRef(iteratorClass);
  env->DeleteLocalRef(iterator);
  env->DeleteLocalRef(cls);
}

// The methods are looked up on the interfaces, so their IDs serve whichever Map implementation the
// object has.
void readJavaMap(JNIEnv* env, jobject map, std::map<std::string, std::string>& out) {
  jclass mapClass = env->FindClass("java/util/Map");
  jclass setClass = env->FindClass("java/util/Set");
  jclass iteratorClass = env->FindClass("java/util/Iterator");
  jclass entryClass = env->FindClass("java/util/Map$Entry");
  jmethodID entrySet = env->GetMethodID(mapClass, "entrySet", "()Ljava/util/Set;");
  jmethodID iteratorOf = env->GetMethodID(setClass, "iterator", "()Ljava/util/Iterator;");
  jmethodID hasNext = env->GetMethodID(iteratorClass, "hasNext", "()Z");
  jmethodID next = env->GetMethodID(iteratorClass, "next", "()Ljava/lang/Object;");
  jmethodID getKey = env->GetMethodID(entryClass, "getKey", "()Ljava/lang/Object;");
  jmethodID getValue = env->GetMethodID(entryClass, "getValue", "()Ljava/lang/Object;");
  jobject set = env->CallObjectMethod(map, entrySet);
  jobject iterator = nullptr;
  if (!JniHelper::clearException(env, "entrySet") && set) {
    iterator = env->CallObjectMethod(set, iteratorOf);
    if (JniHelper::clearException(env, "iterator")) iterator = nullptr;
  }
  while (iterator && env->CallBooleanMethod(iterator, hasNext) && !env->ExceptionCheck()) {
    jobject entry = env->CallObjectMethod(iterator, next);
    if (JniHelper::clearException(env, "next") || !entry) break;
    jobject key = env->CallObjectMethod(entry, getKey);
    // The result of a call that threw is not usable, so it is replaced by null and the entry is
    // stored with an empty text in that place.
    if (JniHelper::clearException(env, "getKey")) key = nullptr;
    jobject value = env->CallObjectMethod(entry, getValue);
    if (JniHelper::clearException(env, "getValue")) value = nullptr;
    // Different Java keys can share one text: Integer 1 and String "1" both land on "1", and the
    // one iterated later wins.
    out[textOf(env, key)] = textOf(env, value);
    if (key) env->DeleteLocalRef(key);
    if (value) env->DeleteLocalRef(value);
    env->DeleteLocalRef(entry);
  }
  JniHelper::clearException(env, "hasNext");
  if (iterator) env->DeleteLocalRef(iterator);
  if (set) env->DeleteLocalRef(set);
  env->DeleteLocalRef(entryClass);
  env->DeleteLocalRef(iteratorClass);
  env->DeleteLocalRef(setClass);
  env->DeleteLocalRef(mapClass);
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { g_vm = vm; }

JavaVM* JniHelper::getJavaVM() { return g_vm.load(); }

JNIEnv* JniHelper::getEnv() {
  JavaVM* vm = g_vm.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (state == JNI_OK) return env;
  // Only a detached thread can be helped by attaching; another error, such as an unsupported JNI
  // version, ends here.
  if (state != JNI_EDETACHED) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "GetEnv failed with %d", static_cast<int>(state));
    return nullptr;
  }
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
    __android_log_write(ANDROID_LOG_ERROR, kTag, "AttachCurrentThread failed");
    return nullptr;
  }
  // Set only after a successful attach, to have the thread detached at its end. Later calls on
  // this thread take the JNI_OK branch above and do not attach again.
  t_attachment.vm = vm;
  return env;
}

jclass JniHelper::getClassID(const char* className, JNIEnv* env) {
  if (!className) return nullptr;
  if (!env) env = getEnv();
  if (!env) return nullptr;
  jclass cls = env->FindClass(className);
  if (!cls) {
    // NoClassDefFoundError is expected here: a missing class is an ordinary answer.
    env->ExceptionClear();
    return nullptr;
  }
  return cls;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature) {
  return lookup(info, className, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* className,
                              const char* methodName, const char* signature) {
  return lookup(info, className, methodName, signature, false);
}

// Reads UTF-16 because JNI's own UTF functions use modified UTF-8, where NUL takes two bytes and a
// character such as U+1F600 takes six instead of four.
std::string JniHelper::jstring2string(jstring str) {
  if (!str) return "";
  JNIEnv* env = getEnv();
  if (!env) return "";
  const jsize length = env->GetStringLength(str);
  const jchar* chars = env->GetStringChars(str, nullptr);
  if (!chars) {
    clearException(env, "GetStringChars");
    return "";
  }
  // The length is passed along because GetStringChars does not promise a terminator and the text
  // may contain NUL. It counts UTF-16 units, so U+1F600 counts as 2.
  std::string text = Utf16ToUtf8(reinterpret_cast<const char16_t*>(chars),
                                 static_cast<size_t>(length));
  env->ReleaseStringChars(str, chars);
  return text;
}

jstring JniHelper::newStringUTF(JNIEnv* env, const std::string& text) {
  if (!env) env = getEnv();
  if (!env) return nullptr;
  const std::u16string units = Utf8ToUtf16(text);
  jstring str = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                               static_cast<jsize>(units.size()));
  if (!str) clearException(env, "NewString");
  return str;
}

std::map<std::string, std::string> JniHelper::getStringMap(jobject object) {
  std::map<std::string, std::string> out;
  if (!object) return out;
  JNIEnv* env = getEnv();
  if (!env) return out;
  jclass json = getClassID("org/json/JSONObject", env);
  jclass map = getClassID("java/util/Map", env);
  // Either class may be null when it was not found, so each is tested before IsInstanceOf. A
  // JSONObject is not a java.util.Map and needs its own reader.
  if (json && env->IsInstanceOf(object, json)) {
    readJsonObject(env, object, out);
  } else if (map && env->IsInstanceOf(object, map)) {
    readJavaMap(env, object, out);
  }
  if (json) env->DeleteLocalRef(json);
  if (map) env->DeleteLocalRef(map);
  return out;
}

std::vector<std::string> JniHelper::getStringList(jobjectArray array) {
  std::vector<std::string> out;
  if (!array) return out;
  JNIEnv* env = getEnv();
  if (!env) return out;
  const jsize length = env->GetArrayLength(array);
  out.reserve(static_cast<size_t>(length));
  for (jsize i = 0; i < length; ++i) {
    auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    // An exception ends the list early with the texts read so far. A null element is no error: it
    // adds an empty text, so positions still match the array.
    if (clearException(env, "GetObjectArrayElement")) break;
    out.push_back(jstring2string(element));
    if (element) env->DeleteLocalRef(element);
  }
  return out;
}

bool JniHelper::clearException(JNIEnv* env, const char* context) {
  if (!env || !env->ExceptionCheck()) return false;
  // The order matters: the reference is taken while the exception is pending, since clearing drops
  // it, and the clearing comes before describe, which calls Java methods.
  jthrowable error = env->ExceptionOccurred();
  env->ExceptionClear();
  const std::string text = error ? describe(env, error) : "(unknown exception)";
  if (error) env->DeleteLocalRef(error);
  __android_log_print(ANDROID_LOG_ERROR, kTag, "Java exception in %s: %s",
                      context ? context : "JNI call", text.c_str());
  return true;
}

void JniHelper::setLookupFilter(LookupFilter filter) { g_filter = filter; }

}  // namespace vistrel
