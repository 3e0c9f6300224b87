// Fixed texts of the analytics router: file names, settings and ini keys, tracker names.
#ifndef SHARED_SERVICES_ANALYTICS_CONSTANTS_H_
#define SHARED_SERVICES_ANALYTICS_CONSTANTS_H_

namespace ravlen {
namespace analytics {

inline constexpr const char* kKeysIni = "keys.ini";
inline constexpr const char* kEventsIni = "events.ini";
inline constexpr const char* kKeysUrl = "keysUrl";
inline constexpr const char* kEventsUrl = "eventsUrl";
inline constexpr const char* kFlurryKey = "flurry_key";
inline constexpr const char* kAppsflyerKey = "appsflyer_key";
inline constexpr const char* kTrackerSection = "Tracker";
inline constexpr const char* kEventSection = "Event";
inline constexpr const char* kFlurryParamsNum = "flurryparamsnum";
inline constexpr const char* kFlurryKeyPrefix = "flurrykey";
inline constexpr const char* kFlurryValuePrefix = "flurryvalue";
inline constexpr const char* kAppsflyerParamsNum = "appsflyerparamsnum";
inline constexpr const char* kAppsflyerKeyPrefix = "appsflyerkey";
inline constexpr const char* kAppsflyerValuePrefix = "appsflyervalue";
inline constexpr const char* kOwnParamsNum = "ravlenanalyticsparamsnum";
inline constexpr const char* kOwnKeyPrefix = "ravlenanalyticskey";
inline constexpr const char* kOwnValuePrefix = "ravlenanalyticsvalue";
inline constexpr const char* kFlurry = "flurry";
inline constexpr const char* kAppsflyer = "appsflyer";
inline constexpr const char* kOwnService = "ravlenanalytics";
inline constexpr const char* kNotCustomEvent = "NotCustomEvent";
// Seconds a downloaded ini file stays in the web cache.
inline constexpr unsigned long kIniTtl = 31536000;

}  // namespace analytics
}  // namespace ravlen

#endif  // SHARED_SERVICES_ANALYTICS_CONSTANTS_H_
