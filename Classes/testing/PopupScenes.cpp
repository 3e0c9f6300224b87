// Named scenes of the lobby and result popups for the snapshot program and
// the picture tests: each popup over a plain screen, with sample records.
#include <memory>
#include <string>

#include "Classes/AboutGameLayer.h"
#include "Classes/AppController.h"
#include "Classes/BackButtonPopup.h"
#include "Classes/ChipsWinLosePopup.h"
#include "Classes/DailyBonusLayer.h"
#include "Classes/GameWinnerLayer.h"
#include "Classes/LevelUpdateLayer.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/testing/SceneSupport.h"
#include "platform/engine/director.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/scene.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using namespace vistrel;

using scene_support::AppResolution;
using scene_support::Controller;
using scene_support::Over;

// The record is static because the popup gets a bare pointer and the scene is drawn after the
// factory has returned. Each call refills the same object with the same values, so earlier
// pointers stay valid.
Tarsu_Jabber::DailyBonusStruct* SampleBonus() {
  static Tarsu_Jabber::DailyBonusStruct bonus;
  bonus.today = 3;
  bonus.msg = "Come back every day for a bigger bonus!";
  bonus.bonus = {"500", "1000", "1500", "2000", "3000", "4000", "5000", "7500", "10000"};
  return &bonus;
}

// The work is done in the constructor, so creating one object registers the scenes. The scenes are
// passed as factories, and no popup is built here.
struct Registrar {
  Registrar() {
    using fenn_snapshot::registerScene;
    // AppResolution() comes first because Over() places its label by the visible size.
    // Controller() is called for its side effect: it creates a controller when the program has
    // none.
    registerScene({"about", "the about popup", [] { AppResolution(); Controller(); return Over(AboutGameLayer::createAboutLayer()); }, {}});
    registerScene({"quit", "the quit popup of the home screen", [] {
                     AppResolution();
                     Controller();
                     // The z order is passed explicitly here; without it Over() uses 100.
                     return Over(BackButtonPopup::createLayer(), 95);
                   }, {}});
    registerScene({"chips-popup", "the chips won or lost", [] {
                     AppResolution();
                     Controller();
                     return Over(ChipsWinLosePopup::createLayer("You won 5000 chips in your last session."), 2);
                   }, {}});
    registerScene({"winner", "the winner popup (grows for 2 s)", [] {
                     AppResolution();
                     Controller();
                     return Over(GameWinnerLayer::createLayer("25000"));
                   }, {}, 3});
    registerScene({"level-up", "the level-up popup (steps up to 3.7 s)", [] {
                     AppResolution();
                     auto info = std::make_unique<Tarsu_Jabber::PlayerInfoStruct>();
                     info->oldlevel = "7";
                     info->newlevel = "8";
                     info->reward = "2500";
                     // The record moves into the controller, which owns it from here on. This must
                     // happen before createLayer(), which is handed no data of its own.
                     Controller()->setLevelUpInfo(std::move(info));
                     return Over(LevelUpdateLayer::createLayer());
                   }, {}, 4});
    registerScene({"daily-bonus", "the daily bonus popup, day 3 of 9", [] {
                     AppResolution();
                     Controller();
                     return Over(DailyBonusLayer::createDailyBonusDialog(SampleBonus()));
                   }, {}});
  }
};

// Constructed during static initialisation, so linking this file is enough to register the scenes.
// The order relative to globals of other files is not defined, so the constructor must not depend
// on them.
const Registrar registrar;

}  // namespace
