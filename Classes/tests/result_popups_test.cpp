// The chips, winner and level-up popups: their build, their timed steps on
// the virtual clock, and what closes them.
#include <gtest/gtest.h>

#include "Classes/ChipsWinLosePopup.h"
#include "Classes/GameWinnerLayer.h"
#include "Classes/LevelUpdateLayer.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/tests/popup_fixture.h"
#include "platform/engine/http_client.h"
#include "shared/services/o_http_client.h"
#include "shared/services/web_manager.h"

namespace popups_test {
namespace {

using vistrel::testing::pressKey;
using vistrel::testing::tap;

using ResultPopupTest = PopupTest;

// Runs the chips, winner and level-up popups on the fixture's main layer and checks what they show
// at exact frames of a clock that the tests step by hand, 60 frames to the second. A popup enters
// through show, and the tests then read its nodes, texts and running actions or send it touches
// and keys. WinnerTest keeps pointers into the popup's tree, while LevelUpTest counts the frames
// already run so that its tests can name instants since entry. Where a test asks what passes the
// popup, listenBehind has to run before the input, since behind_ logs only from then on.
constexpr int kFramesPerSecond = 60;

TEST_F(ResultPopupTest, ChipsPopupShowsItsLineAndLetsTheBackKeyThrough) {
  listenBehind();
  ChipsWinLosePopup* chips = show(ChipsWinLosePopup::createLayer("You won 5K chips in your last session."), 2);
  Node* panel = chips->getChildByTag(ChipsWinLosePopup::kPanelTag);
  ASSERT_NE(panel, nullptr);
  // The panel is half of the 960 width and two fifths of the 640 height, and stands in the middle
  // of the screen; its line in turn sits at half the panel's size, (240, 128).
  EXPECT_EQ(panel->getContentSize(), Size(480, 256));
  EXPECT_EQ(panel->getPosition(), Vec2(480, 320));
  ASSERT_EQ(panel->getChildrenCount(), 1u);
  auto* line = dynamic_cast<Label*>(panel->getChildren()[0]);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->getString(), "You won 5K chips in your last session.");
  EXPECT_EQ(line->getPosition(), Vec2(240, 128));
  EXPECT_EQ(line->getFontName(), "fonts/Lato-Heavy.ttf");

  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  // The key reached the layer behind and the popup stayed open, unlike the winner popup, which
  // takes the back key for itself.
  EXPECT_EQ(behind_, (std::vector<std::string>{"key"}));
  EXPECT_TRUE(showing("ChipsWinLosePopup"));
  tap(Vec2(480, 320));
  EXPECT_TRUE(showing("ChipsWinLosePopup"));
  tap(Vec2(10, 10));
  EXPECT_FALSE(showing("ChipsWinLosePopup"));
  // Touches were swallowed; no sound.
  EXPECT_EQ(behind_.size(), 1u);
  EXPECT_EQ(clicks(), 0);
}

class WinnerTest : public PopupTest {
 protected:
  GameWinnerLayer* showWinner() {
    winner_ = show(GameWinnerLayer::createLayer("25000"));
    // These two are found by place, each as the first child of its parent, so a node put before
    // either of them would shift every lookup below. The images are found by name, and byImage
    // gives null when no sprite carries it.
    outer_ = winner_->getChildren()[0];
    inner_ = outer_->getChildren()[0];
    glow_ = byImage(inner_, "WinnerScreen/Glow.png");
    crown_ = byImage(inner_, "WinnerScreen/Crown.png");
    return winner_;
  }
  int stars() const {
    int n = 0;
    for (Node* child : inner_->getChildren()) {
      if (auto* s = dynamic_cast<Sprite*>(child); s != nullptr && s->getImageName() == "WinnerScreen/Star.png") ++n;
    }
    return n;
  }
  std::string picture() const {
    // The picture lies two levels under its base: the base's first child is the frame, whose first
    // child is the picture. The cast relies on that child being a sprite.
    Node* frame = byImage(inner_, "WinnerScreen/User_Pic_Base.png")->getChildren()[0];
    return static_cast<Sprite*>(frame->getChildren()[0])->getImageName();
  }

