// A player's way through the app: launch, splash, login scene, an offline
// game left in the background, the next launch resuming it, the game
// finished and a last launch back at the splash.
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/Generator.h"
#include "Classes/JsonReadAndWrite.h"
#include "Classes/TarsuViewController.h"
#include "Classes/testing/HeadlessGame.h"
#include "Classes/testing/OfflineGameRecorder.h"
#include "Classes/tests/startup_fixture.h"
#include "platform/engine/label.h"

namespace startup_test {
namespace {

using offline_testing::OfflineGameRecorder;
using offline_testing::Policy;

class EndToEndTest : public StartupTest {
 protected:
  // Ends the process's controller and engine and launches again on the
  // same writable directory.
  void NextProcess() {
    controller_.reset();
    if (CJabber::isJabberInitialised()) CJabber::getInstance()->Clear(false);
    delete g_mainApp;
    g_mainApp = nullptr;
    CJabber::destruct();
    vistrel::Director::destroyInstance();
    controller_ = std::make_unique<AppController>();
    InstallRecorders(controller_.get());
    Launch();
  }
  void Tick() {
    Advance(1);
  }
  bool SaveExists() { return std::filesystem::exists(JsonReadAndWrite::getFilePath()); }
};

TEST_F(EndToEndTest, AnOfflineGameSurvivesTheBackgroundAndANewLaunch) {
  engine_.clock().SetWallClockMicros(1767225600LL * 1000000 + 4 * 1000003);
  Launch();
  EXPECT_EQ(Screen(), "ShowSplash");
  Advance(2);
  Frame();
  ASSERT_EQ(Screen(), "LoginScene");

  int firstPart = 0;
  {
    OfflineGameRecorder recorder(*controller_, Policy::kFirstLegal);
    vistrel::Label* offline = nullptr;
    std::function<void(vistrel::Node*)> find = [&](vistrel::Node* node) {
      if (auto* label = dynamic_cast<vistrel::Label*>(node); label && label->getString() == " Play Offline") {
        offline = label;
      }
      for (vistrel::Node* child : node->getChildren()) find(child);
    };
    find(RunningMainLayer());
    ASSERT_NE(offline, nullptr);
    vistrel::testing::tap(offline->getParent()->convertToWorldSpaceAR(vistrel::Vec2()));
    auto* server = dynamic_cast<Generator*>(controller_->getCurrentGame());
    ASSERT_NE(server, nullptr);
    while (server->getStepCount() < 60) {
      Tick();
      recorder.act();
    }
    firstPart = static_cast<int>(recorder.events().size());
    EXPECT_GT(firstPart, 0);
    controller_->applicationDidEnterBackground();
    EXPECT_TRUE(SaveExists());
  }

  NextProcess();
  ASSERT_NE(dynamic_cast<Generator*>(controller_->getCurrentGame()), nullptr);
  EXPECT_TRUE(controller_->isPlayingOffline());
  EXPECT_EQ(controller_->getMyId(), "1");
  {
    OfflineGameRecorder recorder(*controller_, Policy::kFirstLegal);
    recorder.startFromCurrentGame();
    // The resumed table's scene runs from the next frame on.
    vistrel::Director::getInstance()->mainLoop();
    controller_->applicationDidEnterBackground();
    controller_->applicationWillEnterForeground();
    // The table on display is shown afresh from the main thread's queue.
    vistrel::Director::getInstance()->mainLoop();
    EXPECT_EQ(controller_->getViewController()->getTableShownCount(), 2);
    int ticks = 0;
    while (offline_testing::TableBusy(*controller_) && ticks < 5000) {
      Tick();
      recorder.act();
      ++ticks;
    }
    EXPECT_EQ(controller_->getCurrentGame(), nullptr);
    EXPECT_TRUE(recorder.ended());
    EXPECT_FALSE(controller_->isPlayingOffline());
  }
  EXPECT_FALSE(SaveExists());

  NextProcess();
  EXPECT_EQ(Screen(), "ShowSplash");
  EXPECT_EQ(controller_->getCurrentGame(), nullptr);
}

}  // namespace
}  // namespace startup_test
