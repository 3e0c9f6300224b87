// The attribution tracker's wrapper; every operation is without effect.
#ifndef SHARED_SERVICES_APPS_FLYER_HANDLER_H_
#define SHARED_SERVICES_APPS_FLYER_HANDLER_H_

#include <map>
#include <string>

// The wrapper's plugin; getting the instance clears it and nothing sets it.
extern void* pluginProtocol;

class AppsFlyerHandler {
 public:
  // The wrapper, created on first use.
  static AppsFlyerHandler* getInstance();
  // Deletes the wrapper; a later getInstance makes a new one.
  static void destruct();
  // Whether a wrapper exists now.
  static bool exists() { return instance_ != nullptr; }

  AppsFlyerHandler(const AppsFlyerHandler&) = delete;
  AppsFlyerHandler& operator=(const AppsFlyerHandler&) = delete;

  void setAppsFlyerKey(const std::string&) {}
  void setUserId(const std::string&) {}
  void setCurrencyCode(const std::string&) {}
  void sendTracking() {}
  void trackEvent(const std::string&, const std::map<std::string, std::string>&) {}
  void registerUninstall(const std::string&) {}

  const char* tag() const { return tag_; }

 private:
  AppsFlyerHandler() = default;
  ~AppsFlyerHandler() = default;

  static AppsFlyerHandler* instance_;

  const char* const tag_ = "AppsFlyerHandler";
};

#endif  // SHARED_SERVICES_APPS_FLYER_HANDLER_H_
