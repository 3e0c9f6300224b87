// A fake application controller for the layer's tests: it records the table
// model's requests and keeps the animations it is handed. It defines the
// controller's constructor, destructor and engine callbacks itself, so the
// model's tests need nothing of the real controller.
#include "Classes/AppController.h"

#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "Classes/tests/fakes/FakeAppController.h"

namespace fakes {

std::vector<int> AppControllerLog::animationCodes() const {
  std::vector<int> codes;
  for (const auto& anim : animations) codes.push_back(anim->getEvent());
  return codes;
}

void AppControllerLog::reset() { *this = AppControllerLog(); }

AppControllerLog& appController() {
  static AppControllerLog log;
  return log;
}

}  // namespace fakes

AppController* AppController::s_delegate = nullptr;

AppController::AppController() { s_delegate = this; }

// The fake controller never makes a table screen; its member's destructor
// only has to link.
TarsuViewController::~TarsuViewController() = default;

AppController::~AppController() {
  if (s_delegate == this) s_delegate = nullptr;
}

bool AppController::applicationDidFinishLaunching() { return true; }
void AppController::applicationDidEnterBackground() {}
void AppController::applicationWillEnterForeground() {}
void AppController::initGLContextAttrs() {}

AppController* AppController::getDelegate() {
  static AppController controller;
  return &controller;
}

int AppController::getMySeatIndex() const { return fakes::appController().mySeatIndex; }

void AppController::SendTrumpCard(const std::string& trump) {
  fakes::appController().calls.push_back("SendTrumpCard " + trump);
}

void AppController::SendBetValue(const std::string& bid) {
  fakes::appController().calls.push_back("SendBetValue " + bid);
}

void AppController::SendCardThrow(const std::string& card) {
  fakes::appController().calls.push_back("SendCardThrow " + card);
}

void AppController::leaveTable() { fakes::appController().calls.push_back("leaveTable"); }

void AppController::dologout() { fakes::appController().calls.push_back("dologout"); }

void AppController::onLaunchedFromPush(std::string, std::string, std::string) {
  fakes::appController().calls.push_back("onLaunchedFromPush");
}

void AppController::syncTarsutable(const std::string&) {
  fakes::appController().calls.push_back("syncTarsutable");
}

void AppController::updateUIOnNetworkEvent(TarsuAnimations* animation) {
  std::unique_ptr<TarsuAnimations> owned(animation);
  fakes::AppControllerLog& log = fakes::appController();
  ++log.animationCount;
  if (log.keepAnimations) log.animations.push_back(std::move(owned));
}
