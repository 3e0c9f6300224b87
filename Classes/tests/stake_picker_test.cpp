// The stake picker: its tree in modes 0, 1 and 3, the slider's start and
// moves, affordability, rounds, "Play Now" and the ways out.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "Classes/PopupSupport.h"
#include "Classes/SetBetLayer.h"
#include "Classes/tests/lobby_fixture.h"

namespace lobby_test {
namespace {

using vistrel::testing::pressKey;
using vistrel::testing::tap;

// Opens the stake picker on a home screen and checks what it shows, what it picks and how it
// closes. A test first gives the controller its stake lists through modes() and the player's chips
// through account(), then calls open(), because the picker takes its start state from both. From
// there the tests act by touch or key and read the result back from the panel's tagged children
// and the picker's getters. The picker hangs on home_, so its absence there is what counts as
// closed.
class StakePickerTest : public LobbyTest {
 protected:
  // Shows the home screen on the first call only, so a test can open several pickers in turn on
  // the same one. A null from createLayer is passed on without attaching anything.
  SetBetLayer* open(int mode) {
    if (home_ == nullptr) showHome();
    SetBetLayer* picker = SetBetLayer::createLayer(mode);
    if (picker != nullptr) home_->addChild(picker);
    return picker;
  }
  static Slider* slider(SetBetLayer* p) { return dynamic_cast<Slider*>(p->getPanel()->getChildByTag(SetBetLayer::kSliderTag)); }
  static Button* footerButton(SetBetLayer* p, int tag) {
    return dynamic_cast<Button*>(p->getPanel()->getChildByTag(SetBetLayer::kFooterTag)->getChildByTag(tag));
  }
  // Moves the slider to |percent| as a finger does, reported to the picker.
  static void slide(SetBetLayer* p, int percent) {
    Slider* s = slider(p);
    const Rect box = popups::WorldBox(s);
    // Turns the percentage into a point along the bar: on a bar 432 wide, 25 percent lies 108
    // right of its left edge. Touching down and lifting at that one point is enough to set the
    // slider, with no drag between.
    const Vec2 at(box.origin.x + box.size.width * percent / 100.0f, box.getMidY());
    vistrel::testing::touchBegan(7, at);
    vistrel::testing::touchEnded(7, at);
  }
  static std::string roundsText(SetBetLayer* p) {
    return dynamic_cast<Label*>(
               p->getPanel()->getChildByTag(SetBetLayer::kRoundsPlateTag)->getChildByTag(SetBetLayer::kRoundsLabelTag))
        ->getString();
  }
  bool showing() const { return childOfType(home_, "SetBetLayer") != nullptr; }
};

// No modes() call comes first here: without the record there are no stakes to offer, so
// createLayer must give null and callers have to expect that.
TEST_F(StakePickerTest, NoGameModeRecordNoPicker) {
  EXPECT_EQ(SetBetLayer::createLayer(0), nullptr);
  EXPECT_EQ(SetBetLayer::createLayer(1), nullptr);
}

TEST_F(StakePickerTest, TreeByMode) {
  modes(true, true, 5);
  account("100000");
  struct Case {
    int mode;
    const char* roundsTitle;
    const char* rounds;
    bool plusMinus;
  } cases[] = {{0, "Number of Rounds ", "2", false}, {1, "Select Rounds", "5", true}, {3, "Number of Rounds ", "5", false}};
  // The account of 100000 covers each starting stake, which is why "Play Now" is enabled and "Buy
  // Chips" both hidden and disabled in each mode. The 5 given to modes() turns up as the rounds of
  // modes 1 and 3, while mode 0 shows 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetBetLayer* p = open(c.mode);
    Node* panel = p->getPanel();
    EXPECT_EQ(panel->getContentSize(), Size(480, 544));
    EXPECT_EQ(panel->getPosition(), Vec2(480, 320));
    std::string texts;
    collectTexts(panel, &texts);
    EXPECT_NE(texts.find("SELECT YOUR TABLE"), std::string::npos);
    EXPECT_NE(texts.find(c.roundsTitle), std::string::npos);
    EXPECT_EQ(texts.find("+") != std::string::npos, c.plusMinus);
    EXPECT_NE(texts.find("Your Balance                " + controller_->getMoneyInShortFormat(controller_->getMyChips())),
              std::string::npos);
    EXPECT_EQ(roundsText(p), c.rounds);
    Node* footer = panel->getChildByTag(SetBetLayer::kFooterTag);
    EXPECT_EQ(footer->getContentSize(), Size(0.95f * 480, 136));
    Button* play = footerButton(p, SetBetLayer::kPlayNowTag);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getTitleText(), "Play Now");
    EXPECT_TRUE(play->isEnabled());
    Button* buy = footerButton(p, SetBetLayer::kBuyChipsTag);
    EXPECT_FALSE(buy->isVisible());
    EXPECT_FALSE(buy->isEnabled());
    Slider* s = slider(p);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->getContentSize().width, 0.9f * 480);
    // Mode 3 reads the private stakes: 2000 is the second of three.
    EXPECT_EQ(s->getPercent(), c.mode == 3 ? 66 : 50);
    EXPECT_EQ(p->getBoot(), c.mode == 3 ? 2000 : 500);
    // Taken off before the next mode opens, so that two pickers never lie on the home screen
    // together.
    p->removeFromParent();
  }
}

