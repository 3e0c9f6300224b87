// The game-side helper for what the app's Java part offers: chip formats, deep links, mail,
// vibration, URLs, the push token path and a few fixed platform answers.
#ifndef SHARED_FOUNDATION_GAME_HELPER_H_
#define SHARED_FOUNDATION_GAME_HELPER_H_

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/node.h"
#include "platform/engine/ref.h"

// One per process, made on first use (also on the Java thread of the push-token entry) and
// never released. Everything but pushNotificationCallBack runs on the main thread.
class GameHelper : public vistrel::Ref {
 public:
  static GameHelper* getInstance();
  ~GameHelper() override;

  // An amount in decimal, formatted by the Java number formatter with the first "US" removed;
  // "0" when the formatter is missing. Without a Java side the native formats answer: grouped
  // ("25,000") and short ("25K"), the first of each pair after the currency code.
  std::string getChipsInFormat(int64_t amount);
  std::string getChipsInFormatWithoutCurrencyCode(int64_t amount);
  std::string getChipsInShortFormat(int64_t amount);
  std::string getChipsInShortFormatWithoutCurrencyCode(int64_t amount);
  std::string getChipsInShortFormatWithoutCurrencyCode(int64_t amount, bool);

  // True when the text contains "intent://" or "glimvane://" (case-sensitive).
  static bool isDeepLinkUrl(std::string text);
  // Hands the link to the Java activity's parser.
  void parseIntent(std::string link);
  // Opens the Java mail composer.
  void WriteEmailTo(std::string to, std::string subject, std::string body);
  void playVibration();
  // Opens the URL through the engine's application object.
  void openUrl(std::string url);
  int getDeviceType() { return 3; }
  // Hands a token from Java to the session hub once it exists (dropped before). Any thread.
  void pushNotificationCallBack(std::string token);

  // The message queue: the first text is the one on show for 3 seconds. An empty text is
  // ignored; a text shown while the app is in the background empties the queue.
  void showMessageNotification(std::string text);
  void showTopAnimatedNotificationWithMessage(std::string text);
  // Schedules the periodic step unless the queue is empty or the step is scheduled.
  void scheduleUpdateMessage(bool);
  // The periodic step: drops the first text and schedules again for the next.
  void scheduleUpdateMessage(float);
  // The queued texts, first on show.
  const std::deque<std::string>& messageQueue() const { return messages_; }

  // Sets the settings flag "clear_data_only_once" once; removes nothing else.
  void removeCachedDataFromOldVersion();
  // True when the path, resolved through the engine's search paths, opens for reading.
  bool fileExists(std::string path);
  // A white label of |text| in the system font |font| at |fontSize|, centred on a nine-slice
  // sprite of |image| (a cached frame name, else a file) sized to the label plus 15 by 10.
  // Null, and logged, when the image cannot be loaded.
  vistrel::Node* getSpriteWithText(std::string text, std::string image, std::string font, int fontSize);
  // Always empty: the Java side supplies no query data.
  std::vector<std::string> getQueryDataVectorFromDeepLinkUrl(std::string url);

  // Fixed answers of this platform.
  float getDeviceScaleFactorForFont();
  int getDeviceLayoutSizeType();
  float getDeviceScaleFactor() { return 1.0f; }
  float getSystemVersion() { return 10.0f; }
  std::string getPlatform() { return "android"; }
  std::string getCurrencyCode() { return ""; }
  std::string GetAppFolderPath() { return ""; }
  std::string getLocalizedDownloadUrlForString(std::string, std::string) { return ""; }
  double GetUTCTimeIntervalSince1970() { return 0; }
  bool IsIPhone() { return false; }
  bool isWhatsAppInstalled() { return false; }
  bool isBelowMarshmallowDevice() { return false; }
  bool doesFileExistsAtPath(std::string, bool) { return false; }
  bool removeItemAtPath(std::string) { return true; }
  void setOrientation(std::string) {}
  void changeDeviceOrientation(int) {}
  void viewDidLoad() {}
  void exitApp() {}
  void showPermissionSettings() {}
  void getLocation() {}
  void InitializeOcr() {}
  void ScanImage(std::string, std::string, std::string) {}
  void ShowActionBarNotification(std::string, bool, std::string, std::string) {}
  void ShowActionBarRequestNotification(std::string, std::string, std::string, std::string,
                                        std::string) {}
  void PlayYoutubeVideo(std::string) {}
  void compressImage(std::string) {}
  void WhatsappImageShare() {}
  void removeSpecialTournamentAssetsDataForName(std::string) {}

  // Tests only: drops the instance so that the next getInstance makes a fresh one.
  static void destroyInstanceForTesting();

 private:
  GameHelper() = default;

  static std::atomic<GameHelper*> instance_;

  std::deque<std::string> messages_;
};

// The static Java calls behind the helper; each yields its default without Java.
void parseDeeplink(std::string link);
void WriteEmailToJNI(std::string to, std::string subject, std::string body);
void Vibrate(int level);
std::string getNoFormaterFor(std::string number);
std::string getNoFormaterForLorC(std::string number);
std::string getNoFormaterWithoutCurrencyFor(std::string number);
std::string getNoFormaterWithoutCurrencyCodeForLorC(std::string number);
float getDeviceScaleFactorjni();
int getLayOutSizeJni();
std::string getQueryDataVectorFromDeepLinkUrlJNI();

// The closure that the push-launch entry queues for the main thread: it hands the three texts,
// in order, to the application controller (nothing without one).
std::function<void()> makePushLaunchClosure(std::string first, std::string second,
                                            std::string third);

// Platform calls that have no effect here.
void getDeviceLocationJNI();
void showPermissionSettingsJni();
void PlayYoutubeVideoJNI(std::string);
void compressShareImageJNI(std::string);
void WhatsappImageShareJNI();
void removeCachedDataFromOldVersionJNI();
void showTopAnimatedNotificationWithMessageJNI(std::string);
void InitializeOcrJNI();
void ScanImageJNI(std::string, std::string, std::string);
void ShowActionBarNotificationJNI(std::string, bool, std::string, std::string);
void ShowActionBarRequestNotificationJNI(std::string, std::string, std::string, std::string,
                                         std::string);
void setOrientationJni(std::string);
bool isBelowMarshmallowDeviceJni();
bool isWhatsAppInstalledJNI();
bool androidPermissionForStorageJNI();

#endif  // SHARED_FOUNDATION_GAME_HELPER_H_
