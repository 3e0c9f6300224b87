// The bridge to the app's Java device helper: device and app facts, identifiers, reachability,
// the Java side's later deliveries, and URL placeholders.
#ifndef SHARED_FOUNDATION_DEVICE_HELPER_H_
#define SHARED_FOUNDATION_DEVICE_HELPER_H_

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "talk/base/thread_annotations.h"

namespace ravlen {

// One per process, made on first use from whichever thread asks first and never destroyed.
// Getters run on the main thread (the Android id also on Java threads); the Java entry points
// run on Java threads. Cached texts and the reachable flag are read and written only under the
// recursive mutex, which is never held across a call into Java. Callbacks run on the main
// thread; a callback list is taken under the mutex and called outside it, so a callback that
// registers again waits for the next delivery.
class DeviceHelper {
 public:
  using ResultCallback = std::function<void(bool, std::string)>;
  using NetworkListener = std::function<void(bool*)>;
  using IntentCallback = std::function<void(std::map<std::string, std::string>)>;

  static DeviceHelper* getInstance();

  DeviceHelper(const DeviceHelper&) = delete;
  DeviceHelper& operator=(const DeviceHelper&) = delete;

  // Facts cached once non-empty (an empty answer is asked again next time).
  std::string getAndroidId();
  std::string getOperator();
  std::string getDeviceModel();
  std::string getDeviceOEM();
  // Cached too, and replaced on each report of regained reachability.
  std::string getNetworkType();
  // The advertising id the Java side delivered; while there is none, asks Java again first.
  std::string getAdvertisingId();

  // Facts asked on every call; empty when Java cannot answer.
  std::string getAppName();
  // The version without a Java side is the build's own.
  std::string getAppVersion();
  std::string getDeviceOsVer();
  std::string getInstallerStoreName();
  std::string getAllowedPermissions();
  std::string getCurrencyCode();
  std::string getCurrencySymbol();
  std::string getCountry();
  std::string getInstalledApplications();
  std::string getDeviceSizeType();
  // Asked on every call; false without Java.
  bool IsNetworkAvailable();
  bool isAppOnForeground();
  // |n| formatted by Java; empty, or for the short form |n| in decimal, without Java.
  std::string getNumberInFormat(long n);
  std::string getNumberInShortFormat(long n);
  void copyStringToClipBoard(std::string text);
  // Asks Java for a position; it arrives through the location entry point.
  void getLocation();
  // The query pairs of |url| as parsed by Java; empty without Java.
  std::map<std::string, std::string> getKeyValueFromUrl(std::string url);
  // Queues a non-empty |callback| for the path that Java delivers later, then asks Java.
  void saveAndGetImagePathInExternalStorage(std::string image, ResultCallback callback);

  std::string getDeviceIdType() { return "androidId"; }
  std::string getAppSource() { return "PlayStore"; }
  void preventFileFromiCloudStorage() {}
  // The engine's current language as an upper-case English name.
  std::string getLocaleLanguage();
  // The name of a language number 0..18; "ENGLISH" for any other.
  static std::string localeLanguageName(int language);

  // The persistent unique identifier: in memory, else stored under "unique_identifier", else
  // from Java (then stored, even when empty). A non-empty |callback| replaces any callback
  // still waiting; it is called on the main thread once an identifier is known. Empty when
  // Java will deliver it later.
  std::string getUniqueIdentifier(bool flag, ResultCallback callback);
  std::string getNormalizedDeviceId() { return getUniqueIdentifier(false, nullptr); }
  // The same scheme under "unique_device_identifier", not reading the in-memory identifier.
  std::string getDeviceId(bool flag, ResultCallback callback);
  // The last identifier handed to onDeviceIdRcvd (empty before).
  std::string getSavedUniqueIdentifier();
  // Delivers an identifier: saved at once, then on the main thread made the unique
  // identifier (stored when non-empty) and handed to the waiting callback. Any thread.
  void onDeviceIdRcvd(bool success, std::string id);

  // Appends a non-empty listener; each reachability report posts it to the main thread with a
  // new flag that the listener owns. Any thread.
  void SetNetworkChangeListener(NetworkListener listener);
  // The reachability report of the Java receiver. Any thread.
  void OnNetworkReachabilityChange(bool isReachable);
  // Replaces the cached network type with Java's current answer.
  void updateNetworkType();
  // The last reachability reported (Java's answer at construction before that).
  bool isReachable();
  // Replaces the intent callback; the application controller installs its own. Any thread.
  void setIntentCallback(IntentCallback callback);
  // Hands an intent message to the intent callback on the main thread (dropped without one).
  void onMessageFromIntentRecieved(std::map<std::string, std::string> message);
  // Hands an image path to every waiting callback on the main thread.
  void onExternalPathReceived(bool success, std::string path);
  // Hands a position to the location manager on the main thread.
  void updateLocation(bool success, std::string latitude, std::string longitude);
  // Stores the advertising id the Java side delivered. Any thread.
  void setAdvertisingId(std::string id);

