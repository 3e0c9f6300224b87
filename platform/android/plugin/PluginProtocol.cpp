// Base of every plugin protocol object.
#include "platform/android/plugin/PluginProtocol.h"

#include <cstdarg>

#include "platform/android/plugin/PluginUtils.h"

namespace vistrel::plugin {
namespace {

std::vector<PluginParam*> collect(PluginParam* first, va_list ap) {
  std::vector<PluginParam*> params;
  if (!first) return params;
  params.push_back(first);
  while (PluginParam* next = va_arg(ap, PluginParam*)) params.push_back(next);
  return params;
}

}  // namespace

PluginProtocol::~PluginProtocol() { PluginUtils::erasePluginJavaData(this); }

std::string PluginProtocol::getPluginVersion() { return callStringFuncWithParam("getPluginVersion", std::vector<PluginParam*>{}); }

std::string PluginProtocol::getSDKVersion() { return callStringFuncWithParam("getSDKVersion", std::vector<PluginParam*>{}); }

void PluginProtocol::setDebugMode(bool debug) {
  PluginParam param(debug);
  callFuncWithParam("setDebugMode", std::vector<PluginParam*>{&param});
}

void PluginProtocol::callFuncWithParam(const char* funcName, PluginParam* param, ...) {
  va_list ap;
  va_start(ap, param);
  std::vector<PluginParam*> params = collect(param, ap);
  va_end(ap);
  callFuncWithParam(funcName, params);
}

void PluginProtocol::callFuncWithParam(const char* funcName, const std::vector<PluginParam*>& params) {
  PluginUtils::callJavaFunction(this, funcName, params, PluginUtils::Result::kVoid);
}

std::string PluginProtocol::callStringFuncWithParam(const char* funcName, PluginParam* param, ...) {
  va_list ap;
  va_start(ap, param);
  std::vector<PluginParam*> params = collect(param, ap);
  va_end(ap);
  return callStringFuncWithParam(funcName, params);
}

std::string PluginProtocol::callStringFuncWithParam(const char* funcName,
                                                    const std::vector<PluginParam*>& params) {
  return PluginUtils::callJavaFunction(this, funcName, params, PluginUtils::Result::kString)
      .stringValue;
}

int PluginProtocol::callIntFuncWithParam(const char* funcName, PluginParam* param, ...) {
  va_list ap;
  va_start(ap, param);
  std::vector<PluginParam*> params = collect(param, ap);
  va_end(ap);
  return callIntFuncWithParam(funcName, params);
}

int PluginProtocol::callIntFuncWithParam(const char* funcName, const std::vector<PluginParam*>& params) {
  return PluginUtils::callJavaFunction(this, funcName, params, PluginUtils::Result::kInt).intValue;
}

bool PluginProtocol::callBoolFuncWithParam(const char* funcName, PluginParam* param, ...) {
  va_list ap;
  va_start(ap, param);
  std::vector<PluginParam*> params = collect(param, ap);
  va_end(ap);
  return callBoolFuncWithParam(funcName, params);
}

bool PluginProtocol::callBoolFuncWithParam(const char* funcName, const std::vector<PluginParam*>& params) {
  return PluginUtils::callJavaFunction(this, funcName, params, PluginUtils::Result::kBool).boolValue;
}

float PluginProtocol::callFloatFuncWithParam(const char* funcName, PluginParam* param, ...) {
  va_list ap;
  va_start(ap, param);
  std::vector<PluginParam*> params = collect(param, ap);
  va_end(ap);
  return callFloatFuncWithParam(funcName, params);
}

float PluginProtocol::callFloatFuncWithParam(const char* funcName,
                                             const std::vector<PluginParam*>& params) {
  return PluginUtils::callJavaFunction(this, funcName, params, PluginUtils::Result::kFloat)
      .floatValue;
}

}  // namespace vistrel::plugin
