// Named scenes of the lobby for the snapshot program and the golden
// pictures, with sample records: a guest "Player" with 25000 chips, the
// stakes 100, 500, 1000 and 5000, and three leaders.
#include "Classes/testing/LobbySnapshotScenes.h"

#include <memory>
#include <string>

#include "Classes/AppController.h"
#include "Classes/LeaderBoardLayer.h"
#include "Classes/MainScene.h"
#include "Classes/SetBetLayer.h"
#include "Classes/ShopLayer.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/testing/SceneSupport.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings_store.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace lobby_snapshots {
namespace {

using namespace vistrel;

using scene_support::AppResolution;
using scene_support::Controller;

// The controller's own figures and the stakes.
void SampleAccount(const std::string& chips, const std::string& winPercent) {
  AppController* controller = Controller();
  auto* money = new Tarsu_Jabber::PlayerUpdateMoneyStruct();
  money->message = "Initial money";
  // Amounts travel as text in these records, which is why the callers pass the chips as a string.
  money->money = chips;
  money->winpercent = winPercent;
  controller->OnPlayerUpdateMoneyReceived(money);
  auto* modes = new Tarsu_Jabber::GameModeInfoStruct();
  // The default is one of the four stakes listed next.
  modes->public_table.default_boot = "500";
  modes->public_table.boot = {"100", "500", "1000", "5000"};
  // Matched to the stakes by position, so both lists keep the same length and order. A prize is
  // four stakes less a tenth: 4 x 500 = 2000, less 200, is 1800.
  modes->public_table.winprice = {"360", "1800", "3600", "18000"};
  modes->private_table.variation_rounds = 5;
  controller->onGameModeInfoReceived(modes);
}

void Login(const std::string& key) {
  SettingsStore* settings = SettingsStore::getInstance();
  settings->setStringForKey("LoginKey", key);
  // All three keys are written on each call, so a scene does not show the login of the scene
  // before it.
  settings->setStringForKey("GuestLoginKey", key == "Facebook" ? "" : "Player");
  settings->setStringForKey("GuestAvatarImageKey", "AvtarImages/guest_avatar_3.png");
}

// A home screen whose status dialog is gone after its first frame.
Scene* Home(const std::string& loginKey, std::function<Node*()> popup = {}) {
  Login(loginKey);
  Scene* scene = MainScene::createScene();
  // Takes the last child of the scene as the home layer. The dialog is looked up and the popup
  // added under it, so another child added after it would break both.
  Node* home = scene->getChildren().back();
  // Waits for the first frame, because the home screen puts its status dialog up by itself. The
  // popup function is captured by value, since Home has returned by the time the task runs.
  home->scheduleOnce(
      [home, popup](float) {
        if (Node* dialog = home->getChildByTag(AppController::kStatusDialogTag)) dialog->removeFromParent();
        // The popup is created only now, with the account and login already set and the dialog out
        // of the way; a null layer is passed over.
        if (popup) {
          if (Node* layer = popup()) home->addChild(layer, 100);
        }
      },
      0, "lobby-snapshot");
  return scene;
}

Tarsu_Jabber::LeaderBoardInfoStruct SampleLeaders() {
  Tarsu_Jabber::LeaderBoardInfoStruct board;
  // The rows are awkward on purpose of coverage: a name too long for a usual column, an amount
  // that is not a number, and a status with a capital letter beside one without.
  const char* rows[][5] = {{"1", "Asha", "250000", "12", "online"},
                           {"2", "Bruno with a very long name indeed", "98000", "9", "offline"},
                           {"3", "Chen", "abc", "7", "Online"}};
  for (const auto& r : rows) {
    Tarsu_Jabber::LeaderInfoStruct row;
    row.rank = r[0];
    row.name = r[1];
    row.money = r[2];
    row.level = r[3];
    row.status = r[4];
    board.leader.push_back(row);
  }
  return board;
}

}  // namespace

// Registers the lobby's scenes, which differ in balance, login and popup. A builder sets the
// resolution, feeds the sample account through the controller's receive handlers, then lets Home
// store the login and create the home screen. A popup is passed as a function, so it is made a
// frame later on top of the home layer. The account must come before Home, so that the screen is
// built with its figures known.
void RegisterScenes() {
  using fenn_snapshot::registerScene;
  registerScene({"home", "the home screen of a guest", [] {
                   AppResolution();
                   SampleAccount("25000", "40");
                   return Home("GUEST");
                 }, {}, 0.5});
  registerScene({"home-facebook", "the home screen of a Facebook login before its name is known", [] {
                   AppResolution();
                   SampleAccount("25000", "40");
                   return Home("Facebook");
                 }, {}, 0.5});
  registerScene({"stake-picker", "the stake picker for a public table", [] {
                   AppResolution();
                   SampleAccount("25000", "40");
                   return Home("GUEST", [] { return SetBetLayer::createLayer(0); });
                 }, {}, 0.5});
  registerScene({"stake-picker-variation", "the stake picker for a trump-variation table", [] {
                   AppResolution();
                   SampleAccount("25000", "40");
                   return Home("GUEST", [] { return SetBetLayer::createLayer(1); });
                 }, {}, 0.5});
  registerScene({"stake-picker-unaffordable", "the stake picker with a balance below the stake", [] {
                   AppResolution();
                   // 200 chips lie between the lowest stake of 100 and the default of 500, so the
                   // stake first offered is out of reach while a smaller one is not.
                   SampleAccount("200", "40");
                   return Home("GUEST", [] { return SetBetLayer::createLayer(0); });
                 }, {}, 0.5});
  registerScene({"leaderboard", "the leaderboard popup with three leaders", [] {
                   AppResolution();
                   SampleAccount("25000", "40");
                   // The layer gets the address of the board and is created a frame after this
                   // builder has returned, so a local record would be gone by then. The static one
                   // is filled again on each build.
                   static Tarsu_Jabber::LeaderBoardInfoStruct board;
                   board = SampleLeaders();
                   return Home("GUEST", [] { return LeaderBoardLayer::CreateLayer(&board); });
                 }, {}, 0.5});
  registerScene({"shop", "the chips shop", [] {
                   AppResolution();
                   SampleAccount("25000", "40");
                   return Home("GUEST", [] { return ShopLayer::CreateLayer(); });
                 }, {}, 0.5});
}

namespace {
// The snapshot program gets the scenes by linking this file.
struct Registrar {
  // Runs while static objects are initialised, so the scenes are registered before main begins.
  Registrar() { RegisterScenes(); }
} registrar;
}  // namespace

}  // namespace lobby_snapshots
