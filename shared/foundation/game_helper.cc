// The game-side helper and the static Java calls behind it.
#include "shared/foundation/game_helper.h"

#include <jni.h>

#include <cstdio>
#include <mutex>
#include <utility>

#include "Classes/AppController.h"
#include "platform/android/jni/JniHelper.h"
#include "platform/engine/application.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/label.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/settings_store.h"
#include "shared/foundation/chip_format.h"
#include "shared/foundation/instance_once.h"
#include "shared/foundation/log.h"
#include "shared/foundation/session_hub_link.h"
#include "shared/foundation/string_helper.h"

using vistrel::JniHelper;

namespace {

constexpr const char* kFormatter = "org/vistrel/cpp/NumberFormatter";
constexpr const char* kActivity = "org/vistrel/cpp/AppActivity";
constexpr const char* kDisplay = "org/vistrel/cpp/DeviceHelper";
constexpr const char* kTextToText = "(Ljava/lang/String;)Ljava/lang/String;";

// The Java formatter's answer, or the native format when no Java side runs at all.
std::string formatted(const char* method, int64_t amount,
                      std::string (*native)(int64_t, const std::string&), bool currency) {
  // Only a missing virtual machine selects the native format. When the machine runs but the call
  // yields its default, the result is "0", not the native text.
  if (JniHelper::getJavaVM() == nullptr) {
    return native(amount, currency ? GameHelper::getInstance()->getCurrencyCode() : "");
  }
  std::string text =
      JniHelper::callStaticStringMethod("0", kFormatter, method, kTextToText, std::to_string(amount));
  // Takes the country letters off the currency sign, so a Java answer of "US$500" turns into
  // "$500". The native text above returns before this step.
  StringHelper::replace(text, "US", "");
  return text;
}

}  // namespace

std::atomic<GameHelper*> GameHelper::instance_{nullptr};

GameHelper* GameHelper::getInstance() {
  return ravlen::InstanceOnce(instance_, [] { return new GameHelper(); });
}

// Clears the shared pointer only while it still holds this object, so destroying an old instance
// leaves a newer one in place. The exchange needs a local copy because on failure it overwrites
// its expected value, and "this" cannot be assigned.
GameHelper::~GameHelper() {
  GameHelper* self = this;
  instance_.compare_exchange_strong(self, nullptr);
}

void GameHelper::destroyInstanceForTesting() {
  if (GameHelper* helper = ravlen::InstanceTake(instance_)) helper->release();
}

std::string GameHelper::getChipsInFormat(int64_t amount) {
  return formatted("formatNumber", amount, ravlen::chip_format::Grouped, true);
}
std::string GameHelper::getChipsInFormatWithoutCurrencyCode(int64_t amount) {
  return formatted("formatNumberWithoutCurrency", amount, ravlen::chip_format::Grouped, false);
}
std::string GameHelper::getChipsInShortFormat(int64_t amount) {
  return formatted("getNumInLakhOrCrore", amount, ravlen::chip_format::Short, true);
}
std::string GameHelper::getChipsInShortFormatWithoutCurrencyCode(int64_t amount) {
  return formatted("getNumInLakhOrCroreWithoutCurrencyCode", amount, ravlen::chip_format::Short,
                   false);
}
std::string GameHelper::getChipsInShortFormatWithoutCurrencyCode(int64_t amount, bool) {
  return getChipsInShortFormatWithoutCurrencyCode(amount);
}

bool GameHelper::isDeepLinkUrl(std::string text) {
  return text.find("intent://") != std::string::npos ||
         text.find("glimvane://") != std::string::npos;
}

void GameHelper::parseIntent(std::string link) { parseDeeplink(std::move(link)); }

void GameHelper::WriteEmailTo(std::string to, std::string subject, std::string body) {
  WriteEmailToJNI(std::move(to), std::move(subject), std::move(body));
}

void GameHelper::playVibration() { Vibrate(1); }

void GameHelper::openUrl(std::string url) {
  if (vistrel::Application* app = vistrel::Application::getInstance()) app->openURL(url);
}

void GameHelper::pushNotificationCallBack(std::string token) {
  ravlen::SessionHubLink* hub = ravlen::SessionHubLink::installed();
  if (hub && hub->exists()) hub->SetPushToken(token);
}

