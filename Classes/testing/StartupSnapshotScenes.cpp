// The launch's named scenes.
#include "Classes/testing/StartupSnapshotScenes.h"

#include <memory>

#include "Classes/AppController.h"
#include "Classes/GuestLogin.h"
#include "Classes/LoginScene.h"
#include "Classes/MainApp.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/ShowSplash.h"
#include "Classes/testing/SceneSupport.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/glview.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/testing/engine_test_support.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace startup_snapshots {
namespace {

using vistrel::Director;
using vistrel::Scene;

using scene_support::AppResolution;

// The settings are written before the scene is created, so it starts with them in place. The name
// is stored even when empty, but a negative avatar leaves both avatar keys as they were. Otherwise
// avatar must be a valid index into stockAvatars(): 5 stores "5" and the entry at index 5.
Scene* SignUp(const std::string& name, int avatar, bool pressLogin) {
  AppResolution();
  vistrel::SettingsStore* settings = vistrel::SettingsStore::getInstance();
  settings->setStringForKey("GuestNickName", name);
  if (avatar >= 0) {
    settings->setStringForKey("GuestAvatarKey", std::to_string(avatar));
    settings->setStringForKey("GuestAvatarImageKey", GuestLogin::stockAvatars()[avatar]);
  }
  Scene* scene = GuestLogin::createScene();
  if (pressLogin) {
    // Once the screen is built: login with the box empty.
    scene->scheduleOnce(
        [](float) {
          // The layer is looked up when the callback runs, because the scene has to be the running
          // one by then. If another layer is on top, the cast yields null and nothing is pressed.
          if (auto* layer = dynamic_cast<GuestLogin*>(RunningMainLayer())) layer->doGuestLogin();
        },
        0, "press-login");
  }
  return scene;
}

// The launch's controller, alive until the picture is drawn.
std::unique_ptr<AppController>& Controller() {
  // Empty until Launch() fills it and again after EndLaunch(). Unlike the shared helper of the
  // same name, it creates nothing on demand, and the reference lets callers replace or reset the
  // pointer.
  static std::unique_ptr<AppController> controller;
  return controller;
}

// Starts the real launch path instead of building a scene, in a fixed order: storage directory,
// controller, launch, then the timed tap. The tap is scheduled with the controller as target and
// "play-offline" as key, and EndLaunch() needs the same pair to cancel it.
Scene* Launch() {
  // Protected storage beside the snapshot's settings.
  fenn::android::ProtectedStorage::getInstance()->setDirectory(
      vistrel::FileUtils::getInstance()->getWritablePath() + "/protected");
  Controller() = std::make_unique<AppController>();
  Controller()->applicationDidFinishLaunching();
  // "Play Offline" at 3 s, where the login scene puts it.
  Director::getInstance()->getScheduler()->schedule(
      [](float) {
        // Size and origin are read when the timer fires, so the point fits the resolution in force
        // then. With a visible area of 960 x 640 at origin 0, 0 the tap lands at 768, 320.
        const vistrel::Size v = Director::getInstance()->getVisibleSize();
        const vistrel::Vec2 o = Director::getInstance()->getVisibleOrigin();
        vistrel::testing::tap(vistrel::Vec2(o.x + 0.8f * v.width, o.y + 0.5f * v.height));
      },
      Controller().get(), 0, 0, 3.0f, false, "play-offline");
  // There is no scene to hand back, since the launched controller puts up its own.
  return nullptr;
}

// The timer is cancelled while the controller still exists, because its pointer identifies the
// target. Clearing g_mainApp after the delete leaves no dangling pointer, and a second call does
// nothing.
void EndLaunch() {
  if (Controller()) Director::getInstance()->getScheduler()->unschedule("play-offline", Controller().get());
  Controller().reset();
  delete g_mainApp;
  g_mainApp = nullptr;
}

}  // namespace

void RegisterScenes() {
  using fenn_snapshot::registerScene;
  registerScene({"splash", "the launch splash",
                 [] {
                   AppResolution();
                   return ShowSplash::showSplash();
                 },
                 {}});
  registerScene({"login", "the login scene",
                 [] {
                   AppResolution();
                   return LoginScene::createScene();
                 },
                 {}});
  registerScene({"guest-signup", "the guest sign-up on a first visit", [] { return SignUp("", -1, false); }, {}});
  registerScene({"guest-signup-typed", "the guest sign-up with a name and avatar 5",
                 [] { return SignUp("Ann Lee", 5, false); },
                 {}});
  registerScene({"guest-signup-empty", "the guest sign-up after login with no name",
                 [] { return SignUp("", -1, true); },
                 {}});
  // Launch leaves a live controller and a timer behind, so it is registered together with its
  // teardown.
  registerScene({"launch", "a whole launch: splash, login scene, \"Play Offline\" at 3 s", Launch, EndLaunch});
}

// The snapshot program links this file: its scenes are there from the start.
namespace {
// RegisterScenes() returns void, so the comma expression supplies a value to initialise the
// constant with. The constant exists only to make the call run during static initialisation.
const bool registered = (RegisterScenes(), true);
}  // namespace

}  // namespace startup_snapshots