TEST_F(StakePickerTest, VariationTreeFollowsTheLayoutTable) {
  modes();
  account("100000");
  SetBetLayer* p = open(1);
  // The dark layer covers the screen under the 480 x 544 panel.
  auto* dark = dynamic_cast<LayerColor*>(p->getChildren()[0]);
  ASSERT_NE(dark, nullptr);
  EXPECT_EQ(dark->getContentSize(), Size(960, 640));
  EXPECT_EQ(dark->getOpacity(), 100);
  const std::vector<Node*>& panel = p->getPanel()->getChildren();
  ASSERT_EQ(panel.size(), 8u);
  struct Place {
    const char* what;
    Vec2 at;
    Size size;  // zero: the picture's own
  } places[] = {
      {"title plate", Vec2(240, 0.92f * 544), Size(0.98f * 480, 0.15f * 544)},
      {"prize plate", Vec2(240, 0.78f * 544), Size(288, 0.1f * 544)},
      {"boot plate", Vec2(240, 0.65f * 544), Size(288, 0.1f * 544)},
      {"footer", Vec2(240, 0.15f * 544), Size(456, 136)},
      {"slider", Vec2(240, 0.6f * 544 - 0.7f * 36), Size(432, 6)},
      {"rounds title", Vec2(240, 0.47f * 544), Size()},
      {"rounds plate", Vec2(240, 0.35f * 544), Size(80, 48)},
  };
  // The table follows the order in which the panel's children were added, so a reordering in the
  // picker fails here even if the screen looks the same. Its seven entries cover children 0 to 6;
  // child 7 holds the two round buttons and is checked below.
  for (size_t i = 0; i < std::size(places); ++i) {
    SCOPED_TRACE(places[i].what);
    EXPECT_NEAR(panel[i]->getPositionX(), places[i].at.x, 0.01);
    EXPECT_NEAR(panel[i]->getPositionY(), places[i].at.y, 0.01);
    if (places[i].size.width > 0) {
      EXPECT_EQ(panel[i]->getContentSize(), places[i].size);
    }
  }
  // "+" left and "-" right of the rounds plate.
  const std::vector<Node*>& items = panel[7]->getChildren();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->getPosition(), Vec2(0.35f * 480, 0.35f * 544));
  EXPECT_EQ(items[1]->getPosition(), Vec2(0.65f * 480, 0.35f * 544));
  // The footer's buttons, 0.3 x 0.5 of it, at 0.17, 0.5 and 0.83 of its width:
  // apart, so that no tap on one lands on another.
  const char* titles[] = {"Back", "Play Now", "Buy Chips"};
  const float columns[] = {0.17f, 0.5f, 0.83f};
  float lastRight = 0;
  int found = 0;
  for (Node* child : panel[3]->getChildren()) {
    auto* b = dynamic_cast<Button*>(child);
    if (b == nullptr) continue;
    SCOPED_TRACE(b->getTitleText());
    // Stops the test before a fourth button could index past the ends of titles and columns.
    ASSERT_LT(found, 3);
    EXPECT_EQ(b->getTitleText(), titles[found]);
    EXPECT_NEAR(b->getPositionX(), columns[found] * 456, 0.01);
    // With the footer 456 wide, a button is 136.8 wide and the centres lie at 77.52, 228 and
    // 378.48. The first therefore ends at 145.92 and the second starts at 159.6, a gap of 13.68.
    // For the first button the starting value 0 checks that it stays inside the footer's left
    // edge.
    EXPECT_GT(b->getBoundingBox().getMinX(), lastRight);
    lastRight = b->getBoundingBox().getMaxX();
    EXPECT_NEAR(b->getPositionY(), 34, 0.01);
    EXPECT_NEAR(b->getContentSize().width, 0.3f * 456, 0.01);
    EXPECT_NEAR(b->getContentSize().height, 68, 0.01);
    ++found;
  }
  EXPECT_EQ(found, 3);
}

