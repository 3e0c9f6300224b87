// Makes the protocol object of a Java plugin from the type number its wrapper answers.
#include "platform/android/plugin/PluginFactory.h"

#include "platform/android/jni/JniHelper.h"
#include "platform/android/plugin/PluginUtils.h"
#include "platform/android/plugin/ProtocolAds.h"
#include "platform/android/plugin/ProtocolAnalytics.h"
#include "platform/android/plugin/ProtocolIAP.h"
#include "platform/android/plugin/ProtocolShare.h"
#include "platform/android/plugin/ProtocolSocial.h"
#include "platform/android/plugin/ProtocolUser.h"

namespace vistrel::plugin {
namespace {

constexpr const char* kWrapper = "org/vistrel/plugin/PluginWrapper";
constexpr const char* kTag = "PluginFactory";

}  // namespace

PluginFactory* PluginFactory::getInstance() {
  static PluginFactory factory;
  return &factory;
}

void PluginFactory::setProtocolCreator(int pluginType, Creator creator) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (creator) {
    creators_[pluginType] = std::move(creator);
  } else {
    creators_.erase(pluginType);
  }
}

std::string PluginFactory::classPathOf(const char* name) {
  return std::string("org/vistrel/plugin/") + (name ? name : "");
}

std::unique_ptr<PluginProtocol> PluginFactory::makeProtocol(int pluginType) {
  switch (pluginType) {
    case kPluginAds: return std::make_unique<ProtocolAds>();
    case kPluginAnalytics: return std::make_unique<ProtocolAnalytics>();
    case kPluginIAP: return std::make_unique<ProtocolIAP>();
    case kPluginShare: return std::make_unique<ProtocolShare>();
    case kPluginUser: return std::make_unique<ProtocolUser>();
    case kPluginSocial: return std::make_unique<ProtocolSocial>();
    default: break;
  }
  Creator creator;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = creators_.find(pluginType);
    if (it != creators_.end()) creator = it->second;
  }
  return creator ? creator() : nullptr;
}

std::unique_ptr<PluginProtocol> PluginFactory::createPlugin(const char* name) {
  if (!name || !*name) return nullptr;
  const std::string classPath = classPathOf(name);
  JniMethodInfo t;
  if (!JniHelper::getStaticMethodInfo(t, kWrapper, "initPlugin",
                                      "(Ljava/lang/String;)Ljava/lang/Object;")) {
    PluginUtils::outputLog(kTag, "Can't find the plugin wrapper");
    return nullptr;
  }
  JNIEnv* env = t.env;
  jstring jname = JniHelper::newStringUTF(env, classPath);
  jobject object = env->CallStaticObjectMethod(t.classID, t.methodID, jname);
  env->DeleteLocalRef(jname);
  if (JniHelper::clearException(env, "initPlugin")) object = nullptr;
  if (!object) {
    env->DeleteLocalRef(t.classID);
    PluginUtils::outputLog(kTag, "Can't find java class %s", classPath.c_str());
    return nullptr;
  }
  int type = -1;
  jmethodID getType = env->GetStaticMethodID(t.classID, "getPluginType", "(Ljava/lang/Object;)I");
  if (getType) {
    type = env->CallStaticIntMethod(t.classID, getType, object);
    if (JniHelper::clearException(env, "getPluginType")) type = -1;
  } else {
    env->ExceptionClear();
  }
  std::unique_ptr<PluginProtocol> plugin = makeProtocol(type);
  if (plugin) {
    plugin->setPluginName(name);
    PluginUtils::setPluginJavaData(plugin.get(), object, classPath);
  } else {
    PluginUtils::outputLog(kTag, "Plugin %s has type %d, which has no protocol", name, type);
  }
  env->DeleteLocalRef(object);
  env->DeleteLocalRef(t.classID);
  return plugin;
}

}  // namespace vistrel::plugin
