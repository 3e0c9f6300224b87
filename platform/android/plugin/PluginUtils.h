// The plugin layer's bookkeeping and Java glue: plugin objects by Java class name, Java maps,
// named calls and the layer's debug log.
#pragma once

#include <jni.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/android/plugin/PluginParam.h"

namespace vistrel::plugin {

class PluginProtocol;

// The Java side of a plugin: a global reference to its object and its class path.
struct PluginJavaData {
  jobject jobj = nullptr;
  std::string jclassName;
};

class PluginUtils {
 public:
  enum class Result { kVoid, kBool, kInt, kFloat, kString };
  struct CallResult {
    bool called = false;  // false when the plugin, the VM or the method is missing
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
  };

  static JNIEnv* getEnv();

  // Registers a plugin's Java side; takes a new global reference to jobj.
  static void setPluginJavaData(PluginProtocol* plugin, jobject jobj, const std::string& className);
  static const PluginJavaData* getPluginJavaData(PluginProtocol* plugin);
  // Forgets the plugin and releases its global reference.
  static void erasePluginJavaData(PluginProtocol* plugin);

  // The plugin object created for a Java class ("org/vistrel/plugin/Name", dots accepted), or
  // null. Use withPlugin where the object must outlive the lookup.
  static PluginProtocol* getPluginPtr(const std::string& className);
  // Calls fn with the plugin object (or null) while no plugin can be loaded or unloaded by
  // another thread. Result entries on Java threads deliver through this.
  static void withPlugin(const std::string& className,
                         const std::function<void(PluginProtocol*)>& fn);

  // The lock under which plugins are loaded, unloaded and delivered to (recursive).
  static std::unique_lock<std::recursive_mutex> lockPlugins();

  // Calls fn with the plugin registered for the class name when it is a Protocol (a result
  // entry's delivery); nothing when there is none or it is of another kind.
  template <typename Protocol, typename Fn>
  static void deliverTo(const std::string& className, Fn&& fn) {
    withPlugin(className, [&](PluginProtocol* plugin) {
      if (auto* protocol = dynamic_cast<Protocol*>(plugin)) fn(protocol);
    });
  }

  // A new java/util/Hashtable holding the map (a local reference), or null without a VM.
  static jobject createJavaMapObject(const std::map<std::string, std::string>* paramMap);
  // A new String[] (a local reference), or null without a VM.
  static jobjectArray createJavaStringArray(const std::vector<std::string>& items);

  // Calls the plugin's Java method by name; the signature follows from the parameters.
  static CallResult callJavaFunction(PluginProtocol* plugin, const char* funcName,
                                     const std::vector<PluginParam*>& params, Result result);
  // Calls the plugin's Java method with a signature and one object argument (or none).
  static bool callJavaFunctionWithObject(PluginProtocol* plugin, const char* funcName,
                                         const char* signature, jobject arg);

  // The layer's debug log: the platform log at debug priority.
  static void outputLog(const char* tag, const char* format, ...)
      __attribute__((format(printf, 2, 3)));
};

}  // namespace vistrel::plugin
