// The table layer's dealer icon and pot, the trump picker with its offered
// cards and countdown, the waiting notice, the trump display, and the
// rebuilds that redraw them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Classes/MainApp.h"
#include "Classes/ScoreBoardLayer.h"
#include "Classes/TarsuCard.h"
#include "platform/engine/sprite_frame_cache.h"
#include "Classes/tests/table_layers_support.h"
#include "Classes/tests/table_screen_fixture.h"

namespace table_screen_test {
namespace {

using namespace vistrel;
using namespace table_layers_test;
using Tarsu_Jabber::DealerInfoStruct;
using Tarsu_Jabber::TrumpCardInfoStruct;
using vistrel::testing::tap;

// Each helper looks its node up by tag at the moment of the call, because showTable rebuilds the
// table and a pointer kept from before it may no longer belong to the screen. Tests that show
// several tables in a loop depend on this.
class TableTrumpTest : public TableScreenTest {
 protected:
  // A table of |type| for "me" in |state| with four players.
  void showTable(const std::string& type, const std::string& state = "",
                 const DealerInfoStruct* dealer = nullptr) {
    // "me" sits at index 1, so relative seats equal the indices: frameOf(1) is the own avatar and
    // frameOf(2) is p2, the dealer in most tests.
    auto snapshot = Snapshot(state, {{1, "me"}, {2, "p2"}, {3, "p3"}, {4, "p4"}});
    snapshot->type = type;
    if (dealer) snapshot->announcedealer = *dealer;
    showSnapshot(std::move(snapshot));
    // The status dialog would take the taps meant for the picker's buttons.
    DropStatusDialog();
  }
  // p2 deals and |chooser| chooses among five cards within |seconds|.
  static DealerInfoStruct Dealer(const std::string& chooser, double seconds = 9.4) {
    DealerInfoStruct dealer;
    dealer.dealer = "p2";
    dealer.current_player = chooser;
    dealer.msg = "p3 is choosing the trump suit";
    // The end is a point in time, not a length, so a record must be built just before it is shown.
    // Negative seconds give an end that has already passed.
    dealer.trump_end_timeout = MainApp::GetUTCTimeIntervalSince1970() + seconds;
    // Out of order on purpose: the fan test expects 1, 14, 27, 40, 52.
    dealer.trump_card_list = {"40", "1", "27", "52", "14"};
    return dealer;
  }
  Node* frameOf(int relativeSeat) const {
    Node* avatar = background()->getChildByTag(table_tags::kAvatarBase + relativeSeat);
    return avatar ? avatar->getChildByTag(table_tags::kAvatarFrame) : nullptr;
  }
  Node* picker() const { return background()->getChildByTag(table_tags::kTrumpPanel); }
  Node* notice() const { return layer()->getTable()->getChildByTag(table_tags::kNoticeBar); }
  // An empty string has three possible causes: no picker, no plate or label on it, or a label that
  // has not been written yet. Tests that must tell these apart check picker() as well.
  std::string countdownText() const {
    Node* plate = picker() ? picker()->getChildByTag(table_tags::kTrumpCountdownPlate) : nullptr;
    auto* label = plate ? dynamic_cast<Label*>(plate->getChildByTag(table_tags::kTrumpCountdownText)) : nullptr;
    return label ? label->getString() : "";
  }
  // The picker must be open, since its children are read without a null check. The place in the
  // result doubles as the suit number: pressing element 2 sends "trump 2".
  std::vector<ui::Button*> suitButtons() const {
    std::vector<ui::Button*> out;
    for (Node* child : picker()->getChildren()) {
      if (auto* button = dynamic_cast<ui::Button*>(child)) out.push_back(button);
    }
    return out;
  }
};

TEST_F(TableTrumpTest, TheDealerIconAndThePotValues) {
  showTable("public");
  Node* plate = background()->getChildByTag(table_tags::kTableInfoPlate);
  // The plate may already carry text from the rebuild, so the test keeps it and later expects the
  // pot's caption and value to follow it, with "|" between the texts.
  const std::string before = Texts(plate);
  DealerInfoStruct dealer;
  dealer.dealer = "p2";
  layer()->ShowDealerIcon(&dealer);
  Node* icon = frameOf(2)->getChildByTag(table_tags::kDealerIcon);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(static_cast<Sprite*>(icon)->getImageName(), "GameScreen/D_Icon.png");
  EXPECT_EQ(icon->getLocalZOrder(), 30);
  EXPECT_EQ(icon->getPosition(), Vec2(0, 0.8f * frameOf(2)->getContentSize().height));
  // The expected value goes through the controller's own formatter, so the test fixes the amount,
  // 400, and not how a short amount is written.
  const std::string pot = controller_->getMoneyInShortFormat(400);
  EXPECT_EQ(Texts(plate), before + (before.empty() ? "" : "|") + "Winning Pot|" + pot);
  const Size p = plate->getContentSize();
  EXPECT_EQ(ByText(plate, "Winning Pot")->getPosition(), Vec2(0.27f * p.width, 0.5f * p.height));
  EXPECT_EQ(ByImage(plate, "GameScreen/Coin.png")->getPosition(), Vec2(0.9f * p.width, 0.5f * p.height));

  // The own icon is drawn above the hand, where the own avatar's frame would carry it.
  DealerInfoStruct own;
  own.dealer = "me";
  layer()->ShowDealerIcon(&own);
  // For the local player the icon must be missing from the avatar's frame. It hangs instead under
  // the own marks, on a node that has the same frame tag, which is why the lookup below goes
  // through two tags.
  EXPECT_EQ(frameOf(1)->getChildByTag(table_tags::kDealerIcon), nullptr);
  Node* marks = background()->getChildByTag(table_tags::kOwnMarks);
  ASSERT_NE(marks, nullptr);
  EXPECT_GT(marks->getLocalZOrder(), table_z::kHand);
  Node* ownIcon = marks->getChildByTag(table_tags::kAvatarFrame)->getChildByTag(table_tags::kDealerIcon);
  ASSERT_NE(ownIcon, nullptr);
  const Vec2 onFrame(0, 0.8f * frameOf(1)->getContentSize().height);
  // The same local point is turned into world space from both parents. If they agree, the node in
  // the own marks lies exactly over the real frame and the icon appears where the avatar would
  // have carried it; the tolerance absorbs float rounding.
  EXPECT_LT(ownIcon->getParent()->convertToWorldSpace(onFrame).distance(frameOf(1)->convertToWorldSpace(onFrame)),
            0.01f);
  EXPECT_EQ(ownIcon->getPosition(), onFrame);
  layer()->RemoveDealerIcon(&own);
  EXPECT_EQ(marks->getChildByTag(table_tags::kAvatarFrame)->getChildByTag(table_tags::kDealerIcon), nullptr);

  // A dealer without an avatar: no icon, the values shown once, as before.
  dealer.dealer = "nobody";
  layer()->ShowDealerIcon(&dealer);
  // Icons are counted rather than looked up by tag, since a lookup would hide a duplicate. Seat 2
  // still has its one icon from the first call: showing another dealer does not take the earlier
  // icon away, RemoveDealerIcon does.
  for (int seat = 1; seat <= 4; ++seat) {
    int icons = 0;
    for (Node* child : frameOf(seat)->getChildren()) icons += child->getTag() == table_tags::kDealerIcon;
    EXPECT_EQ(icons, seat == 2 ? 1 : 0);
  }
  EXPECT_EQ(Texts(plate), before + (before.empty() ? "" : "|") + "Winning Pot|" + pot);
  layer()->ShowDealerIcon(nullptr);
  // The comma expression first names p2 as the dealer again and then passes the record's address,
  // so the icon left on seat 2 is the one removed.
  layer()->RemoveDealerIcon(&(dealer.dealer = "p2", dealer));
  EXPECT_EQ(frameOf(2)->getChildByTag(table_tags::kDealerIcon), nullptr);
}

TEST_F(TableTrumpTest, TheTrumpPlateByTableAndText) {
  struct Case {
    const char* type;
    const char* trump;  // null: no record
    bool plate;
    const char* suit;  // null: no picture
  };
  // A public table shows spades whatever the record says, even for "2". On the other types 0 to 3
  // mean spades, hearts, diamonds and clubs; a number outside that range or a text that is no
  // number leaves the plate empty, and a missing record gives no plate at all.
  const Case cases[] = {
      {"public", nullptr, true, "GameScreen/spades.png"},
      {"public", "2", true, "GameScreen/spades.png"},
      {"trump_variation", "0", true, "GameScreen/spades.png"},
      {"trump_variation", "1", true, "GameScreen/hearts.png"},
      {"trump_variation", "2", true, "GameScreen/diamonds.png"},
      {"private", "3", true, "GameScreen/clubs.png"},
      {"trump_variation", "12", true, nullptr},
      {"private", "x", true, nullptr},
      {"trump_variation", nullptr, false, nullptr},
      {"private", nullptr, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + (c.trump ? c.trump : "(none)"));
    showTable(c.type);
    // The rebuild drew the display without a record; draw it again.
    background()->removeChildByTag(table_tags::kTrumpPlate);
    TrumpCardInfoStruct trump;
    if (c.trump) trump.trump_card = c.trump;
    layer()->ShowTrump(c.trump ? &trump : nullptr);
    Node* plate = background()->getChildByTag(table_tags::kTrumpPlate);
    ASSERT_EQ(plate != nullptr, c.plate);
    if (!plate) continue;
    EXPECT_EQ(static_cast<Sprite*>(plate)->getImageName(), "GameScreen/Trump_Base.png");
    EXPECT_EQ(plate->getPosition(), Vec2(0.07f * 960, 0.8f * 640));
    // The count is asserted before the first child is read, and it also catches a second suit
    // drawn over the first.
    ASSERT_EQ(plate->getChildrenCount(), c.suit ? 1u : 0u);
    if (c.suit) {
      EXPECT_EQ(static_cast<Sprite*>(plate->getChildren()[0])->getImageName(), c.suit);
    }
    // The caption is a child of the background, not of the plate, so it is expected even when the
    // plate has no suit picture.
    Label* caption = ByText(background(), "Trump");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getPosition(), Vec2(0.07f * 960, 0.72f * 640));
  }
}

TEST_F(TableTrumpTest, ThePickerOffersTheCardsLowestFirstOnTheFan) {
  showTable("trump_variation");
  const DealerInfoStruct dealer = Dealer("me");
  layer()->ShowWaitingForTrumpAnimation(&dealer);
  ASSERT_NE(picker(), nullptr);
  // Above every seat and the hand, so no offered card is hidden.
  EXPECT_GT(picker()->getLocalZOrder(), table_z::kHand);
  EXPECT_EQ(picker()->getContentSize(), Size(960, 640));
  EXPECT_EQ(ByText(picker(), "SELECT TRUMP SUITE")->getPosition(), Vec2(480, 0.9f * 640));
  const std::vector<ui::Button*> buttons = suitButtons();
  ASSERT_EQ(buttons.size(), 4u);
  // The picture names do not follow the suit numbers: button 2 uses "Copy (3)" and button 3 uses
  // "Copy (2)". Sorting this list by name would swap two suits.
  const char* suits[] = {"SelectTrumpScreen/Trump.png", "SelectTrumpScreen/Trump - Copy.png",
                         "SelectTrumpScreen/Trump - Copy (3).png", "SelectTrumpScreen/Trump - Copy (2).png"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(buttons[i]->getPositionX(), (0.2f + 0.2f * i) * 960, 0.01f);
    EXPECT_NEAR(buttons[i]->getPositionY(), 0.6f * 640, 0.01f);
    auto* suit = dynamic_cast<Sprite*>(buttons[i]->getChildByTag(table_tags::kTrumpSuitBase + i));
    ASSERT_NE(suit, nullptr);
    EXPECT_EQ(suit->getImageName(), suits[i]);
    EXPECT_EQ(suit->getLocalZOrder(), 10);
  }
  Node* plate = picker()->getChildByTag(table_tags::kTrumpCountdownPlate);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->getPosition(), Vec2(0.8f * 960, 0.9f * 640));

