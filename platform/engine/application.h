// The application object that the engine drives: launch, background and
// foreground callbacks, the device language and opening URLs.
#ifndef PLATFORM_ENGINE_APPLICATION_H_
#define PLATFORM_ENGINE_APPLICATION_H_

#include <string>
#include <vector>

namespace vistrel {

// The device language, in this fixed order.
enum class LanguageType {
  ENGLISH = 0,
  CHINESE,
  FRENCH,
  ITALIAN,
  GERMAN,
  SPANISH,
  DUTCH,
  RUSSIAN,
  KOREAN,
  JAPANESE,
  HUNGARIAN,
  PORTUGUESE,
  ARABIC,
  NORWEGIAN,
  POLISH,
  TURKISH,
  UKRAINIAN,
  ROMANIAN,
  BULGARIAN,
};

// One per process: the constructor makes it the instance. The game derives
// from it and answers the three lifecycle callbacks.
class Application {
 public:
  enum class Platform { OS_LINUX, OS_ANDROID };

  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The instance; null when none exists.
  static Application* getInstance();

  // Called once when the process has started; returns true to go on.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  // Sets the director's frame interval.
  virtual void setAnimationInterval(float interval);
  // Called before the GL view exists to set the context attributes.
  virtual void initGLContextAttrs();
  // The device language (English for an unknown one).
  virtual LanguageType getCurrentLanguage();
  // The device language as a two-letter code ("en", "fr", ...).
  virtual std::string getCurrentLanguageCode();
  virtual Platform getTargetPlatform();
  // The app's version name.
  virtual std::string getVersion();
  // Opens |url| in the platform's browser or handler; false for an empty URL.
  virtual bool openURL(const std::string& url);
  virtual void applicationScreenSizeChanged(int width, int height);

  // The engine's side, as the platform runs it: the context attributes and
  // the launch callback; then the background and foreground callbacks.
  bool launch();
  void enterBackground();
  void enterForeground();

  // The device's locale code, "en" when unset (the stand-in reads $LANG).
  static void setSystemLanguageCode(const std::string& code);
  static void setVersionName(const std::string& version);
  // URLs opened so far, for tests.
  const std::vector<std::string>& getOpenedURLs() const { return opened_urls_; }

 private:
  std::vector<std::string> opened_urls_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_APPLICATION_H_
