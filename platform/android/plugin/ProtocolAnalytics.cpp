// The analytics protocol (plugin type 2).
#include "platform/android/plugin/ProtocolAnalytics.h"

namespace vistrel::plugin {

void ProtocolAnalytics::startSession(const char* appKey) {
  PluginParam key(appKey);
  callFuncWithParam("startSession", std::vector<PluginParam*>{&key});
}

void ProtocolAnalytics::stopSession() { callFuncWithParam("stopSession", std::vector<PluginParam*>{}); }

void ProtocolAnalytics::setSessionContinueMillis(long millis) {
  PluginParam value(static_cast<int>(millis));
  callFuncWithParam("setSessionContinueMillis", std::vector<PluginParam*>{&value});
}

void ProtocolAnalytics::setCaptureUncaughtException(bool enabled) {
  PluginParam value(enabled);
  callFuncWithParam("setCaptureUncaughtException", std::vector<PluginParam*>{&value});
}

void ProtocolAnalytics::logError(const char* errorId, const char* message) {
  PluginParam id(errorId);
  PluginParam text(message);
  callFuncWithParam("logError", std::vector<PluginParam*>{&id, &text});
}

void ProtocolAnalytics::logEvent(const char* eventId, const LogEventParamMap* params) {
  PluginParam id(eventId);
  if (!params) {
    callFuncWithParam("logEvent", std::vector<PluginParam*>{&id});
    return;
  }
  PluginParam map(*params);
  callFuncWithParam("logEvent", std::vector<PluginParam*>{&id, &map});
}

void ProtocolAnalytics::logTimedEventBegin(const char* eventId) {
  PluginParam id(eventId);
  callFuncWithParam("logTimedEventBegin", std::vector<PluginParam*>{&id});
}

void ProtocolAnalytics::logTimedEventEnd(const char* eventId) {
  PluginParam id(eventId);
  callFuncWithParam("logTimedEventEnd", std::vector<PluginParam*>{&id});
}

}  // namespace vistrel::plugin
