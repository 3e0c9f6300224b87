// The analytics plugin's wrapper.
#include "shared/services/flurry_handler.h"

#include "platform/android/plugin/PluginManager.h"
#include "platform/android/plugin/ProtocolAnalytics.h"
#include "shared/foundation/log.h"

using vistrel::plugin::PluginManager;
using vistrel::plugin::ProtocolAnalytics;

// Passes analytics calls to a plugin that is held only between startSession and stopSession.
// startSession has to come first: until it has loaded the plugin, the other calls write log lines
// and send nothing. After stopSession the wrapper stays usable, and a new startSession loads the
// plugin again.
const char* const PLUGIN_NAME = "AnalyticsFlurry";

FlurryHandler* FlurryHandler::instance_ = nullptr;

namespace {

// Without the plugin (as on a desktop) every call says so, at debug level.
void notLoaded(const char* tag, const char* operation) {
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, tag,
                                       "%s : Plugin Not Loaded! Did you call start session?",
                                       operation);
}

}  // namespace

FlurryHandler* FlurryHandler::getInstance() {
  if (!instance_) instance_ = new FlurryHandler();
  return instance_;
}

void FlurryHandler::destruct() {
  delete instance_;
  instance_ = nullptr;
}

// Unloads a plugin still held, without ending its session; stopSession() is the call that does
// both.
FlurryHandler::~FlurryHandler() {
  if (plugin_) {
    PluginManager::getInstance()->unloadPlugin(PLUGIN_NAME);
    plugin_ = nullptr;
  }
}

void FlurryHandler::startSession(const std::string& key) {
  if (!plugin_) {
    // A failed load or a plugin of another type leaves plugin_ null, so the next startSession()
    // tries again.
    plugin_ = dynamic_cast<ProtocolAnalytics*>(PluginManager::getInstance()->loadPlugin(PLUGIN_NAME));
  }
  ravlen::Log* log = ravlen::Log::getInstance();
  log->writeLog(ravlen::Log::LOG_LEVEL_TRACE, tag_, "Starting session");
  if (plugin_) {
    plugin_->startSession(key.c_str());
  } else {
    log->writeLog(ravlen::Log::LOG_LEVEL_INFO, tag_, "Problem in loading plugin Analytics");
  }
}

void FlurryHandler::logEvent(const char* name, std::map<std::string, std::string>* params) {
  // Stands in for a null |params|; it must last until the plugin call below, which gets the map's
  // address.
  const std::map<std::string, std::string> empty;
  const std::map<std::string, std::string>& map = params ? *params : empty;
  // Ten parameters pass quietly and eleven log an error. The check precedes the plugin test, so it
  // reports even with no plugin loaded.
  if (map.size() > kParamLimit) {
    ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_ERROR, tag_,
                                         "FLURRY_PARAM_LIMIT exceeded");
  }
  if (!plugin_) return notLoaded(tag_, "logEvent");
  plugin_->logEvent(name, &map);
}

void FlurryHandler::logError(const char* errorId, const char* message) {
  if (!plugin_) return notLoaded(tag_, "logError");
  plugin_->logError(errorId, message);
}

void FlurryHandler::logPageView(const char*) {
  if (!plugin_) return notLoaded(tag_, "logPageView");
  plugin_->callFuncWithParam("logPageView", nullptr);
}

void FlurryHandler::stopSession() {
  ravlen::Log* log = ravlen::Log::getInstance();
  log->writeLog(ravlen::Log::LOG_LEVEL_TRACE, tag_, "Stopped session");
  if (plugin_) {
    plugin_->stopSession();
    PluginManager::getInstance()->unloadPlugin(PLUGIN_NAME);
  }
  log->writeLog(ravlen::Log::LOG_LEVEL_TRACE, tag_, "Plugin unloaded");
  // Clearing the pointer keeps the destructor from unloading a second time and makes later calls
  // report the missing plugin.
  plugin_ = nullptr;
}

void FlurryHandler::setCaptureUncaughtException(bool capture) {
  if (!plugin_) return notLoaded(tag_, "setCaptureUncaughtException");
  plugin_->setCaptureUncaughtException(capture);
}
