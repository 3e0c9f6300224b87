// The plugin layer's bookkeeping and Java glue.
#include "platform/android/plugin/PluginUtils.h"

#include <android/log.h>

#include <algorithm>
#include <cstdarg>
#include <mutex>

#include "platform/android/jni/JniHelper.h"
#include "platform/android/plugin/PluginProtocol.h"

namespace vistrel::plugin {
namespace {

// Loading, unloading and deliveries to a plugin object never overlap; a delivery may load or
// unload on its own thread, hence recursive.
std::recursive_mutex& registryMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

std::map<PluginProtocol*, PluginJavaData>& javaData() {
  static std::map<PluginProtocol*, PluginJavaData> data;
  return data;
}

std::string normalized(std::string className) {
  std::replace(className.begin(), className.end(), '.', '/');
  return className;
}

const char* typeCode(PluginParam::ParamType type) {
  switch (type) {
    case PluginParam::kParamTypeInt: return "I";
    case PluginParam::kParamTypeFloat: return "F";
    case PluginParam::kParamTypeBool: return "Z";
    case PluginParam::kParamTypeString: return "Ljava/lang/String;";
    case PluginParam::kParamTypeStringMap: return "Ljava/util/Hashtable;";
    case PluginParam::kParamTypeNull: break;
  }
  return "";
}

const char* resultCode(PluginUtils::Result result) {
  switch (result) {
    case PluginUtils::Result::kVoid: return "V";
    case PluginUtils::Result::kBool: return "Z";
    case PluginUtils::Result::kInt: return "I";
    case PluginUtils::Result::kFloat: return "F";
    case PluginUtils::Result::kString: return "Ljava/lang/String;";
  }
  return "V";
}

// A copy of the plugin's Java data, taken under the lock.
bool javaDataOf(PluginProtocol* plugin, PluginJavaData& out) {
  std::lock_guard<std::recursive_mutex> lock(registryMutex());
  auto it = javaData().find(plugin);
  if (it == javaData().end()) return false;
  out = it->second;
  return true;
}

}  // namespace

JNIEnv* PluginUtils::getEnv() { return JniHelper::getEnv(); }

void PluginUtils::setPluginJavaData(PluginProtocol* plugin, jobject jobj,
                                    const std::string& className) {
  JNIEnv* env = getEnv();
  if (!plugin || !env) return;
  std::lock_guard<std::recursive_mutex> lock(registryMutex());
  erasePluginJavaData(plugin);
  javaData()[plugin] = PluginJavaData{env->NewGlobalRef(jobj), normalized(className)};
}

const PluginJavaData* PluginUtils::getPluginJavaData(PluginProtocol* plugin) {
  std::lock_guard<std::recursive_mutex> lock(registryMutex());
  auto it = javaData().find(plugin);
  return it == javaData().end() ? nullptr : &it->second;
}

void PluginUtils::erasePluginJavaData(PluginProtocol* plugin) {
  std::lock_guard<std::recursive_mutex> lock(registryMutex());
  auto it = javaData().find(plugin);
  if (it == javaData().end()) return;
  if (JNIEnv* env = getEnv(); env && it->second.jobj) env->DeleteGlobalRef(it->second.jobj);
  javaData().erase(it);
}

PluginProtocol* PluginUtils::getPluginPtr(const std::string& className) {
  const std::string wanted = normalized(className);
  std::lock_guard<std::recursive_mutex> lock(registryMutex());
  for (const auto& [plugin, data] : javaData()) {
    if (data.jclassName == wanted) return plugin;
  }
  return nullptr;
}

void PluginUtils::withPlugin(const std::string& className,
                             const std::function<void(PluginProtocol*)>& fn) {
  std::lock_guard<std::recursive_mutex> lock(registryMutex());
  fn(getPluginPtr(className));
}

std::unique_lock<std::recursive_mutex> PluginUtils::lockPlugins() {
  return std::unique_lock<std::recursive_mutex>(registryMutex());
}

jobject PluginUtils::createJavaMapObject(const std::map<std::string, std::string>* paramMap) {
  JNIEnv* env = getEnv();
  if (!env) return nullptr;
  jclass cls = JniHelper::getClassID("java/util/Hashtable", env);
  if (!cls) return nullptr;
  jmethodID init = env->GetMethodID(cls, "<init>", "()V");
  jmethodID put =
      env->GetMethodID(cls, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
  jobject table = env->NewObject(cls, init);
  if (JniHelper::clearException(env, "Hashtable")) table = nullptr;
  if (table && paramMap) {
    for (const auto& [key, value] : *paramMap) {
      jstring jkey = JniHelper::newStringUTF(env, key);
      jstring jvalue = JniHelper::newStringUTF(env, value);
      jobject previous = env->CallObjectMethod(table, put, jkey, jvalue);
      JniHelper::clearException(env, "Hashtable.put");
      if (previous) env->DeleteLocalRef(previous);
      env->DeleteLocalRef(jkey);
      env->DeleteLocalRef(jvalue);
    }
  }
  env->DeleteLocalRef(cls);
  return table;
}

jobjectArray PluginUtils::createJavaStringArray(const std::vector<std::string>& items) {
  JNIEnv* env = getEnv();
  if (!env) return nullptr;
  jclass cls = JniHelper::getClassID("java/lang/String", env);
  if (!cls) return nullptr;
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(items.size()), cls, nullptr);
  if (JniHelper::clearException(env, "NewObjectArray")) array = nullptr;
  for (size_t i = 0; array && i < items.size(); ++i) {
    jstring item = JniHelper::newStringUTF(env, items[i]);
    env->SetObjectArrayElement(array, static_cast<jsize>(i), item);
    env->DeleteLocalRef(item);
  }
  env->DeleteLocalRef(cls);
  return array;
}

PluginUtils::CallResult PluginUtils::callJavaFunction(PluginProtocol* plugin, const char* funcName,
                                                      const std::vector<PluginParam*>& params,
                                                      Result result) {
  CallResult out;
  PluginJavaData data;
  if (!funcName || !javaDataOf(plugin, data)) return out;
  std::vector<const PluginParam*> used;
  std::string signature = "(";
  for (const PluginParam* param : params) {
    if (!param || param->getCurrentType() == PluginParam::kParamTypeNull) continue;
    used.push_back(param);
    signature += typeCode(param->getCurrentType());
  }
  signature += ")";
  signature += resultCode(result);

  JniMethodInfo t;
  if (!JniHelper::getMethodInfo(t, data.jclassName.c_str(), funcName, signature.c_str())) {
    outputLog("PluginUtils", "Can't find method %s%s of %s", funcName, signature.c_str(),
              data.jclassName.c_str());
    return out;
  }
  JNIEnv* env = t.env;
  std::vector<jvalue> args(used.size());
  std::vector<jobject> refs;
  for (size_t i = 0; i < used.size(); ++i) {
    const PluginParam* param = used[i];
    switch (param->getCurrentType()) {
      case PluginParam::kParamTypeInt: args[i].i = param->getIntValue(); break;
      case PluginParam::kParamTypeFloat: args[i].f = param->getFloatValue(); break;
      case PluginParam::kParamTypeBool: args[i].z = param->getBoolValue() ? JNI_TRUE : JNI_FALSE; break;
      case PluginParam::kParamTypeString:
        args[i].l = JniHelper::newStringUTF(env, param->getStringValue());
        refs.push_back(args[i].l);
        break;
      case PluginParam::kParamTypeStringMap:
        args[i].l = createJavaMapObject(&param->getStrMapValue());
        refs.push_back(args[i].l);
        break;
      case PluginParam::kParamTypeNull: break;
    }
  }
  const jvalue* argv = args.empty() ? nullptr : args.data();
  switch (result) {
    case Result::kVoid: env->CallVoidMethodA(data.jobj, t.methodID, argv); break;
    case Result::kBool: out.boolValue = env->CallBooleanMethodA(data.jobj, t.methodID, argv); break;
    case Result::kInt: out.intValue = env->CallIntMethodA(data.jobj, t.methodID, argv); break;
    case Result::kFloat: out.floatValue = env->CallFloatMethodA(data.jobj, t.methodID, argv); break;
    case Result::kString: {
      auto str = static_cast<jstring>(env->CallObjectMethodA(data.jobj, t.methodID, argv));
      if (!env->ExceptionCheck()) out.stringValue = JniHelper::jstring2string(str);
      if (str) env->DeleteLocalRef(str);
      break;
    }
  }
  if (JniHelper::clearException(env, funcName)) out = CallResult{};
  else out.called = true;
  for (jobject ref : refs) {
    if (ref) env->DeleteLocalRef(ref);
  }
  env->DeleteLocalRef(t.classID);
  return out;
}

bool PluginUtils::callJavaFunctionWithObject(PluginProtocol* plugin, const char* funcName,
                                             const char* signature, jobject arg) {
  PluginJavaData data;
  if (!funcName || !signature || !javaDataOf(plugin, data)) return false;
  JniMethodInfo t;
  if (!JniHelper::getMethodInfo(t, data.jclassName.c_str(), funcName, signature)) {
    outputLog("PluginUtils", "Can't find method %s%s of %s", funcName, signature,
              data.jclassName.c_str());
    return false;
  }
  if (arg) {
    t.env->CallVoidMethod(data.jobj, t.methodID, arg);
  } else {
    t.env->CallVoidMethod(data.jobj, t.methodID);
  }
  t.env->DeleteLocalRef(t.classID);
  return !JniHelper::clearException(t.env, funcName);
}

void PluginUtils::outputLog(const char* tag, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  __android_log_vprint(ANDROID_LOG_DEBUG, tag, format, ap);
  va_end(ap);
}

}  // namespace vistrel::plugin