  std::vector<TarsuCard*> cards;
  for (Node* child : picker()->getChildren()) {
    if (auto* card = dynamic_cast<TarsuCard*>(child)) cards.push_back(card);
  }
  ASSERT_EQ(cards.size(), 5u);
  const float h = cards[0]->getContentSize().height;
  const int expected[] = {1, 14, 27, 40, 52};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Without a hand tag a card does not claim touches, even in the player's turn, so an offered
    // card cannot be played from the picker.
    EXPECT_EQ(cards[i]->getTag(), Node::kInvalidTag);
    EXPECT_EQ(cards[i]->card()->getbaseVal(), expected[i]);
    // The cards stand on a circle centred at (480, -1920) with radius h + 1920, two degrees apart,
    // the middle one upright. For a height of 112 the radius is 2032: card 2 is at (480, 112), and
    // card 4, turned 4 degrees, is at about (621.7, 107.1).
    const float degrees = 2.0f * (i - 2);
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    EXPECT_FLOAT_EQ(cards[i]->getRotation(), degrees);
    EXPECT_NEAR(cards[i]->getPositionX(), 480 + (h + 1920) * std::sin(radians), 0.01f);
    EXPECT_NEAR(cards[i]->getPositionY(), -1920 + (h + 1920) * std::cos(radians), 0.01f);
  }
}

