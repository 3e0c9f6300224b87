// The table's side layers: I-am-back, the player panel, the chips flying to
// the pot, the crown, and the score buttons' board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameWinnerLayer.h"
#include "Classes/MainApp.h"
#include "Classes/MenuLayer.h"
#include "Classes/PlayerSprite.h"
#include "Classes/ScoreBoardLayer.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "Classes/tests/screen_test_helpers.h"
#include "Classes/tests/table_layers_support.h"
#include "Classes/tests/table_screen_fixture.h"

namespace table_screen_test {
namespace {

using namespace vistrel;
using namespace table_layers_test;
using vistrel::testing::tap;

// Each test starts from a table screen with the session doubles installed and an empty journal, so
// what a test reads in the journal comes from its own steps. The helpers find nodes by tag on the
// background, except the menu, which is looked for by type among the layer's children.
class TableSideLayersTest : public TableScreenTest {
 protected:
  void SetUp() override {
    TableScreenTest::SetUp();
    session_doubles::Install(controller_.get());
    // Clearing comes last, so anything written during set-up can't upset the exact journal
    // comparisons in the tests.
    session_doubles::journal().clear();
  }
  // Seats four players with "me" in seat 1. The seat list counts from zero, so seats[1] is the
  // player in seat 2, the only one given the profile values that the panel test looks for.
  void showTable() {
    auto snapshot = Snapshot("result", {{1, "me"}, {2, "p2"}, {3, "p3"}, {4, "p4"}});
    Tarsu_Jabber::SeatInfoStruct& p2 = *snapshot->seats[1];
    p2.name = "Priya";
    p2.level = "7";
    p2.money = "12500";
    p2.Winpercent = "63.8";
    p2.last5win = {"W", "L", "-"};
    showSnapshot(std::move(snapshot));
    DropStatusDialog();
  }
  Node* avatar(int seat) const { return background()->getChildByTag(table_tags::kAvatarBase + seat); }
  // Goes through the avatar without a null check, so the seat must be on the table when this is
  // called.
  Node* frameOf(int seat) const { return avatar(seat)->getChildByTag(table_tags::kAvatarFrame); }
  Node* panel() const { return background()->getChildByTag(GamePlayLayer::kPlayerPanelTag); }
  bool menuShown() const {
    for (Node* child : layer()->getChildren()) {
      if (dynamic_cast<MenuLayer*>(child)) return true;
    }
    return false;
  }
};

// The shade must swallow touches for the table's own buttons and for whatever lies behind the
// layer, until its own button is tapped.
TEST_F(TableSideLayersTest, IAmBackTakesEveryTouchAndItsButtonClosesIt) {
  showTable();
  std::vector<std::string> behind;
  screen_test::ListenBehind(layer(), &behind);
  layer()->ShowIAmBackLayer();
  // The second call must not stack another shade. The loop adds 1 for each child with the tag, so
  // a duplicate would give 2.
  layer()->ShowIAmBackLayer();
  int shades = 0;
  for (Node* child : layer()->getChildren()) shades += child->getTag() == table_tags::kIAmBack;
  ASSERT_EQ(shades, 1);
  auto* shade = dynamic_cast<LayerColor*>(layer()->getChildByTag(table_tags::kIAmBack));
  ASSERT_NE(shade, nullptr);
  EXPECT_EQ(shade->getLocalZOrder(), 200);
  EXPECT_EQ(shade->getContentSize(), Size(960, 640));
  EXPECT_EQ(shade->getOpacity(), 180);
  Label* hint = ByText(shade, "Tap 'I AM BACK' to play next round.");
  ASSERT_NE(hint, nullptr);
  // 320 is the middle of the 640 high screen; the hint sits one and a half of its own heights
  // above that.
  EXPECT_EQ(hint->getPosition(), Vec2(480, 320 + 1.5f * hint->getContentSize().height));
  Label* caption = ByText(shade, "I AM BACK");
  ASSERT_NE(caption, nullptr);
  // The button is reached through its caption. Its size follows the measured text, half as much
  // again each way, so the expected values are computed instead of fixed.
  Node* face = caption->getParent();
  EXPECT_EQ(face->getContentSize(), Size(1.5f * caption->getContentSize().width, 1.5f * caption->getContentSize().height));

  // The menu button and a seat lie under it.
  tap(Vec2(0.96f * 960, 0.92f * 640));
  tap(ScreenCentre(avatar(2)));
  EXPECT_FALSE(menuShown());
  EXPECT_EQ(panel(), nullptr);
  EXPECT_TRUE(behind.empty());

  // Once the shade is gone, the same menu tap works. That shows the earlier tap was aimed well and
  // was stopped by the shade, not simply a miss.
  tap(ScreenCentre(face));
  EXPECT_EQ(layer()->getChildByTag(table_tags::kIAmBack), nullptr);
  tap(Vec2(0.96f * 960, 0.92f * 640));
  EXPECT_TRUE(menuShown());
}

// The panel's life is about two seconds: half a second sliding in, one second at rest and half a
// second sliding out. The advance calls below sample each stage.
TEST_F(TableSideLayersTest, ThePlayerPanelSlidesInStaysASecondAndGoes) {
  showTable();
  tap(ScreenCentre(avatar(2)));
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(session_doubles::journal(), (std::vector<std::string>{"event Accessing other user profile In Game"}));
  EXPECT_EQ(panel()->getLocalZOrder(), 20);
  EXPECT_EQ(panel()->getContentSize(), Size(720, 128));
  const float start = 640 + 45;  // half the picture's own height above the top
  EXPECT_EQ(panel()->getPosition(), Vec2(480, start));
  EXPECT_NE(ByText(panel(), "Priya"), nullptr);
  EXPECT_NE(ByText(panel(), "7"), nullptr);
  // The seat's rate is "63.8", so the fraction is cut off, not rounded up to 64.
  EXPECT_NE(ByText(panel(), "Win Rate       63%"), nullptr);
  EXPECT_NE(ByText(panel(), controller_->getMoneyInShortFormat(12500)), nullptr);
  EXPECT_NE(ByImage(panel(), "player_male.png"), nullptr);
  // Recent results: green, red, green.
  std::vector<Node*> marks;
  // The marks are compared by index with the results, so they must be found in the same left to
  // right order as last5win.
  AllByImage(panel(), "PlayerScreen/Win_Base.png", &marks);
  ASSERT_EQ(marks.size(), 3u);
  const Color3B colours[] = {{0, 255, 0}, {255, 0, 0}, {0, 255, 0}};
  const char* results[] = {"W", "L", "-"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(results[i]);
    Label* text = ByText(marks[i], results[i]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getColor(), colours[i]);
    if (i > 0) {
      // The first mark has no left neighbour, so spacing is checked from the second one on.
      EXPECT_NEAR(marks[i]->getPositionX() - marks[i - 1]->getPositionX(), 33, 0.01f);
    }
  }

  advance(0.5);
  // 64 is half the panel's height of 128, so it comes to rest centred 64 below the top of the
  // screen, at 576.
  EXPECT_NEAR(panel()->getPositionY(), 640 - 64, 0.5f);
  // A second tap while it is shown does nothing.
  tap(ScreenCentre(avatar(3)));
  // The tap on seat 3 falls while seat 2's panel is up, so not even its profile event may be
  // logged.
  EXPECT_EQ(session_doubles::journal().size(), 1u);
  advance(1.0);
  EXPECT_NEAR(panel()->getPositionY(), 640 - 64, 0.5f);
  // This brings the total to 1.95 seconds, when the panel is still leaving; the next 0.1 passes
  // the two second mark, and the node must be removed, not just off screen.
  advance(0.45);
  ASSERT_NE(panel(), nullptr);
  advance(0.1);
  EXPECT_EQ(panel(), nullptr);
}

TEST_F(TableSideLayersTest, OfflineAnAvatarTapOpensNoPanel) {
  playOffline();
  tap(ScreenCentre(avatar(2)));
  advance(0.1);
  EXPECT_EQ(panel(), nullptr);
  // The empty journal shows that the tap is dropped before the profile event is logged, not only
  // before the panel is built.
  EXPECT_TRUE(session_doubles::journal().empty());
}

TEST_F(TableSideLayersTest, OnlyAStandUpOfTrueShowsTheIAmBackLayer) {
  ignoreHolds_ = true;
  // The match is exact: other capitals, a trailing space and "1" all fail. "true" stands last, so
  // the layer it opens can't linger into a case that expects none.
  for (const char* text : {"True", "TRUE", "", "false", "1", "true ", "true"}) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    showTable();
    shown_.clear();
    auto* up = new Tarsu_Jabber::StandUpTableStruct();
    up->stand_up = text;
    arrive(ANIM_STAND_UP, up);
    // Confirms that the event was handled in each case, so a missing layer is down to the text and
    // not to a lost event.
    ASSERT_EQ(shown_, std::vector<int>{ANIM_STAND_UP});
    EXPECT_EQ(layer()->getChildByTag(table_tags::kIAmBack) != nullptr, std::string(text) == "true");
  }
}

TEST_F(TableSideLayersTest, RoundOneChipsFlyToThePlateThenThePotShows) {
  ignoreHolds_ = true;
  showTable();
  Node* plate = background()->getChildByTag(table_tags::kTableInfoPlate);
  // Chips use two pictures, and those with the first come first in the list. The starts table
  // below is matched by index, so it has to follow that order.
  const auto chipsOnPlate = [plate] {
    std::vector<Node*> chips;
    AllByImage(plate, "GameScreen/chips.png", &chips);
    AllByImage(plate, "GameScreen/chips1.png", &chips);
    return chips;
  };
  // Round 2 starts without chips.
  auto* second = new Tarsu_Jabber::RoundStartStruct();
  second->round = "2";
  second->game_start_timer = 5;
  AudioEngine::getInstance()->reset();
  arrive(ANIM_ROUND_START, second);
  stepFrame();
  EXPECT_TRUE(chipsOnPlate().empty());
  EXPECT_EQ(Clicks("Pellvarn Sound/chipstotable.mp3"), 0);

  // The plate's text is kept to prove that the pot appears only after the chips have landed.
  const std::string before = Texts(plate);
  auto* first = new Tarsu_Jabber::RoundStartStruct();
  first->round = "1";
  first->game_start_timer = 5;
  arrive(ANIM_ROUND_START, first);
  std::vector<Node*> chips = chipsOnPlate();
  ASSERT_EQ(chips.size(), 5u);
  // Each starts where it lies on the table.
  const Vec2 starts[] = {{0.47f, 0.48f}, {0.47f, 0.52f}, {0.44f, 0.5f}, {0.5f, 0.5f}, {0.53f, 0.52f}};
  // The end point is in the plate's own coordinates, while the starts are fractions of the 960 by
  // 640 screen: the first is 451.2, 307.2. Hence the conversion to world space before comparing
  // starts.
  const Vec2 end(0.9f * plate->getContentSize().width, 0.5f * plate->getContentSize().height);
  std::vector<float> away;
  for (int i = 0; i < 5; ++i) {
    const Vec2 onTable(starts[i].x * 960, starts[i].y * 640);
    EXPECT_LT(plate->convertToWorldSpace(chips[i]->getPosition()).distance(onTable), 0.01f) << i;
    away.push_back(chips[i]->getPosition().distance(end));
  }
  stepFrame();
  EXPECT_EQ(Clicks("Pellvarn Sound/chipstotable.mp3"), 1);
  // Within the second all five reach the plate's right end.
  advance(0.95);
  ASSERT_EQ(chipsOnPlate(), chips);
  // A tenth of the way is allowed. A steady one second move would have about a twentieth left at
  // this moment.
  for (int i = 0; i < 5; ++i) EXPECT_LT(chips[i]->getPosition().distance(end), 0.1f * away[i]) << i;
  EXPECT_EQ(Texts(plate), before);
  advance(0.1);
  EXPECT_TRUE(chipsOnPlate().empty());
  EXPECT_EQ(Clicks("Pellvarn Sound/chipstotable.mp3"), 1);
  // Texts are joined with a bar, so one is expected in front only if the plate already had text.
  EXPECT_EQ(Texts(plate), before + (before.empty() ? "" : "|") + "Winning Pot|" + controller_->getMoneyInShortFormat(400));
}

TEST_F(TableSideLayersTest, ANewNoticeReplacesTheOld) {
  showTable();
  Node* table = layer()->getTable();
  layer()->ShowNotificationOnTable("Waiting for next round");
  layer()->ShowNotificationOnTable("Round 2 will start in 5 seconds");
  int bars = 0;
  // Counts every bar with the tag, since a lookup by tag would return just one and hide a
  // leftover.
  for (Node* child : table->getChildren()) bars += child->getTag() == table_tags::kNoticeBar;
  EXPECT_EQ(bars, 1);
  Node* bar = table->getChildByTag(table_tags::kNoticeBar);
  auto* text = dynamic_cast<Label*>(bar->getChildByTag(table_tags::kNoticeText));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "Round 2 will start in 5 seconds");
  EXPECT_EQ(text->getFontSize(), 22);
  EXPECT_EQ(text->getPosition(), Vec2(0.5f * bar->getContentSize().width, 0.5f * bar->getContentSize().height));
  layer()->RemoveNotification();
  EXPECT_EQ(table->getChildByTag(table_tags::kNoticeBar), nullptr);
}

