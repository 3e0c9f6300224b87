// The analytics plugin's wrapper: sessions, events, errors and page views.
#ifndef SHARED_SERVICES_FLURRY_HANDLER_H_
#define SHARED_SERVICES_FLURRY_HANDLER_H_

#include <map>
#include <string>

namespace vistrel::plugin {
class ProtocolAnalytics;
}

// The plugin's name, as loaded and unloaded.
extern const char* const PLUGIN_NAME;

// One per process, on the caller's thread (the main thread on the live path).
// Without a loaded plugin every call only logs.
class FlurryHandler {
 public:
  // Events above this many parameters are logged as over the limit (and sent).
  static constexpr size_t kParamLimit = 10;

  // The wrapper, created on first use without a plugin.
  static FlurryHandler* getInstance();
  // Unloads the plugin when one is held and deletes the wrapper.
  static void destruct();

  FlurryHandler(const FlurryHandler&) = delete;
  FlurryHandler& operator=(const FlurryHandler&) = delete;

  // Loads the plugin when none is held and starts a session with |key|.
  void startSession(const std::string& key);
  // Records one event; a null map counts as empty.
  void logEvent(const char* name, std::map<std::string, std::string>* params);
  void logError(const char* errorId, const char* message);
  // The plugin's page view; the page name is not passed on.
  void logPageView(const char* page);
  // Ends the session and unloads the plugin.
  void stopSession();
  void setCaptureUncaughtException(bool capture);

 private:
  FlurryHandler() = default;
  ~FlurryHandler();

  static FlurryHandler* instance_;

  const char* const tag_ = "FLURRY";
  vistrel::plugin::ProtocolAnalytics* plugin_ = nullptr;  // owned by the plugin manager
};

#endif  // SHARED_SERVICES_FLURRY_HANDLER_H_