void GameHelper::showMessageNotification(std::string text) {
  if (text.empty()) return;
  messages_.push_back(std::move(text));
  AppController* controller = AppController::getDelegate();
  // In the background the whole queue goes, including texts that were waiting before this one, and
  // no step is scheduled. A step scheduled earlier stays so and may then find the queue empty.
  if (controller && controller->IsApplicationRunningInBackground()) {
    messages_.clear();
    return;
  }
  scheduleUpdateMessage(false);
}

void GameHelper::showTopAnimatedNotificationWithMessage(std::string text) {
  showMessageNotification(std::move(text));
}

// Starts the timed step; the float overload of the same name is the step itself. The bool carries
// nothing but the choice of overload, and the cast to Step picks the float one, whose address
// would otherwise be ambiguous.
void GameHelper::scheduleUpdateMessage(bool) {
  using Step = void (GameHelper::*)(float);
  vistrel::Scheduler* scheduler = vistrel::Director::getInstance()->getScheduler();
  // A step that is already scheduled is left alone, so a new message does not restart the wait.
  if (messages_.empty() || scheduler->isScheduled(static_cast<Step>(&GameHelper::scheduleUpdateMessage), this)) {
    return;
  }
  scheduler->schedule(static_cast<Step>(&GameHelper::scheduleUpdateMessage), this, 3.0f, false);
}

// Ends the turn of the front text. The step must be unscheduled before the last call, since the
// bool overload returns early while it is scheduled. With texts A and B queued, the first run
// drops A and schedules again for B; the second drops B, finds the queue empty and leaves no step
// scheduled.
void GameHelper::scheduleUpdateMessage(float) {
  using Step = void (GameHelper::*)(float);
  if (!messages_.empty()) messages_.pop_front();
  vistrel::Director::getInstance()->getScheduler()->unschedule(
      static_cast<Step>(&GameHelper::scheduleUpdateMessage), this);
  scheduleUpdateMessage(false);
}

void GameHelper::removeCachedDataFromOldVersion() {
  vistrel::SettingsStore* store = vistrel::SettingsStore::getInstance();
  if (store->getBoolForKey("clear_data_only_once", false)) return;
  store->setBoolForKey("clear_data_only_once", true);
  store->flush();
}

bool GameHelper::fileExists(std::string path) {
  const std::string full = vistrel::FileUtils::getInstance()->fullPathForFilename(path);
  if (full.empty()) return false;
  // Opening the file makes the answer mean readable, not merely present: a path that resolves but
  // cannot be opened gives false.
  FILE* file = std::fopen(full.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

vistrel::Node* GameHelper::getSpriteWithText(std::string text, std::string image, std::string font,
                                             int fontSize) {
  // Asking the frame cache first keeps createWithSpriteFrameName from being called with a name the
  // cache lacks; such a name goes to create instead.
  vistrel::ui::Scale9Sprite* badge =
      vistrel::SpriteFrameCache::getInstance()->getSpriteFrameByName(image) != nullptr
          ? vistrel::ui::Scale9Sprite::createWithSpriteFrameName(image)
          : vistrel::ui::Scale9Sprite::create(image);
  if (badge == nullptr) {
    ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_ERROR, "GameHelper", "getSpriteWithText: no picture %s",
                                         image.c_str());
    return nullptr;
  }
  vistrel::Label* label = vistrel::Label::createWithSystemFont(text, font, static_cast<float>(fontSize));
  label->setColor(vistrel::Color3B::WHITE);
  label->setAnchorPoint(vistrel::Vec2(0.5f, 0.5f));
  badge->setAnchorPoint(vistrel::Vec2(0.5f, 0.5f));
  const vistrel::Size size = label->getContentSize();
  // The badge grows with the text: a label of 80 by 20 gives a badge of 95 by 30, with the label's
  // centre at 47.5, 15. The size has to be set before setPosition, whose arguments read it, and
  // the label's middle anchor makes that position its centre.
  badge->setContentSize(vistrel::Size(size.width + 15, size.height + 10));
  label->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
  badge->addChild(label);
  return badge;
}

std::vector<std::string> GameHelper::getQueryDataVectorFromDeepLinkUrl(std::string) {
  const std::string data = getQueryDataVectorFromDeepLinkUrlJNI();
  std::vector<std::string> parts;
  // Without this return the final push_back would yield one empty part for empty data instead of
  // no parts.
  if (data.empty()) return parts;
  size_t start = 0;
  // Each blank ends a part, so two in a row leave an empty part between them: "a  b" gives "a", ""
  // and "b". What follows the last blank is added after the loop.
  for (size_t blank; (blank = data.find(' ', start)) != std::string::npos; start = blank + 1) {
    parts.push_back(data.substr(start, blank - start));
  }
  parts.push_back(data.substr(start));
  return parts;
}

float GameHelper::getDeviceScaleFactorForFont() { return getDeviceScaleFactorjni(); }
int GameHelper::getDeviceLayoutSizeType() { return getLayOutSizeJni(); }

// The closure owns its three texts, so it can outlive the caller's strings. The controller is
// looked up when the closure runs, not when it is made; if there is none at that moment, the
// launch is dropped.
std::function<void()> makePushLaunchClosure(std::string first, std::string second,
                                            std::string third) {
  return [first = std::move(first), second = std::move(second), third = std::move(third)] {
    if (AppController* controller = AppController::getDelegate()) {
      controller->onLaunchedFromPush(first, second, third);
    }
  };
}

void parseDeeplink(std::string link) {
  JniHelper::callStaticVoidMethod(kActivity, "ParseIntent", "(Ljava/lang/String;)V", link);
}

void WriteEmailToJNI(std::string to, std::string subject, std::string body) {
  JniHelper::callStaticVoidMethod(kActivity, "WriteEmailTo",
                                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", to,
                                  subject, body);
}

void Vibrate(int) {
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, "Quenbrot Vbriate", "Do vibrt");
  JniHelper::callStaticVoidMethod("org/vistrel/cpp/SoundUtil", "vibrate", "()V");
}