TEST_F(TableSideLayersTest, TheCrownSitsOnItsHoldersFrame) {
  showTable();
  Tarsu_Jabber::ScoreBoardInfoStruct board;
  board.crown = "p3";
  layer()->ShowCrownIcon(&board);
  Node* crown = frameOf(3)->getChildByTag(table_tags::kCrown);
  ASSERT_NE(crown, nullptr);
  EXPECT_EQ(crown->getLocalZOrder(), 30);
  // Half the frame's width and its full height: the middle of the top edge.
  EXPECT_EQ(crown->getPosition(), Vec2(0.5f * frameOf(3)->getContentSize().width, frameOf(3)->getContentSize().height));
  // An unknown holder and a null board must both be accepted and crown nobody else. Seat 3 is left
  // out of the loop, so nothing is said here about its earlier crown.
  board.crown = "nobody";
  layer()->ShowCrownIcon(&board);
  layer()->ShowCrownIcon(nullptr);
  for (int seat : {1, 2, 4}) EXPECT_EQ(frameOf(seat)->getChildByTag(table_tags::kCrown), nullptr);
  // The removal is given the board naming the holder, so the name is set back to "p3" first.
  board.crown = "p3";
  layer()->RemoveCrown(&board);
  EXPECT_EQ(frameOf(3)->getChildByTag(table_tags::kCrown), nullptr);
}

