// The analytics router: tracker start-up from the ini files, server parameters, event routing
// and the own endpoint's requests.
#ifndef SHARED_SERVICES_ANALYTICS_HANDLER_H_
#define SHARED_SERVICES_ANALYTICS_HANDLER_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shared/foundation/json_library.h"
#include "shared/foundation/analytics_link.h"
#include "shared/services/general_params.h"
#include "talk/base/sigslot.h"

namespace talk_common {
struct AnalyticsParameter;
}

namespace ravlen {

class IniReader;

// "android": the keys file's section and the default platform parameter.
extern const char* const PLATFORM;

// One per process, kept for its life. Main thread, except onInitListeners (the hub's XMPP
// thread) and notifyServer (any thread; it moves the notice to the main thread). The slot
// holder locks its connections, as the hub's signal is emitted on the XMPP thread.
class AnalyticsHandler : public sigslot::has_slots<sigslot::multi_threaded_local>,
                         public AnalyticsLink {
 public:
  using ParamMap = std::map<std::string, std::string>;

  // One member added to a JSON object by addParamToJson.
  struct JsonParam {
    enum Type { kObject = 3, kArray = 4, kText = 5, kNumber = 6 };
    rapidjson::Value* target = nullptr;  // not owned
    rapidjson::Document::AllocatorType* allocator = nullptr;
    std::string name;
    std::string value;
    std::vector<std::string> list;
    int type = kText;
    std::string objectName = "ObjectDefaultName";
  };

  // The router, created on first use: connected to the hub's SignalInitListeners (when the
  // hub exists), installed as the foundation's analytics link, both ini files read.
  static AnalyticsHandler* getInstance();
  // Tests only: the next getInstance creates a router afresh, as at a new launch.
  static void destroyInstanceForTesting();

  AnalyticsHandler(const AnalyticsHandler&) = delete;
  AnalyticsHandler& operator=(const AnalyticsHandler&) = delete;

  // Starts the trackers: Flurry, AppsFlyer, the own service.
  void initialize();
  // Reads "keys.ini" and "events.ini": the downloaded copies when the web cache has them,
  // else the bundled resources.
  void readIni();
  void initializeFlurry();
  void initializeAppsflyer();
  void initializeRavlenAnalytics();
  // A tracker's parameter map from the events file: name i -> number list i, for i = 1..N.
  ParamMap getKeyValMapForTracker(const std::string& section, const std::string& countKey,
                                  const std::string& keyPrefix, const std::string& valuePrefix);

  // XMPP thread, at each login: starts the analytics-parameter listener.
  void onInitListeners();
  // Takes the pushed parameters and frees them; fetches changed ini files from trusted https
  // URLs and keeps a URL only once its download succeeded.
  void setParamsFromServer(talk_common::AnalyticsParameter* params);
  // Hands the notice to the install tracker on the main thread.
  void notifyServer(RequestType type, const std::string& referral) override;
  void setSessionStartTime();
  void onPushTokenReceived(const std::string&) {}
  void setUserLevel(const std::string& level);
  void setCaptureUncaughtException(bool capture);
  // Ends the Flurry session and deletes the AppsFlyer wrapper.
  void stop();
  void stopFlurry();
  void stopAppsflyer();

  // Routes an event to the trackers that the events file names for it.
  void logEvent(const char* name, const ParamMap& params);
  void logError(const char* errorId, const char* message, const ParamMap& params);
  void logPageView(const char* page, const ParamMap& params);
  // Brings the general parameters up to date.
  void fillGeneralParams();
  // The pieces between separators: adjacent separators give an empty piece, nothing follows
  // a final separator, an empty text gives none.
  static std::vector<std::string> getVectorFromTokenSeperatedString(const std::string& text,
                                                                    char separator);
  // The text without spaces at either end.
  static std::string trim(const std::string& text);
  // Sends one event to the own endpoint; the answer is not read.
  void sendEvent(const std::string& name, const ParamMap& params);
  // The own endpoint's URL carrying the event as a URL-encoded JSON payload.
  std::string buildRequest(const std::string& name, const ParamMap& params);
  // "&" unless first, the name, "=" and the URL-encoded value.
  static std::string addParam(const std::string& name, const std::string& value, bool first);
  static void addParamToJson(JsonParam param);

  GeneralParams& generalParams() { return params_; }
  const ParamMap& flurryMap() const { return flurryMap_; }
  const ParamMap& appsflyerMap() const { return appsflyerMap_; }
  const ParamMap& ownServiceMap() const { return ownServiceMap_; }

 private:
  enum class Kind { kEvent, kError, kPageView };

  AnalyticsHandler();
  ~AnalyticsHandler() override;

  void route(Kind kind, const char* name, const char* message, const ParamMap& params);
  // The tracker's filled map with the caller's new names added when |custom|.
  ParamMap trackerParams(const ParamMap& trackerMap, const ParamMap& params, bool custom);
  // Fetches |url| into the cache under |cacheKey| when it differs from the stored one.
  void refreshIni(const std::string& url, const char* cacheKey, const char* settingsKey);

  static AnalyticsHandler* instance_;

  const char* const tag_ = "ANALYTICS";
  GeneralParams params_;
  std::unique_ptr<IniReader> keysReader_;
  std::unique_ptr<IniReader> eventsReader_;
  bool customParams_ = true;
  ParamMap flurryMap_;
  ParamMap appsflyerMap_;
  ParamMap ownServiceMap_;
  // Expires with the router: closures queued for the main thread check it.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_ANALYTICS_HANDLER_H_
