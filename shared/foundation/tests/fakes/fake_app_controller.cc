// The foundation tests' fake application controller: the controller's constructor, destructor,
// engine callbacks and the calls the foundation makes, nothing of the real controller.
#include "shared/foundation/tests/fakes/fake_app_controller.h"

#include "Classes/AppController.h"
#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"

namespace foundation_fakes {

std::vector<PushLaunch>& pushLaunches() {
  static std::vector<PushLaunch> launches;
  return launches;
}

}  // namespace foundation_fakes

AppController* AppController::s_delegate = nullptr;

AppController::AppController() { s_delegate = this; }

// The fake controller never makes a table screen; its member's destructor
// only has to link.
TarsuViewController::~TarsuViewController() = default;

AppController::~AppController() {
  if (s_delegate == this) s_delegate = nullptr;
}

bool AppController::applicationDidFinishLaunching() { return true; }
void AppController::applicationDidEnterBackground() { m_inBackground = true; }
void AppController::applicationWillEnterForeground() { m_inBackground = false; }
void AppController::initGLContextAttrs() {}

AppController* AppController::getDelegate() { return s_delegate; }

void AppController::onLaunchedFromPush(std::string first, std::string second, std::string third) {
  m_pushLaunch = {first, second, third};
  foundation_fakes::pushLaunches().push_back({m_pushLaunch, std::this_thread::get_id()});
}

// The table model's calls on the controller, which the linker may pull in with the model;
// nothing here has a table.
int AppController::getMySeatIndex() const { return 0; }
void AppController::SendTrumpCard(const std::string&) {}
void AppController::SendBetValue(const std::string&) {}
void AppController::SendCardThrow(const std::string&) {}
void AppController::leaveTable() {}
void AppController::syncTarsutable(const std::string&) {}
void AppController::updateUIOnNetworkEvent(TarsuAnimations* animation) { delete animation; }