TEST_F(StakePickerTest, SliderMovesPickTheStake) {
  modes();
  account("100000");
  SetBetLayer* p = open(0);
  // The order matters. The values fit four equal steps: 30 * 4 / 100 = 1.2 is entry 1, or 500, and
  // 74 gives 2.96, entry 2, or 1000. A full 100 would be entry 4, past the end, so it keeps the
  // stake already picked: 5000 after 99, but 500 after 30.
  struct Move {
    int percent;
    int64_t boot;
  } moves[] = {{0, 100}, {99, 5000}, {100, 5000}, {30, 500}, {100, 500}, {74, 1000}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.percent);
    slide(p, m.percent);
    EXPECT_EQ(slider(p)->getPercent(), m.percent);
    EXPECT_EQ(p->getBoot(), m.boot);
  }
}

// Modes 0 and 1 must share the public lists and mode 3 must use the private ones, at the start and
// after moves alike. A picker that started from one pair and moved on the other would pass the
// first check and fail the next two.
TEST_F(StakePickerTest, EachModeReadsOnePairOfListsThroughout) {
  modes(true, true);
  account("100000");
  struct Case {
    int mode;
    int64_t start, atZero, atEnd;
  } cases[] = {{0, 500, 100, 5000}, {1, 500, 100, 5000}, {3, 2000, 1000, 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetBetLayer* p = open(c.mode);
    EXPECT_EQ(p->getBoot(), c.start);
    slide(p, 0);
    EXPECT_EQ(p->getBoot(), c.atZero);
    slide(p, 99);
    EXPECT_EQ(p->getBoot(), c.atEnd);
    p->removeFromParent();
  }
}

// A default of 750 matches no entry, so the slider goes to 99 while the stake stays 750, not the
// last entry's 1000.
TEST_F(StakePickerTest, DefaultOutsideTheListStartsAtTheLastStep) {
  auto* m = new Tarsu_Jabber::GameModeInfoStruct();
  m->public_table.default_boot = "750";
  m->public_table.boot = {"100", "500", "1000"};
  m->public_table.winprice = {"360", "1800"};
  controller_->onGameModeInfoReceived(m);
  account("100000");
  SetBetLayer* p = open(0);
  EXPECT_EQ(slider(p)->getPercent(), 99);
  EXPECT_EQ(p->getBoot(), 750);
  // The prize list is one short: the last step changes nothing.
  slide(p, 90);
  EXPECT_EQ(p->getBoot(), 750);
  slide(p, 40);
  EXPECT_EQ(p->getBoot(), 500);
}

TEST_F(StakePickerTest, AffordabilityGreysTheLabelsAfterAMove) {
  modes();
  // 800 chips lie between the stakes 500 and 1000, so one move turns affordability off and another
  // turns it on again.
  account("800");
  SetBetLayer* p = open(0);
  Button* play = footerButton(p, SetBetLayer::kPlayNowTag);
  Button* buy = footerButton(p, SetBetLayer::kBuyChipsTag);
  // 500 is affordable at the start; nothing is tinted before a move.
  EXPECT_TRUE(play->isEnabled());
  EXPECT_EQ(play->getOpacity(), 255);
  slide(p, 60);  // 1000
  EXPECT_FALSE(play->isEnabled());
  EXPECT_EQ(play->getOpacity(), 100);
  EXPECT_TRUE(buy->isEnabled());
  EXPECT_FALSE(buy->isVisible());
  EXPECT_EQ(p->getBootLabel()->getColor(), Color3B(127, 127, 127));
  EXPECT_EQ(p->getPrizeLabel()->getColor(), Color3B(127, 127, 127));
  slide(p, 10);  // 100
  EXPECT_TRUE(play->isEnabled());
  EXPECT_EQ(play->getOpacity(), 255);
  EXPECT_FALSE(buy->isEnabled());
  EXPECT_EQ(p->getBootLabel()->getColor(), Color3B::WHITE);
  p->removeFromParent();

  // Now the starting stake of 500 is already too high. The button is disabled and faded at once,
  // but the labels stay white because their tint is set only by a move.
  account("200");
  p = open(0);
  play = footerButton(p, SetBetLayer::kPlayNowTag);
  EXPECT_FALSE(play->isEnabled());
  EXPECT_EQ(play->getOpacity(), 100);
  EXPECT_EQ(p->getBootLabel()->getColor(), Color3B::WHITE);
  const int before = clicks();
  tap(centreOf(play));
  EXPECT_TRUE(showing());
  EXPECT_EQ(clicks(), before);
}

TEST_F(StakePickerTest, RoundsStopAt13And1) {
  modes(true, false, 12);
  account("100000");
  SetBetLayer* p = open(1);
  EXPECT_EQ(roundsText(p), "12");
  // The first call goes from 12 to 13 and the second must do nothing. Of the 15 decreases below,
  // 12 reach 1 and the last three are ignored. The sender is null, so the handlers must work
  // without it.
  p->IncreaseRounds(nullptr);
  p->IncreaseRounds(nullptr);
  EXPECT_EQ(p->getRounds(), 13);
  EXPECT_EQ(roundsText(p), "13");
  for (int i = 0; i < 15; ++i) p->DecreaseRounds(nullptr);
  EXPECT_EQ(p->getRounds(), 1);
  EXPECT_EQ(roundsText(p), "1");
}

TEST_F(StakePickerTest, PlayNowShowsTheStatusAndCloses) {
  modes(true, true);
  account("100000");
  for (int mode : {0, 1, 3}) {
    SCOPED_TRACE(mode);
    SetBetLayer* p = open(mode);
    const int before = clicks();
    tap(centreOf(footerButton(p, SetBetLayer::kPlayNowTag)));
    EXPECT_FALSE(showing());
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(statusText(), "Connecting to Tables ....");
    // The status dialog outlives the picker. Left in place, it could satisfy the next mode's
    // status check.
    home_->removeChildByTag(AppController::kStatusDialogTag);
  }
}

TEST_F(StakePickerTest, BackBackKeyAndOutsideCloseWithoutRequestOrStatus) {
  modes();
  account("100000");
  struct Case {
    const char* how;
    std::function<void(SetBetLayer*)> act;
  };
  const Case cases[] = {
      {"Back", [this](SetBetLayer* p) {
         Node* footer = p->getPanel()->getChildByTag(SetBetLayer::kFooterTag);
         for (Node* child : footer->getChildren()) {
           auto* b = dynamic_cast<Button*>(child);
           if (b != nullptr && b->getTitleText() == "Back") tap(centreOf(b));
         }
       }},
      {"back key", [](SetBetLayer*) { pressKey(EventKeyboard::KeyCode::KEY_BACK); }},
      {"outside", [](SetBetLayer*) { tap(Vec2(40, 320)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    SetBetLayer* p = open(0);
    // If a tap on the panel closed the picker, the way out tested next would have nothing left to
    // close.
    tap(centreOf(p->getBootLabel()));  // inside the panel: stays
    EXPECT_TRUE(showing());
    c.act(p);
    EXPECT_FALSE(showing());
    EXPECT_EQ(statusText(), "");
    // The picker has to use up the back key itself; if the key also reached the home screen, its
    // own popup would open.
    EXPECT_EQ(childOfType(home_, "BackButtonPopup"), nullptr);
    EXPECT_EQ(clicks(), 0);
  }
  EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace lobby_test