  GameWinnerLayer* winner_ = nullptr;
  Node* outer_ = nullptr;
  Node* inner_ = nullptr;
  Node* glow_ = nullptr;
  Node* crown_ = nullptr;
};

TEST_F(WinnerTest, GrowsForTwoSecondsThenShowsStarsGlowAndAmount) {
  // Stored before the popup is shown, as the picture is already expected right after entry.
  SettingsStore::getInstance()->setStringForKey("GuestAvatarImageKey", "AvtarImages/guest_avatar_3.png");
  showWinner();
  EXPECT_EQ(outer_->getOpacity(), 150);
  EXPECT_EQ(inner_->getOpacity(), 0);
  EXPECT_EQ(inner_->getScale(), 0);
  ASSERT_NE(glow_, nullptr);
  EXPECT_FALSE(glow_->isVisible());
  EXPECT_EQ(picture(), "AvtarImages/guest_avatar_3.png");
  Node* base = byImage(inner_, "WinnerScreen/User_Pic_Base.png");
  EXPECT_EQ(base->getLocalZOrder(), 5);
  EXPECT_EQ(crown_->getPosition(), Vec2(55, 121));
  const Vec2 crownStart = crown_->getPosition();

  // 2 x 60 - 1 = 119 frames stop one frame short of the two-second step, so the single frame that
  // follows shows exactly what that step changes.
  engine_.frames().stepFrames(2 * kFramesPerSecond - 1);
  EXPECT_GT(inner_->getScale(), 0.9f);
  EXPECT_LT(inner_->getScale(), 1);
  EXPECT_FALSE(glow_->isVisible());
  EXPECT_EQ(stars(), 0);
  EXPECT_EQ(texts(inner_), "Winner");
  // The crown went up by 10 over 1.5 s and is on its way back.
  EXPECT_LT(crown_->getPositionY(), crownStart.y + 10);
  EXPECT_GT(crown_->getPositionY(), crownStart.y + 5);

  engine_.frames().stepFrame();
  // The growth began on the entry frame's step, so it ends a frame later.
  EXPECT_GT(inner_->getScale(), 0.99f);
  EXPECT_TRUE(glow_->isVisible());
  EXPECT_EQ(stars(), 4);
  // The amount comes before the title in tree order although it joined later, so this text does
  // not follow the order of adding.
  EXPECT_EQ(texts(inner_), "You Won 25000 Chips|Winner");
  EXPECT_EQ(inner_->getOpacity(), 150);
  EXPECT_EQ(outer_->getOpacity(), 0);

  // Stars and glow turn a full circle every 2 s.
  engine_.frames().stepFrames(kFramesPerSecond);
  EXPECT_FLOAT_EQ(inner_->getScale(), 1);
  // One second is half a circle, 180 degrees. A single frame turns the glow by 3 degrees, so a
  // tolerance of 1 still catches an error of one frame.
  EXPECT_NEAR(glow_->getRotation(), 180, 1);
  // 120 + 60 frames make 3 s: 1.5 s up and 1.5 s down bring the crown back to its start.
  EXPECT_FLOAT_EQ(crown_->getPositionY(), crownStart.y);
}

TEST_F(WinnerTest, OfflineWinReadsTheFlagOnceOnEntry) {
  controller_->playOffline();
  ASSERT_TRUE(controller_->isPlayingOffline());
  // The offline table's scene takes over at the next frame; the popup goes
  // on its layer.
  engine_.frames().stepFrame();
  // show adds to main_, which still points at the fixture's first layer; without this the popup
  // would go onto a scene that no longer runs.
  main_ = static_cast<Layer*>(RunningMainLayer());
  ASSERT_NE(main_, nullptr);
  showWinner();
  // The offline server's last step clears the flag before step B.
  controller_->LeaveTableButtonClicked();
  ASSERT_FALSE(controller_->isPlayingOffline());
  // Just past the step that writes the amount. The text without a number proves that the popup
  // kept the flag from its entry, because the controller already answers false.
  engine_.frames().advanceSeconds(2.1);
  EXPECT_EQ(picture(), "AvtarImages/guest_avatar_7.png");
  EXPECT_EQ(texts(inner_), "You Won |Winner");
}

TEST_F(WinnerTest, AGuestWithoutALoadablePictureShowsTheDefault) {
  for (const char* stored : {"", "AvtarImages/missing.png"}) {
    SCOPED_TRACE(stored);
    SettingsStore::getInstance()->setStringForKey("GuestAvatarImageKey", stored);
    showWinner();
    EXPECT_EQ(picture(), "player_male.png");
    // Takes the popup away before the next round; winner_ and the node pointers are not to be used
    // again until showWinner has set them anew.
    winner_->removeFromParent();
  }
}

TEST_F(WinnerTest, AFacebookPlayersPictureIsAskedOfTheWebLayer) {
  // With this login the picture comes from the player's web address and not from the stored guest
  // image.
  SettingsStore::getInstance()->setStringForKey("LoginKey", "Facebook");
  controller_->setMyNameAndVcard("Ann", "http://127.0.0.1:1/pictures/ann.png");
  showWinner();
  // The placeholder shows until the download replaces it.
  EXPECT_EQ(picture(), "player_male.png");
  EXPECT_EQ(ravlen::WebManager::getInstance()->getAllRequestedUrls().size(), 1u);
  winner_->removeFromParent();
  // The web layer's threads go before this test's clock; the unanswered
  // request drops the placeholder's extra reference with the manager.
  ravlen::OHttpClient::destroyInstance();
  vistrel::network::HttpClient::destroyInstance();
  ravlen::WebManager::destroyInstance();
}

TEST_F(WinnerTest, TheGlowsBoxKeepsItOpenWhileGrowingAndClosingStopsEverything) {
  showWinner();
  engine_.frames().stepFrames(10);
  // The glow is hidden and the layer tiny, but its box is full size.
  tap(Vec2(480 + 110, 320));
  EXPECT_TRUE(showing("GameWinnerLayer"));
  // 60 above the centre is outside the glow's box, although it is nearer than the touch 110 to the
  // side that kept the popup open.
  tap(Vec2(480, 320 + 60));
  EXPECT_FALSE(showing("GameWinnerLayer"));
  engine_.frames().stepFrame();
  EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
  // Runs past the two-second step, which would start new turning actions if closing had left it
  // scheduled.
  engine_.frames().advanceSeconds(2.5);
  EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(WinnerTest, BackClosesAndNoKeyPasses) {
  listenBehind();
  showWinner();
  pressKey(EventKeyboard::KeyCode::KEY_MENU);
  EXPECT_TRUE(showing("GameWinnerLayer"));
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_FALSE(showing("GameWinnerLayer"));
  EXPECT_TRUE(behind_.empty());
}

class LevelUpTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    auto info = std::make_unique<Tarsu_Jabber::PlayerInfoStruct>();
    info->oldlevel = "7";
    info->newlevel = "8";
    info->reward = "2500";
    // The controller takes the record over, and it has to be there before the popup is shown,
    // since the steps read their texts from it.
    controller_->setLevelUpInfo(std::move(info));
    popup_ = show(LevelUpdateLayer::createLayer());
    panel_ = popup_->getChildren()[1];
  }
  Label* level() const {
    Node* badge = panel_->getChildByTag(LevelUpdateLayer::kBadgeTag);
    // Null until the badge is built one second after entry, which lets a test check that it is not
    // there yet.
    return badge != nullptr ? static_cast<Label*>(badge->getChildByTag(LevelUpdateLayer::kLevelTag)) : nullptr;
  }
  // Frames to |seconds| after entry (the entry frame was at 0).
  void until(double seconds) {
    // Turns an instant into the frames still to run: until(1.0 - 1.0 / 60) runs 59, and until(1.0)
    // after it runs 60 - 59 = 1. Adding 0.5 rounds to the nearest frame, as a product such as 3.7
    // * 60 may fall just under a whole number. Instants have to rise within a test, or the
    // difference turns negative.
    const int frames = static_cast<int>(seconds * kFramesPerSecond + 0.5) - stepped_;
    engine_.frames().stepFrames(frames);
    stepped_ += frames;
  }