// Unlike the GameHelper methods, this and the next three hand back Java's text without taking "US"
// out, and give "0" instead of the native format when no Java side runs.
std::string getNoFormaterFor(std::string number) {
  return JniHelper::callStaticStringMethod("0", kFormatter, "formatNumber", kTextToText, number);
}
std::string getNoFormaterForLorC(std::string number) {
  return JniHelper::callStaticStringMethod("0", kFormatter, "getNumInLakhOrCrore", kTextToText,
                                           number);
}
std::string getNoFormaterWithoutCurrencyFor(std::string number) {
  return JniHelper::callStaticStringMethod("0", kFormatter, "formatNumberWithoutCurrency",
                                           kTextToText, number);
}
std::string getNoFormaterWithoutCurrencyCodeForLorC(std::string number) {
  return JniHelper::callStaticStringMethod("0", kFormatter, "getNumInLakhOrCroreWithoutCurrencyCode",
                                           kTextToText, number);
}

float getDeviceScaleFactorjni() {
  return JniHelper::callStaticFloatMethod(1.0f, kDisplay, "getDeviceScaleFactor", "()F");
}
int getLayOutSizeJni() { return JniHelper::callStaticIntMethod(0, kDisplay, "getLayOutSizeType", "()I"); }
std::string getQueryDataVectorFromDeepLinkUrlJNI() { return ""; }

void getDeviceLocationJNI() {}
void showPermissionSettingsJni() {}
void PlayYoutubeVideoJNI(std::string) {}
void compressShareImageJNI(std::string) {}
void WhatsappImageShareJNI() {}
void removeCachedDataFromOldVersionJNI() {}
void showTopAnimatedNotificationWithMessageJNI(std::string) {}
void InitializeOcrJNI() {}
void ScanImageJNI(std::string, std::string, std::string) {}
void ShowActionBarNotificationJNI(std::string, bool, std::string, std::string) {}
void ShowActionBarRequestNotificationJNI(std::string, std::string, std::string, std::string,
                                         std::string) {}
void setOrientationJni(std::string) {}
bool isBelowMarshmallowDeviceJni() { return false; }
bool isWhatsAppInstalledJNI() { return false; }
bool androidPermissionForStorageJNI() { return false; }

// Java finds this function by its symbol, which must match the package, class and method names
// there. The token is passed on directly, on the thread that Java called from.
extern "C" JNIEXPORT void JNICALL Java_org_vistrel_plugin_GameHelper_onPushTokenReceived(
    JNIEnv*, jclass, jstring token) {
  GameHelper::getInstance()->pushNotificationCallBack(JniHelper::jstring2string(token));
}
