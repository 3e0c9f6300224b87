// Doubles of the home screen's parts and the result popups.
#include "Classes/testing/TableScreenDoubles.h"

#include <string>

#include "Classes/AppController.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "platform/engine/layer.h"

namespace table_doubles {

namespace {

// Stands in for the home screen's parts and the result popups: each hook that Install sets writes
// a line to the shared session journal, and the popup hooks also return an empty named layer made
// by Popup.
vistrel::Node* Popup(const std::string& name, const std::string& detail) {
  session_doubles::journal().push_back("popup " + name + " " + detail);
  vistrel::Layer* layer = vistrel::Layer::create();
  layer->setName(name);
  return layer;
}

}  // namespace

void Install(AppController* controller) {
  AppController::TableHooks& h = controller->tableHooks();
  h.updateMainSceneChips = [](vistrel::Node*, int64_t chips) {
    session_doubles::journal().push_back("chips " + std::to_string(chips));
  };
  h.showInfoButton = [](vistrel::Node*) { session_doubles::journal().push_back("info-button"); };
  h.createChipsWinLosePopup = [](const std::string& text) {
    return Popup("ChipsWinLosePopup", text);
  };
  h.createLevelUpdateLayer = [] {
    // Read when the hook is called, not when it is installed, and through the current delegate
    // instead of the controller passed to Install.
    const Tarsu_Jabber::PlayerInfoStruct* info = AppController::getDelegate()->getLevelUpInfo();
    return Popup("LevelUpdateLayer", info ? info->newlevel : "-");
  };
  h.createDailyBonusDialog = [](const Tarsu_Jabber::DailyBonusStruct* bonus) {
    // Without a bonus record the journal line is "popup DailyBonusLayer -".
    return Popup("DailyBonusLayer", bonus ? std::to_string(bonus->today) : "-");
  };
}

}  // namespace table_doubles