TEST_F(TableTrumpTest, WithoutTheAceOfSpadesFrameThePickerOffersNoCards) {
  showTable("trump_variation");
  // One missing frame must empty the whole fan, not just leave a gap in it. The suit buttons, the
  // countdown plate and the timer have to survive, so that the player can still choose.
  SpriteFrameCache::getInstance()->removeSpriteFrameByName("Spade_1.png");
  const DealerInfoStruct dealer = Dealer("me");
  layer()->ShowWaitingForTrumpAnimation(&dealer);
  ASSERT_NE(picker(), nullptr);
  EXPECT_EQ(suitButtons().size(), 4u);
  for (Node* child : picker()->getChildren()) EXPECT_EQ(dynamic_cast<TarsuCard*>(child), nullptr);
  EXPECT_NE(picker()->getChildByTag(table_tags::kTrumpCountdownPlate), nullptr);
  EXPECT_TRUE(layer()->isScheduled(&GamePlayLayer::TrumpTimer));
}

TEST_F(TableTrumpTest, TheCountdownRunsDownToZeroAndStops) {
  struct Case {
    double seconds;
    std::vector<std::string> labels;  // after each second, until it stops
  };
  // The first tick shows the remaining time rounded, and each later tick shows one less: 9.4
  // starts at 9 and needs ten ticks to reach 0, 9.6 starts at 10 and needs eleven.
  const Case cases[] = {
      {9.4, {"9 Sec", "8 Sec", "7 Sec", "6 Sec", "5 Sec", "4 Sec", "3 Sec", "2 Sec", "1 Sec", "0 Sec"}},
      // Over half a second left at the last whole one: it still ends on 0, not "-0".
      {9.6, {"10 Sec", "9 Sec", "8 Sec", "7 Sec", "6 Sec", "5 Sec", "4 Sec", "3 Sec", "2 Sec", "1 Sec", "0 Sec"}},
      // Opened after its end (a late rebuild): no negative count.
      {-3.2, {"0 Sec", "0 Sec"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    showTable("trump_variation");
    const DealerInfoStruct dealer = Dealer("me", c.seconds);
    layer()->ShowTrumpLayer(&dealer);
    // The label stays empty until the first tick, one second after opening.
    EXPECT_EQ(countdownText(), "");
    std::vector<std::string> seen;
    for (size_t second = 0; second < c.labels.size(); ++second) {
      advance(1.0);
      seen.push_back(countdownText());
    }
    EXPECT_EQ(seen, c.labels);
    // Once 0 is shown the timer is unscheduled, and a further second changes nothing. As
    // countdownText() would be empty without a picker, this also shows that reaching zero does not
    // close it.
    EXPECT_FALSE(layer()->isScheduled(&GamePlayLayer::TrumpTimer));
    advance(1.0);
    EXPECT_EQ(countdownText(), c.labels.back());
  }
}

TEST_F(TableTrumpTest, ASuitPressedIsSentMarkedAndThePickerClosesASecondLater) {
  showTable("trump_variation");
  // The recorder must be in place before the first tap; it keeps each action as a string, so the
  // order and the number of sends can be compared.
  RecordingGame* recorded = RecordActions(controller_.get());
  const DealerInfoStruct dealer = Dealer("me");
  layer()->ShowWaitingForTrumpAnimation(&dealer);
  ui::Button* third = suitButtons()[2];
  tap(ScreenCentre(third));
  stepFrame();
  EXPECT_EQ(recorded->actions, (std::vector<std::string>{"trump 2"}));
  EXPECT_NE(ByImage(third, "SelectTrumpScreen/SelectedTrump_Base.png"), nullptr);
  // A second press before it closes sends again.
  advance(0.5);
  tap(ScreenCentre(suitButtons()[0]));
  stepFrame();
  EXPECT_EQ(recorded->actions, (std::vector<std::string>{"trump 2", "trump 0"}));
  // Time counts from the first press: 0.5 + 0.4 is 0.9 seconds, so the picker is still open, and
  // 0.2 more passes the full second. Had the second press restarted the wait, the picker would
  // stay until about 1.5 seconds.
  advance(0.4);
  EXPECT_NE(picker(), nullptr);
  advance(0.2);
  EXPECT_EQ(picker(), nullptr);
  // The countdown must end with the picker, or it would go on ticking for a plate that is gone.
  EXPECT_FALSE(layer()->isScheduled(&GamePlayLayer::TrumpTimer));
}

TEST_F(TableTrumpTest, AnotherChoosersPlayersSeeTheNotice) {
  showTable("trump_variation");
  // An earlier notice is put up first, so the test can tell replacing from stacking: the child
  // count at the end allows for a single notice.
  layer()->ShowNotificationOnTable("Round 2 will start in 3 seconds");
  const DealerInfoStruct dealer = Dealer("p3");
  layer()->ShowWaitingForTrumpAnimation(&dealer);
  EXPECT_EQ(picker(), nullptr);
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(Texts(notice()), "p3 is choosing the trump suit");
  const Size table = layer()->getTable()->getContentSize();
  EXPECT_EQ(notice()->getPosition(), Vec2(0.5f * table.width, 0.7f * table.height));
  EXPECT_EQ(notice()->getContentSize(), Size(0.5f * table.width, 0.1f * table.height));
  EXPECT_EQ(ByText(notice(), "p3 is choosing the trump suit")->getFontSize(), 24);
  EXPECT_EQ(layer()->getTable()->getChildrenCount(), 2u);  // the light and one notice
}

TEST_F(TableTrumpTest, PublicTablesHaveNoTrumpChoice) {
  showTable("public");
  // Both sides are tried, because even the named chooser must get no picker here.
  for (const char* chooser : {"me", "p3"}) {
    const DealerInfoStruct dealer = Dealer(chooser);
    layer()->ShowWaitingForTrumpAnimation(&dealer);
    EXPECT_EQ(picker(), nullptr);
    // The rebuild's notice stays.
    EXPECT_EQ(Texts(notice()), "Waiting for players to join ...");
  }
}

// --- rebuilds --------------------------------------------------------------------

TEST_F(TableTrumpTest, ARebuildWhileTheTrumpIsChosenShowsThePickerOrTheNotice) {
  for (const char* chooser : {"me", "p3"}) {
    SCOPED_TRACE(chooser);
    const DealerInfoStruct dealer = Dealer(chooser);
    // The dealer record travels inside the snapshot and the test calls no Show method itself, so
    // the state and the record alone must bring back the picker or the notice, together with the
    // dealer's icon.
    showTable("trump_variation", "decide_trump_and_distribute_cards", &dealer);
    EXPECT_EQ(picker() != nullptr, std::string(chooser) == "me");
    EXPECT_EQ(notice() != nullptr, std::string(chooser) != "me");
    EXPECT_NE(frameOf(2)->getChildByTag(table_tags::kDealerIcon), nullptr);
  }
}

TEST_F(TableTrumpTest, ARebuildAfterARoundShowsTheBoardCountingDown) {
  for (const char* state : {"result", "dealing_cards"}) {
    SCOPED_TRACE(state);
    auto snapshot = Snapshot(state, {{1, "me"}, {2, "p2"}, {3, "p3"}, {4, "p4"}});
    auto row = std::make_shared<Tarsu_Jabber::SeatInfoStruct>();
    row->index = 1;
    row->player = "me";
    snapshot->scoreboardinfo.rounds[1] = {row};
    snapshot->scoreboardinfo.current_round = 1;
    // A winner and, below, a dealer are named on purpose: the checks for no winner layer and no
    // dealer icon would prove nothing if the snapshot lacked them.
    snapshot->scoreboardinfo.game_winners = {"me"};
    snapshot->scoreboardinfo.scoreboard_end_timeout = MainApp::GetUTCTimeIntervalSince1970() + 5;
    snapshot->announcedealer.dealer = "p2";
    showSnapshot(std::move(snapshot));
    auto* board = dynamic_cast<ScoreBoardLayer*>(layer()->getChildByTag(ScoreBoardLayer::kTag));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getLocalZOrder(), 300);
    for (Node* child : board->getChildren()) EXPECT_STRNE(child->getTypeName(), "GameWinnerLayer");
    EXPECT_EQ(frameOf(2)->getChildByTag(table_tags::kDealerIcon), nullptr);
    // The end was set five seconds ahead, so after one second the board must read 4.
    advance(1.0);
    auto* countdown = dynamic_cast<Label*>(board->getBackground()->getChildByTag(ScoreBoardLayer::kCountdownTag));
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getString(), "Next Round will begin in 4 Sec.");
  }
}

}  // namespace
}  // namespace table_screen_test
