// A fixture for the lobby's tests: an engine with a 960 x 640 screen on the
// asset pack, fixed label metrics, sound on, the real controller with the
// home screen's hooks, and the analytics events it logs.
#ifndef CLASSES_TESTS_LOBBY_FIXTURE_H_
#define CLASSES_TESTS_LOBBY_FIXTURE_H_

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/GameSoundManager.h"
#include "Classes/MainScene.h"
#include "Classes/tests/screen_test_helpers.h"
#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace lobby_test {

using namespace vistrel;
using namespace vistrel::ui;

class LobbyTest : public ::testing::Test {
 protected:
  LobbyTest() : engine_(Size(960, 640)) {}

  void SetUp() override {
    Label::setMetrics(Label::Metrics::FIXED);
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    fenn_snapshot::useAssetPack("");
    controller_ = std::make_unique<AppController>();
    controller_->sessionHooks().logEvent = [this](const std::string& name,
                                                   const std::map<std::string, std::string>&) {
      events_.push_back(name);
    };
    controller_->sessionHooks().isMainScene = [](Node* n) { return dynamic_cast<MainScene*>(n) != nullptr; };
    MainScene::InstallControllerHooks(controller_.get());
    GameSoundManager::getInstance()->updateApplicationSounds();
    AudioEngine::getInstance()->reset();
    guest("Player", "AvtarImages/guest_avatar_3.png");
  }

  void TearDown() override {
    controller_.reset();
    Label::setMetrics(Label::Metrics::FIXED);
  }

  static void guest(const std::string& name, const std::string& avatar) {
    SettingsStore* s = SettingsStore::getInstance();
    s->setStringForKey("LoginKey", "GUEST");
    s->setStringForKey("GuestLoginKey", name);
    s->setStringForKey("GuestAvatarImageKey", avatar);
  }

  // A new home screen as the running scene, entered; the status dialog that
  // its entry shows goes unless |keepStatus|.
  MainScene* showHome(bool keepStatus = false) {
    Scene* scene = MainScene::createScene();
    if (Director::getInstance()->getRunningScene() == nullptr) {
      Director::getInstance()->runWithScene(scene);
    } else {
      Director::getInstance()->replaceScene(scene);
    }
    engine_.frames().stepFrame();
    home_ = dynamic_cast<MainScene*>(scene->getChildren().back());
    if (!keepStatus) home_->removeChildByTag(AppController::kStatusDialogTag);
    return home_;
  }

  // The controller's balance and win percentage, as a money push sets them.
  void account(const std::string& chips, const std::string& winPercent = "0") {
    auto* money = new Tarsu_Jabber::PlayerUpdateMoneyStruct();
    money->message = "Initial money";
    money->money = chips;
    money->winpercent = winPercent;
    controller_->OnPlayerUpdateMoneyReceived(money);
  }

  // A game-mode record: the public stakes 100, 500, 1000, 5000 (default 500)
  // unless |publicBoots| is false, and private stakes when |privateBoots|.
  void modes(bool publicBoots = true, bool privateBoots = false, int variationRounds = 5) {
    auto* m = new Tarsu_Jabber::GameModeInfoStruct();
    if (publicBoots) {
      m->public_table.default_boot = "500";
      m->public_table.boot = {"100", "500", "1000", "5000"};
      m->public_table.winprice = {"360", "1800", "3600", "18000"};
    }
    if (privateBoots) {
      m->private_table.default_boot = "2000";
      m->private_table.boot = {"1000", "2000", "3000"};
      m->private_table.winprice = {"3000", "6000", "9000"};
    }
    m->private_table.public_rounds = 2;
    m->private_table.variation_rounds = variationRounds;
    controller_->onGameModeInfoReceived(m);
  }

  // The mode button with |tag| in the list.
  Node* modeButton(int tag) const {
    for (ssize_t i : home_->getModeList()->getIndicesInView()) {
      if (Node* b = home_->getModeList()->cellAtIndex(i)->getChildByTag(tag)) return b;
    }
    return nullptr;
  }

  // The first child of |parent| of type |type|, or null.
  static Node* childOfType(const Node* parent, const std::string& type) {
    for (Node* child : parent->getChildren()) {
      if (type == child->getTypeName()) return child;
    }
    return nullptr;
  }

  // The status dialog's text on the running scene's main layer ("" without it).
  std::string statusText() const {
    Node* dialog = home_->getChildByTag(AppController::kStatusDialogTag);
    if (dialog == nullptr) return "";
    std::string all;
    collectTexts(dialog, &all);
    return all;
  }

  static int clicks() { return screen_test::ButtonClicks(); }
  static Vec2 centreOf(const Node* node) { return screen_test::CentreOf(node); }

  static void collectTexts(const Node* node, std::string* out) {
    if (auto* label = dynamic_cast<const Label*>(node)) *out += (out->empty() ? "" : "|") + label->getString();
    for (const Node* child : node->getChildren()) collectTexts(child, out);
  }

  vistrel::testing::ScopedEngine engine_;
  std::unique_ptr<AppController> controller_;
  MainScene* home_ = nullptr;
  std::vector<std::string> events_;
};

}  // namespace lobby_test

#endif  // CLASSES_TESTS_LOBBY_FIXTURE_H_
