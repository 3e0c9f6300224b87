// The application object.
#include "platform/engine/application.h"

#include <cctype>
#include <cstdlib>

#include "platform/engine/director.h"

namespace vistrel {

namespace {

// Holds the process-wide state behind the application object: the current instance, the version
// name and the locale code. The platform side writes the last two through static setters, and the
// getters read them on each call. launch() sets the context attributes first and then returns the
// game's own answer from its launch callback.
Application* g_application = nullptr;
std::string g_version = "1.0";

// Two-letter codes in the order of LanguageType.
constexpr const char* kLanguageCodes[] = {"en", "zh", "fr", "it", "de", "es", "nl",
                                          "ru", "ko", "ja", "hu", "pt", "ar", "nb",
                                          "pl", "tr", "uk", "ro", "bg"};

// Returns a reference, so the setter overwrites the same string that the getter reads. LANG is
// consulted once, on first use: "fr_FR.UTF-8" gives "fr", while "C" is too short and gives "en".
std::string& languageCode() {
  static std::string code = [] {
    const char* lang = std::getenv("LANG");
    std::string text = lang != nullptr ? lang : "";
    return text.size() >= 2 ? text.substr(0, 2) : std::string("en");
  }();
  return code;
}

}  // namespace

Application::Application() { g_application = this; }

Application::~Application() {
  // Destroying an older object leaves a newer instance registered.
  if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

void Application::setAnimationInterval(float interval) {
  Director::getInstance()->setAnimationInterval(interval);
}

void Application::initGLContextAttrs() {}

LanguageType Application::getCurrentLanguage() {
  std::string code = languageCode().substr(0, 2);
  // The cast to unsigned char matters because tolower() is undefined for negative values other
  // than EOF.
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The table has one Norwegian entry, so both other codes are folded into it.
  if (code == "no" || code == "nn") code = "nb";
  for (size_t i = 0; i < std::size(kLanguageCodes); ++i) {
    // The table index is the enum value, so the two orders must match: "de" is at index 4, and
    // GERMAN is 4.
    if (code == kLanguageCodes[i]) return static_cast<LanguageType>(i);
  }
  return LanguageType::ENGLISH;
}

std::string Application::getCurrentLanguageCode() {
  // Goes through the virtual getter, so a subclass that overrides the language changes the code
  // too.
  return kLanguageCodes[static_cast<size_t>(getCurrentLanguage())];
}

Application::Platform Application::getTargetPlatform() { return Platform::OS_ANDROID; }

std::string Application::getVersion() { return g_version; }

bool Application::openURL(const std::string& url) {
  if (url.empty()) return false;
  opened_urls_.push_back(url);
  return true;
}

void Application::applicationScreenSizeChanged(int, int) {}

bool Application::launch() {
  initGLContextAttrs();
  return applicationDidFinishLaunching();
}

void Application::enterBackground() { applicationDidEnterBackground(); }

void Application::enterForeground() { applicationWillEnterForeground(); }

// The code is stored whole and cut to two letters on reading, so "pt-BR" yields Portuguese.
void Application::setSystemLanguageCode(const std::string& code) {
  languageCode() = code.empty() ? std::string("en") : code;
}

void Application::setVersionName(const std::string& version) { g_version = version; }

}  // namespace vistrel