  LevelUpdateLayer* popup_ = nullptr;
  Node* panel_ = nullptr;
  int stepped_ = 0;
};

TEST_F(LevelUpTest, StepsRunAtTheirInstants) {
  EXPECT_EQ(popup_->getChildren()[0]->getOpacity(), 75);
  EXPECT_EQ(panel_->getContentSize(), Size(384, 384));
  EXPECT_EQ(panel_->getPosition(), Vec2(480, 320));
  EXPECT_EQ(panel_->getScale(), 0);

  until(1.0 - 1.0 / 60);
  EXPECT_LT(panel_->getScale(), 1);
  EXPECT_EQ(level(), nullptr);
  until(1.0);
  EXPECT_GT(panel_->getScale(), 0.98f);
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->getString(), "7");
  EXPECT_FLOAT_EQ(level()->getFontSize(), 56);
  Node* badge = panel_->getChildByTag(LevelUpdateLayer::kBadgeTag);
  // Half of 384 across and the full 384 up: the middle of the panel's top edge.
  EXPECT_EQ(badge->getPosition(), Vec2(192, 384));
  EXPECT_EQ(texts(badge), "7|Level Up");
  // The number stands above the caption.
  EXPECT_GE(level()->getBoundingBox().getMinY(), badge->getChildren()[1]->getBoundingBox().getMaxY() - 0.01f);

  EXPECT_EQ(badge->getScale(), 0);
  until(1.5 - 1.0 / 60);
  EXPECT_EQ(level()->getScaleX(), 1);
  EXPECT_FLOAT_EQ(panel_->getScale(), 1);
  until(1.5);
  EXPECT_NEAR(badge->getScale(), 0.5f, 0.02f);
  until(2.5 - 1.0 / 60);
  // The number turns over: its x scale is 1 until 1.5 s, below 0 just before 2.5 s and 1 again at
  // 3.5 s. The text changes from 7 to 8 while the number is mirrored.
  EXPECT_LT(level()->getScaleX(), 0);
  EXPECT_EQ(level()->getString(), "7");
  until(2.5);
  EXPECT_EQ(level()->getString(), "8");

  until(3.5 - 1.0 / 60);
  EXPECT_EQ(texts(panel_), "8|Level Up");
  until(3.5);
  EXPECT_FLOAT_EQ(level()->getScaleX(), 1);
  EXPECT_EQ(texts(panel_), "8|Level Up|Congratulations!|Rewards");
  until(3.7 - 1.0 / 60);
  EXPECT_EQ(byImage(panel_, "LevelUpScreen/Rewarded_Chips_Base.png"), nullptr);
  until(3.7);
  Node* reward = byImage(panel_, "LevelUpScreen/Rewarded_Chips_Base.png");
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->getContentSize(), Size(0.4f * 384, 0.15f * 384));
  EXPECT_EQ(reward->getPosition(), Vec2(192, 0.15f * 384));
  // Without Java the native short format.
  EXPECT_EQ(texts(reward), "2.5K");
}

