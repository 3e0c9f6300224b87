// Base of every plugin protocol object: the plugin's name and calls of Java methods by name.
#pragma once

#include <string>
#include <vector>

#include "platform/android/plugin/PluginParam.h"

namespace vistrel::plugin {

// A named call builds its Java signature from the parameters' types, one argument each: int
// "I", float "F", bool "Z", text "Ljava/lang/String;", text map "Ljava/util/Hashtable;"; a null
// or empty parameter adds no argument. A call whose method is missing does nothing and answers
// the result type's default (false, 0, 0.0, empty text).
class PluginProtocol {
 public:
  PluginProtocol() = default;
  virtual ~PluginProtocol();
  PluginProtocol(const PluginProtocol&) = delete;
  PluginProtocol& operator=(const PluginProtocol&) = delete;

  void setPluginName(const char* name) { name_ = name ? name : ""; }
  const char* getPluginName() const { return name_.c_str(); }

  std::string getPluginVersion();
  std::string getSDKVersion();
  void setDebugMode(bool debug);

  // The variadic forms take parameter pointers ended by a null pointer; the first may be null.
  void callFuncWithParam(const char* funcName, PluginParam* param, ...);
  void callFuncWithParam(const char* funcName, const std::vector<PluginParam*>& params);
  std::string callStringFuncWithParam(const char* funcName, PluginParam* param, ...);
  std::string callStringFuncWithParam(const char* funcName, const std::vector<PluginParam*>& params);
  int callIntFuncWithParam(const char* funcName, PluginParam* param, ...);
  int callIntFuncWithParam(const char* funcName, const std::vector<PluginParam*>& params);
  bool callBoolFuncWithParam(const char* funcName, PluginParam* param, ...);
  bool callBoolFuncWithParam(const char* funcName, const std::vector<PluginParam*>& params);
  float callFloatFuncWithParam(const char* funcName, PluginParam* param, ...);
  float callFloatFuncWithParam(const char* funcName, const std::vector<PluginParam*>& params);

 private:
  std::string name_;
};

}  // namespace vistrel::plugin
