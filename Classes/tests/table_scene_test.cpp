// The table scene: its status text by session state, the golden pictures of
// the table scenes, and whole offline games played through the screen.
#include <gtest/gtest.h>

#include <string>

#include "Classes/testing/HeadlessGame.h"
#include "Classes/testing/OfflineGameRecorder.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "Classes/testing/TableSnapshotScenes.h"
#include "Classes/tests/table_screen_fixture.h"
#include "platform/engine/image.h"
#include "platform/engine/testing/golden_picture.h"
#include "tools/snapshot/snapshot_scenes.h"
#include "xmpp/xmppengine.h"

namespace table_screen_test {
namespace {

using namespace vistrel;

TEST(GameSceneStatus, TextBySessionStateAndNetwork) {
  struct Case {
    int state;
    bool network;
    const char* text;
  };
  const Case cases[] = {
      {buzz::XmppEngine::STATE_NONE, true, "Logged Out"},
      {buzz::XmppEngine::STATE_NONE, false, "Waiting for network..."},
      {buzz::XmppEngine::STATE_START, false, "Connecting..."},
      {buzz::XmppEngine::STATE_OPENING, true, "Logging In..."},
      {buzz::XmppEngine::STATE_OPEN, true, ""},
      {buzz::XmppEngine::STATE_OPEN, false, ""},
      {buzz::XmppEngine::STATE_CLOSED, true, "Logged Out"},
      {buzz::XmppEngine::STATE_CLOSED, false, "Waiting for network..."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameScene::statusText(c.state, c.network), c.text) << c.state << " " << c.network;
  }
}

class TableSceneTest : public TableScreenTest {
 protected:
  void TearDown() override {
    MainApp::setDevice({});
    TableScreenTest::TearDown();
  }
  void network(bool on) {
    MainApp::setDevice({[on] { return on; }, [] { return std::string("Device-T1"); },
                        [](std::function<void(bool*)>) {}});
  }
};

TEST_F(TableSceneTest, TheStatusShowsOnlineOnlyAndNotInTheBackground) {
  // Online without a session: the status by the network.
  for (const bool on : {true, false}) {
    network(on);
    showSnapshot(Snapshot("", {{1, "me"}}));
    EXPECT_EQ(session_doubles::statusText(), on ? "Logged Out" : "Waiting for network...");
  }
  // Offline: none.
  controller_->RemoveMessageDialog();
  playOffline();
  EXPECT_EQ(session_doubles::statusText(), "");
  controller_->LeaveTableButtonClicked();

  // A table scene that enters while the app is in the background shows none.
  showSnapshot(Snapshot("", {{1, "me"}}));
  controller_->RemoveMessageDialog();
  controller_->applicationDidEnterBackground();
  GameScene* again = GameScene::create();
  again->setTarsuViewController(view());
  Director::getInstance()->getRunningScene()->addChild(again);
  EXPECT_NE(again->getGamePlayLayer(), nullptr);
  EXPECT_EQ(session_doubles::statusText(), "");
}

TEST(TablePictures, MatchTheGoldenFiles) {
  table_snapshots::RegisterScenes();
  Label::setMetrics(Label::Metrics::FREETYPE);
  for (const Size size : {Size(960, 640), Size(1280, 720)}) {
    for (const char* scene : {"table-waiting", "table-offline", "table-seats"}) {
      const std::string name = std::string(scene) + "_" + std::to_string(static_cast<int>(size.width)) + "x" +
                               std::to_string(static_cast<int>(size.height));
      SCOPED_TRACE(name);
      fenn_snapshot::SnapshotOptions options;
      options.size = size;
      options.at = 0.5;
      std::string error;
      Image* image = fenn_snapshot::snapshotScene(scene, options, &error);
      ASSERT_NE(image, nullptr) << error;
      EXPECT_EQ(image->getWidth(), static_cast<int>(size.width));
      EXPECT_EQ(vistrel::testing::compareWithGolden(*image, FENN_GOLDEN_DIR, name), "");
      image->release();
    }
  }
  Label::setMetrics(Label::Metrics::FIXED);
}

// Whole offline games through the screen: every item is shown, in the
// table's rules, and nothing is left behind (the leak checker sees it).
class WholeGameTest : public TableScreenTest, public ::testing::WithParamInterface<offline_testing::Policy> {};

TEST_P(WholeGameTest, PlaysThroughTheScreenToTheEnd) {
  TarsuViewController::setArrivalObserver(nullptr);  // the recorder is the observer
  engine_.clock().SetWallClockMicros(1767225600LL * 1000000 + 5 * 1000003);
  offline_testing::OfflineGameRecorder recorder(*controller_, GetParam());
  playOffline();
  double seconds = 0;
  while (offline_testing::TableBusy(*controller_) && seconds < 5000) {
    const double step = offline_testing::NextFrameSeconds();
    engine_.clock().AdvanceTimeSeconds(step);
    Director::getInstance()->mainLoop();
    seconds += step;
    recorder.act();
  }
  ASSERT_FALSE(offline_testing::TableBusy(*controller_));
  EXPECT_TRUE(recorder.ended()) << seconds << " s, " << recorder.events().size() << " events";
  EXPECT_EQ(offline_testing::CheckGame(recorder.events(), GetParam()), "");
  // The final table stays on screen until the player leaves it, its copy
  // holding the last scoreboard.
  ASSERT_NE(layer(), nullptr);
  ASSERT_NE(model()->getScoreBoard(), nullptr);
  EXPECT_EQ(model()->getScoreBoard()->rounds.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Policies, WholeGameTest,
                         ::testing::Values(offline_testing::Policy::kPassive, offline_testing::Policy::kFirstLegal),
                         [](const ::testing::TestParamInfo<offline_testing::Policy>& info) {
                           return info.param == offline_testing::Policy::kPassive ? "Passive" : "FirstLegal";
                         });

}  // namespace
}  // namespace table_screen_test