TEST_F(LevelUpTest, ARecordDroppedBetweenStepsLeavesEmptyTexts) {
  until(2.0);
  // The old level is on show by now, while the new level and the reward are still to come. Each
  // later step asks the controller again, so without a record the level becomes empty and the
  // reward 0.
  controller_->setLevelUpInfo(nullptr);
  until(4.0);
  EXPECT_EQ(level()->getString(), "");
  // The leading bar belongs to the empty level: its label is still in the tree and joins as an
  // empty text.
  EXPECT_EQ(texts(panel_), "|Level Up|Congratulations!|Rewards|0");
  EXPECT_EQ(texts(panel_->getChildByTag(LevelUpdateLayer::kBadgeTag)), "|Level Up");
}

TEST_F(LevelUpTest, ATouchInTheFirstSecondClosesItAndStopsEveryStep) {
  until(0.5);
  // The panel is at half its size: a touch near its full-size edge is out.
  tap(Vec2(480 + 150, 320));
  EXPECT_FALSE(showing("LevelUpdateLayer"));
  engine_.frames().stepFrame();
  EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
  until(5.0);
  EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(LevelUpTest, InsideThePanelKeepsItBackClosesIt) {
  listenBehind();
  until(1.0);
  // The same touch closed the popup at half a second: the panel then reached 96 from its centre,
  // while at nearly full size it reaches about 190, so 150 is inside.
  tap(Vec2(480 + 150, 320));
  EXPECT_TRUE(showing("LevelUpdateLayer"));
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_FALSE(showing("LevelUpdateLayer"));
  EXPECT_TRUE(behind_.empty());
}

}  // namespace
}  // namespace popups_test
