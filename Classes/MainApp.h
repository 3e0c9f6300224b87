// The login adapter over the session hub: connection settings, the hub's
// signals, the guest id, login with its network retry, logout; and the wall
// clock that every timer of the table reads.
#ifndef CLASSES_MAINAPP_H_
#define CLASSES_MAINAPP_H_

#include <functional>
#include <string>
#include <vector>

#include "talk/base/sigslot.h"

class CJabber;
namespace buzz {
class XmppClientSettings;
}

// One entry of a pushed friend list, as the controller reads it.
struct FriendInfo {
  std::string name;
  std::string friendId;
  std::string jid;
  std::string vcard;
  std::string status;
  std::string money;
  std::string fbImageUrl;
  bool noVcard = false;
};

// One per process (g_mainApp), made by the launch and never deleted. Main
// thread only, except InitListeners (XMPP thread).
class MainApp : public sigslot::has_slots<sigslot::single_threaded> {
 public:
  // The deployment's connection values; the build sets the defaults.
  struct Connection {
    std::string serverHost;
    int serverPort = 5222;
    std::string xmppDomain;
    std::string serviceJid;
    bool useTls = false;
    // The words around the device id that make the guest id (a password).
    std::string guestPrefix;
    std::string guestSuffix;
  };
  // What the adapter asks the device; the device helper by default.
  struct Device {
    std::function<bool()> networkAvailable;
    std::function<std::string()> androidId;
    std::function<void(std::function<void(bool*)>)> setNetworkChangeListener;
  };

  static constexpr int kNetworkRetryTag = 7893409;
  static constexpr float kNetworkRetrySeconds = 3.0f;

  MainApp();
  ~MainApp() override;
  MainApp(const MainApp&) = delete;
  MainApp& operator=(const MainApp&) = delete;

  // The build's connection values; a test or a driver may replace them
  // before a MainApp is made.
  static Connection& connection();
  // Replaces what is asked of the device (tests, the driver); empty members
  // keep the device helper.
  static void setDevice(Device device);
  // Whether the device has network, as the device (or its replacement) says.
  static bool IsNetworkAvailable();

  // Seconds since 1970 on the wall clock, with millisecond resolution.
  // Any thread.
  static double GetUTCTimeIntervalSince1970();
  // |t| (seconds since 1970) minus now: positive while |t| is ahead.
  static double GetUTCTimeIntervalSinceCurrent(double t);

  // Creates the hub with |settings| and connects its signals to this adapter.
  void CreateJabber(buzz::XmppClientSettings* settings);
  // The launch's start: SSL, settings, reachability, device id and guest id.
  void StartApp();
  // Derives (or reads) the guest id; an empty |deviceId| is replaced by the
  // install's random id.
  void startMainAppOnDeviceIdReceived(const std::string& deviceId);
  // Logs in as a guest or with the stored Facebook account, only while the
  // session is logged out and the app is in the foreground; without network
  // shows the waiting text and retries every 3 s.
  void DoLoginMainApp();
  // Ends the session; with none the controller hears of the logout at once.
  void DoLogoutMainApp(bool requested);
  // Keeps the settings' user name and password in protected storage.
  void Configure();

  // The hub's signals (main thread but InitListeners).
  void LoggedIn();
  void StateChange();
  void LoggedOut(const int& error, const int& subcode, const bool& flag, const std::string text);
  void InitListeners();
  // Creates and starts the table snapshot listener (XMPP thread).
  void TableInfoListener();
  // Called on the XMPP thread with the namespace of each table listener as
  // it is started (tests); an empty function removes it.
  static void setListenerObserver(std::function<void(const std::string&)> observer);
  void OnFriendsList(std::vector<FriendInfo>* list, bool end);
  void OnDeepLinkReceived(std::string link);
  void OnSetPushTokenSuccess();
  void OnSetPushTokenError();

  CJabber* getSessionHub() const { return m_sessionHub; }
  buzz::XmppClientSettings* getSettings() const { return m_settings; }
  // The persistent guest id in lower case; never logged.
  const std::string& getGuestId() const { return m_guestId; }
  bool m_pushNotificationsOn = false;

 private:
  // The retry after 3 s without network.
  void RetryLogin();

  CJabber* m_sessionHub = nullptr;
  buzz::XmppClientSettings* m_settings = nullptr;  // owned by the hub
  std::string m_guestId;
};

// The one adapter; null until the launch makes it.
extern MainApp* g_mainApp;

#endif  // CLASSES_MAINAPP_H_