TEST_F(TableSideLayersTest, TheScoreButtonsBoardNeitherCountsNorShowsTheWinner) {
  showTable();
  const int clicks = Clicks();
  layer()->scoreBoardButtonClicked(nullptr, ui::Widget::TouchEventType::ENDED);
  EXPECT_EQ(Clicks(), clicks + 1);
  // Without a score record the button still clicks but opens no board.
  EXPECT_EQ(layer()->getChildByTag(ScoreBoardLayer::kTag), nullptr);

  Tarsu_Jabber::ScoreBoardInfoStruct record;
  auto row = std::make_shared<Tarsu_Jabber::SeatInfoStruct>();
  row->index = 1;
  row->player = "me";
  record.rounds[1] = {row};
  record.current_round = 5;
  // A winner is set and the end time lies nine seconds ahead, so the absence of the winner layer
  // and its sound can't be put down to missing data.
  record.game_winners = {"me"};
  record.scoreboard_end_timeout = MainApp::GetUTCTimeIntervalSince1970() + 9;
  model()->setScoreBoard(record);
  // Pressing down does nothing; the board opens on release.
  layer()->scoreBoardButtonClicked(nullptr, ui::Widget::TouchEventType::BEGAN);
  EXPECT_EQ(layer()->getChildByTag(ScoreBoardLayer::kTag), nullptr);
  layer()->scoreBoardButtonClicked(nullptr, ui::Widget::TouchEventType::ENDED);
  auto* board = dynamic_cast<ScoreBoardLayer*>(layer()->getChildByTag(ScoreBoardLayer::kTag));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->getLocalZOrder(), 300);
  EXPECT_EQ(Clicks("Pellvarn Sound/winner.mp3"), 0);
  for (Node* child : board->getChildren()) EXPECT_EQ(dynamic_cast<GameWinnerLayer*>(child), nullptr);
}

}  // namespace
}  // namespace table_screen_test