  // Fills the placeholders of a URL of a trusted host in place.
  // Device identifiers and the password go only into https URLs. Never logged.
  void formatUrl(std::string& url);
  // Whether the URL's host is one of the maker's trusted domains, or Facebook's.
  bool isRavlenUrl(std::string url);
  bool isFacebookUrl(std::string url);
  // The node of the player's own JID; empty while no session is open or without the hub.
  std::string getUserID();
  // The password of the current login; empty without the hub.
  std::string getToken();
  // Replaces every |from| (never empty) left to right, resuming after each inserted text.
  static void replaceStringInPlace(std::string& text, const std::string& from,
                                   const std::string& to);
  // ASCII case-insensitive equality.
  static bool equalsIgnoreCase(std::string a, std::string b);
  // The host that a URL requests, as the transfer's URL parser reads it; empty when it is not
  // an http(s) URL, the parser refuses it, or its authority is not a plain host name (user
  // information, a backslash, percent-encoding, bytes outside letters, digits, "-" and ".").
  static std::string requestedHost(const std::string& url);
  // Whether the URL has a plain host (as above) and the https scheme.
  static bool isHttpsUrl(const std::string& url);

  // The device texts held at this moment, without asking Java; a fact never
  // fetched is empty. Any thread.
  struct HeldFacts {
    std::string unique_identifier;
    std::string android_id;
    std::string advertising_id;
    std::string device_maker;
    std::string device_model;
    std::string operator_name;
  };
  HeldFacts heldFacts();

  // Tests only: drops the instance so that the next getInstance makes a fresh one.
  static void destroyInstanceForTesting();

 private:
  DeviceHelper();
  ~DeviceHelper();

  // Returns the cache, first filling it from |ask| when it is empty.
  std::string cached(std::string DeviceHelper::*field, const std::function<std::string()>& ask);
  // The main-thread step of onDeviceIdRcvd.
  void deliverDeviceId(bool success, const std::string& id);
  // Queues |fn| on the engine's main-thread queue.
  static void postToMain(std::function<void()> fn);

  static std::atomic<DeviceHelper*> instance_;

  const char* const tag_ = "DeviceHelper";
  std::recursive_mutex mutex_;
  std::string uniqueIdentifier_ GUARDED_BY(mutex_);
  std::string androidId_ GUARDED_BY(mutex_);
  std::string advertisingId_ GUARDED_BY(mutex_);
  std::string deviceMaker_ GUARDED_BY(mutex_);
  std::string networkType_ GUARDED_BY(mutex_);
  std::string deviceModel_ GUARDED_BY(mutex_);
  std::string operator_ GUARDED_BY(mutex_);
  bool reachable_ GUARDED_BY(mutex_) = false;
  std::string savedUniqueIdentifier_ GUARDED_BY(mutex_);
  std::vector<NetworkListener> networkListeners_ GUARDED_BY(mutex_);
  std::vector<ResultCallback> deviceIdCallbacks_ GUARDED_BY(mutex_);
  std::vector<ResultCallback> imagePathCallbacks_ GUARDED_BY(mutex_);
  IntentCallback intentCallback_ GUARDED_BY(mutex_);
};

}  // namespace ravlen

// The static calls on the Java helper behind the getters; each yields its default without
// Java (false, nothing, the empty text, or for getNumberInShortJNI the argument).
bool isNetworkAvailableAndroidJNI();
void getAdvertisingIdJNI();
std::string getAndroidIdJNI();
std::string getDeviceIdJNI(bool flag);
std::string getAppNameJNI();
std::string getInstalledApplicationsJNI();
std::string getDeviceSizeTypeJNI();
std::string getInstallerStoreNameJNI();
std::string getAppVersionJNI();
std::string getOperatorJNI();
std::string getDeviceOEMJNI();
std::string getDeviceOSVersionJNI();
std::string getDeviceModelJNI();
std::string getNetworkTypeJNI();
void getLocationJNI();
void copyStringToClipBoardJNI(std::string text);
std::string getNumberInFormatJNI(std::string number);
std::string getCurrencySymbolJNI();
std::string getNumberInShortJNI(std::string number);
std::string getCountryJNI();
std::string getCurrencyCodeJNI();
std::string getAllowedPermissionsJNI();
void saveAndGetImagePathInExternalStorageJNI(std::string image);
std::map<std::string, std::string> getKeyValueFromUrlJNI(std::string url);
bool isAppOnForegroundJNI();

#endif  // SHARED_FOUNDATION_DEVICE_HELPER_H_
