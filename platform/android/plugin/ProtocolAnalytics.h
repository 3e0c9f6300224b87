// The analytics protocol (plugin type 2).
#pragma once

#include <map>
#include <string>

#include "platform/android/plugin/PluginProtocol.h"

namespace vistrel::plugin {

using LogEventParamMap = std::map<std::string, std::string>;

class ProtocolAnalytics : public PluginProtocol {
 public:
  void startSession(const char* appKey);
  void stopSession();
  void setSessionContinueMillis(long millis);
  void setCaptureUncaughtException(bool enabled);
  void logError(const char* errorId, const char* message);
  // A null map sends the event alone ("logEvent" with one argument).
  void logEvent(const char* eventId, const LogEventParamMap* params = nullptr);
  void logTimedEventBegin(const char* eventId);
  void logTimedEventEnd(const char* eventId);
};

}  // namespace vistrel::plugin
