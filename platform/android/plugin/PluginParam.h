// One parameter of a named plugin call: nothing, an int, a float, a bool, a text or a text map.
#pragma once

#include <map>
#include <string>

namespace vistrel::plugin {

class PluginParam {
 public:
  enum ParamType {
    kParamTypeNull = 0,
    kParamTypeInt,
    kParamTypeFloat,
    kParamTypeBool,
    kParamTypeString,
    kParamTypeStringMap,
  };

  PluginParam() = default;
  explicit PluginParam(int value) : type_(kParamTypeInt), int_(value) {}
  explicit PluginParam(float value) : type_(kParamTypeFloat), float_(value) {}
  explicit PluginParam(bool value) : type_(kParamTypeBool), bool_(value) {}
  explicit PluginParam(const char* value) : type_(kParamTypeString), string_(value ? value : "") {}
  explicit PluginParam(const std::string& value) : type_(kParamTypeString), string_(value) {}
  explicit PluginParam(const std::map<std::string, std::string>& value)
      : type_(kParamTypeStringMap), map_(value) {}

  ParamType getCurrentType() const { return type_; }
  int getIntValue() const { return int_; }
  float getFloatValue() const { return float_; }
  bool getBoolValue() const { return bool_; }
  const std::string& getStringValue() const { return string_; }
  const std::map<std::string, std::string>& getStrMapValue() const { return map_; }

 private:
  ParamType type_ = kParamTypeNull;
  int int_ = 0;
  float float_ = 0.0f;
  bool bool_ = false;
  std::string string_;
  std::map<std::string, std::string> map_;
};

}  // namespace vistrel::plugin
