// The bid picker and the trump chooser: their buttons, what a tap sends, the
// bid countdown, and which touches they leave to the table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Classes/MainApp.h"
#include "Classes/MenuLayer.h"
#include "Classes/SelectCall.h"
#include "Classes/TableInformationLayer.h"
#include "Classes/TrumpSelect.h"
#include "Classes/testing/BidTouch.h"
#include "Classes/tests/table_layers_support.h"
#include "Classes/tests/table_screen_fixture.h"

namespace table_screen_test {
namespace {

using namespace vistrel;
using namespace table_layers_test;
using Tarsu_Jabber::TarsuHandCardsReceivedStruct;
using vistrel::testing::tap;

// Drives the bid picker and the trump chooser on a real table layer, with taps and stepped time
// instead of direct calls where it can. showPicker shows a snapshot, drops the status dialog, puts
// a recording game behind the controller and only then adds the picker. A tap then ends as a text
// such as "bid 5" in recorded_->actions, which the tests compare whole, so an extra or repeated
// action fails them too. DisplayTimer starts the countdown from a hand record, and advance moves
// it on. Tests of a table rebuilt during bidding skip showPicker, because there the layer must
// make the picker itself.
class BidPickerTest : public TableScreenTest {
 protected:
  // An online table in the bidding state with bid type |bidType|, and a
  // picker on it.
  SelectCall* showPicker(const std::string& bidType = "1") {
    auto snapshot = Snapshot("", {{1, "me"}, {2, "p2"}, {3, "p3"}, {4, "p4"}});
    // Must be set before the next line, which moves the snapshot away.
    snapshot->bid_type = bidType;
    showSnapshot(std::move(snapshot));
    DropStatusDialog();
    // Recording starts after the table is up, so the list holds just what the test's own taps
    // send.
    recorded_ = RecordActions(controller_.get());
    SelectCall* picker = SelectCall::createLayer(view());
    // pickerShown and the tests find the picker by this tag; added without it, the picker would
    // count as gone from the start.
    layer()->addChild(picker, SelectCall::kZOrder, SelectCall::kTag);
    return picker;
  }
  // The bid buttons, in order.
  static std::vector<MenuItem*> buttons(SelectCall* picker) {
    // Goes through the menus on the base and skips its other children, such as the title and the
    // timer plate. The order is that of the children, which the first test checks to be rising
    // bids. The static_cast relies on a menu holding nothing but menu items.
    std::vector<MenuItem*> out;
    for (Node* child : picker->getPickerBase()->getChildren()) {
      if (dynamic_cast<Menu*>(child) == nullptr) continue;
      for (Node* item : child->getChildren()) out.push_back(static_cast<MenuItem*>(item));
    }
    return out;
  }
  // Looks a button up by its number and not by its place, because the lowest bid changes with the
  // bid type: the first button is 1 for type "1" but 2 for type "2". Gives null when the table has
  // no such bid.
  static MenuItem* button(SelectCall* picker, int bid) {
    for (MenuItem* item : buttons(picker)) {
      if (Texts(item) == std::to_string(bid)) return item;
    }
    return nullptr;
  }
  bool pickerShown() const { return layer()->getChildByTag(SelectCall::kTag) != nullptr; }
  // A hand whose bid time ends |seconds| from now.
  static TarsuHandCardsReceivedStruct HandEndingIn(double seconds) {
    TarsuHandCardsReceivedStruct hand;
    // The record holds an absolute end time, not a duration, so a negative |seconds| makes a hand
    // whose bid time is already over.
    hand.bid_end_timer = MainApp::GetUTCTimeIntervalSince1970() + seconds;
    return hand;
  }

  // Set by showPicker or by the test itself; stays null in tests that record nothing, so those
  // must not read it.
  RecordingGame* recorded_ = nullptr;
};

// Type "1" offers bids 1 to 13 in rows of seven and six; the other types listed start at 2 and
// have two rows of six. In both layouts the second row starts at bid 8. Checking the ends of the
// rows by fractions of the base keeps the test independent of the picture's size.
TEST_F(BidPickerTest, ButtonsStandByTheBidType) {
  struct Case {
    const char* bidType;
    int first;
    // Places of the first and last bid of each row, as fractions of the base.
    std::vector<std::pair<int, Vec2>> places;
  };
  const Case cases[] = {
      {"1", 1, {{1, {0.07f, 0.6f}}, {7, {0.91f, 0.6f}}, {8, {0.15f, 0.3f}}, {13, {0.85f, 0.3f}}}},
      {"", 2, {{2, {0.07f, 0.6f}}, {7, {0.92f, 0.6f}}, {8, {0.07f, 0.3f}}, {13, {0.92f, 0.3f}}}},
      {"11", 2, {{2, {0.07f, 0.6f}}, {13, {0.92f, 0.3f}}}},
      {"2", 2, {{2, {0.07f, 0.6f}}, {13, {0.92f, 0.3f}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("bid type \"") + c.bidType + "\"");
    SelectCall* picker = showPicker(c.bidType);
    Sprite* base = picker->getPickerBase();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->getImageName(), "SelectBidScreen/Select_Bid_Base.png");
    EXPECT_EQ(base->getPosition(), Vec2(480, 320));
    const Size b = base->getContentSize();
    Label* title = ByText(base, "SELECT YOUR BID");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getFontName(), "fonts/Lato-Heavy.ttf");
    EXPECT_EQ(title->getFontSize(), 30);
    EXPECT_EQ(title->getPosition(), Vec2(0.5f * b.width, 0.9f * b.height));

    const std::vector<MenuItem*> all = buttons(picker);
    // The highest bid is 13, so there are 14 - first buttons: 13 from bid 1, 12 from bid 2. An
    // ASSERT, because all[0] is read below.
    ASSERT_EQ(all.size(), static_cast<size_t>(14 - c.first));
    for (size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(Texts(all[i]), std::to_string(c.first + static_cast<int>(i)));
      EXPECT_NE(ByImage(all[i], "SelectBidScreen/Bid_Base.png"), nullptr);
    }
    Label* number = ByText(all[0], std::to_string(c.first));
    EXPECT_EQ(number->getFontName(), "fonts/Lato-Medium.ttf");
    EXPECT_EQ(number->getFontSize(), 28);
    for (const auto& [bid, at] : c.places) {
      SCOPED_TRACE(bid);
      MenuItem* item = button(picker, bid);
      ASSERT_NE(item, nullptr);
      // Compared with a tolerance, since the place comes from a float product that need not match
      // to the last bit.
      EXPECT_NEAR(item->getPositionX(), at.x * b.width, 0.01f);
      EXPECT_NEAR(item->getPositionY(), at.y * b.height, 0.01f);
    }
  }
}

TEST_F(BidPickerTest, ATapMarksTheBidSendsItAndThePickerGoesTwoSecondsLater) {
  SelectCall* picker = showPicker();
  // The click count runs on from whatever came before, so the test compares with this starting
  // value.
  const int clicks = Clicks();
  MenuItem* five = button(picker, 5);
  tap(ScreenCentre(five));
  stepFrame();
  EXPECT_NE(ByImage(five, "SelectBidScreen/Select_Bid.png"), nullptr);
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(recorded_->actions, (std::vector<std::string>{"bid 5"}));
  // The other buttons stay live meanwhile: each tap sends its own bid.
  advance(0.5);
  MenuItem* six = button(picker, 6);
  tap(ScreenCentre(six));
  stepFrame();
  EXPECT_NE(ByImage(six, "SelectBidScreen/Select_Bid.png"), nullptr);
  EXPECT_EQ(recorded_->actions, (std::vector<std::string>{"bid 5", "bid 6"}));
  // Now 1.9 s after the first tap, and a little more for the stepped frames: the picker must still
  // be there.
  advance(1.4);
  EXPECT_TRUE(pickerShown());
  // About 2.1 s after bid 5 but just 1.6 s after bid 6. The picker being gone shows that the wait
  // runs from the first tap and that a second tap does not start it again.
  advance(0.2);
  EXPECT_FALSE(pickerShown());
}

// The first tick comes one second after DisplayTimer and shows the time that was left at the
// start, not one second less. With 1.4 s the ticks show 1.4, 0.4 and then 0, where the negative
// rest is cut off and the timer is unscheduled. Rows past the last tick check that the label stays
// as it was.
TEST_F(BidPickerTest, TheCountdownShowsWhatIsLeftAndStopsAtZero) {
  struct Case {
    double seconds;
    std::vector<std::string> labels;  // after each second
    int ticks;                        // ticks until it stops
  };
  const Case cases[] = {
      {1.4, {"1.4 Sec", "0.4 Sec", "0 Sec", "0 Sec", "0 Sec"}, 3},
      // Started after the bid time's end (a late rebuild): no negative count.
      {-2.3, {"0 Sec", "0 Sec", "0 Sec"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    SelectCall* picker = showPicker();
    const TarsuHandCardsReceivedStruct hand = HandEndingIn(c.seconds);
    // Called with no frame stepped since the hand was made, so the time left is still the case's
    // full value and the labels can be compared as exact texts.
    picker->DisplayTimer(&hand);
    Node* timer = picker->getPickerBase()->getChildByTag(SelectCall::kTimerBaseTag);
    ASSERT_NE(timer, nullptr);
    const Size b = picker->getPickerBase()->getContentSize();
    EXPECT_EQ(timer->getPosition(), Vec2(0.9f * b.width, 0.9f * b.height));
    // The plate is there at once, but its label is not made until the first tick.
    EXPECT_EQ(timer->getChildByTag(SelectCall::kCountdownTag), nullptr);

    std::vector<std::string> seen;
    for (size_t second = 1; second <= c.labels.size(); ++second) {
      advance(1.0);
      auto* label = dynamic_cast<Label*>(timer->getChildByTag(SelectCall::kCountdownTag));
      // A missing label is noted as an empty text, so it shows up in the comparison below instead
      // of crashing the test.
      seen.push_back(label ? label->getString() : "");
      // With 3 ticks the timer is still scheduled after seconds 1 and 2 and no longer after second
      // 3.
      EXPECT_EQ(picker->isScheduled(&SelectCall::BidTimerLabel), static_cast<int>(second) < c.ticks) << second;
    }
    EXPECT_EQ(seen, c.labels);
    // Online the picker waits for the table's bids.
    EXPECT_TRUE(pickerShown());
    auto* label = static_cast<Label*>(timer->getChildByTag(SelectCall::kCountdownTag));
    EXPECT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(label->getPosition(),
              Vec2(0.5f * timer->getContentSize().width, 0.5f * timer->getContentSize().height));
  }
}

// Here the layer builds the picker from the snapshot's state, with no SelectCall made by the test.
// The hand's cards and end time must be in the snapshot before it is shown.
TEST_F(BidPickerTest, ARebuildWhileBiddingOpensThePickerWithItsCountdown) {
  auto snapshot = Snapshot("waiting_for_bid", {{1, "me"}, {2, "p2"}, {3, "p3"}, {4, "p4"}});
  snapshot->hand.card_list = {"1", "14", "27"};
  snapshot->hand.bid_end_timer = MainApp::GetUTCTimeIntervalSince1970() + 6;
  showSnapshot(std::move(snapshot));
  DropStatusDialog();
  auto* picker = dynamic_cast<SelectCall*>(layer()->getChildByTag(SelectCall::kTag));
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->getLocalZOrder(), SelectCall::kZOrder);
  EXPECT_EQ(layer()->getBidPicker(), picker);
  // The countdown starts at once, not after the deal's wait.
  stepFrame();
  Node* timer = picker->getPickerBase()->getChildByTag(SelectCall::kTimerBaseTag);
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(picker->isScheduled(&SelectCall::BidTimerLabel));
  advance(1.0);
  auto* label = dynamic_cast<Label*>(timer->getChildByTag(SelectCall::kCountdownTag));
  ASSERT_NE(label, nullptr);
  // Tests that the text starts with "5.9". The first tick shows what was left when the countdown
  // began, a moment after the 6 s were set, so it is a little under 6 and its later digits are
  // left open.
  EXPECT_EQ(label->getString().rfind("5.9", 0), 0u) << label->getString();
  // A bid closes it; the layer then hands out no picker.
  tap(ScreenCentre(button(picker, 4)));
  // Just past the two seconds that the picker stays after a bid.
  advance(2.1);
  EXPECT_FALSE(pickerShown());
  EXPECT_EQ(layer()->getBidPicker(), nullptr);
}

// Nobody taps here. With 0.5 s left the first tick, at 1 s, shows the rest and keeps the picker;
// the second, at 2 s, reaches zero and removes it. The checks at 1.05 s and 2.05 s fall just after
// those ticks. Online, the same zero leaves the picker open.
TEST_F(BidPickerTest, OfflineThePickerGoesWhenItsTimeIsUp) {
  playOffline();
  SelectCall* picker = SelectCall::createLayer(view());
  layer()->addChild(picker, SelectCall::kZOrder, SelectCall::kTag);
  const TarsuHandCardsReceivedStruct hand = HandEndingIn(0.5);
  picker->DisplayTimer(&hand);
  advance(1.05);
  EXPECT_TRUE(pickerShown());
  advance(1.0);
  EXPECT_FALSE(pickerShown());
}

// DisplayTimer may be called again while a countdown runs. The old plate must go, since two
// children with the same tag would let the lookup find the wrong one, and the label must show the
// second hand's 9 s, not the first's 5 s.
TEST_F(BidPickerTest, ASecondCountdownReplacesTheFirstPlate) {
  SelectCall* picker = showPicker();
  const TarsuHandCardsReceivedStruct first = HandEndingIn(5);
  picker->DisplayTimer(&first);
  const TarsuHandCardsReceivedStruct second = HandEndingIn(9);
  picker->DisplayTimer(&second);
  advance(1.0);
  int plates = 0;
  // The comparison adds 1 for a child with the plate's tag and 0 for another.
  for (Node* child : picker->getPickerBase()->getChildren()) plates += child->getTag() == SelectCall::kTimerBaseTag;
  EXPECT_EQ(plates, 1);
  // The label is on the plate that is drawn.
  Node* timer = picker->getPickerBase()->getChildByTag(SelectCall::kTimerBaseTag);
  auto* label = dynamic_cast<Label*>(timer->getChildByTag(SelectCall::kCountdownTag));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "9 Sec");
}

TEST_F(BidPickerTest, WithoutAHandRecordThereIsNoTimer) {
  SelectCall* picker = showPicker();
  picker->DisplayTimer(nullptr);
  // Long enough for two ticks, so a timer started by mistake would have shown itself.
  advance(2.0);
  EXPECT_EQ(picker->getPickerBase()->getChildByTag(SelectCall::kTimerBaseTag), nullptr);
  EXPECT_FALSE(picker->isScheduled(&SelectCall::BidTimerLabel));
}

TEST_F(BidPickerTest, TouchesOffItsButtonsReachTheTable) {
  SelectCall* picker = showPicker();
  // The table's menu button, top right, is outside the picker.
  tap(Vec2(0.96f * 960, 0.92f * 640));
  stepFrame();
  bool menuShown = false;
  for (Node* child : layer()->getChildren()) menuShown = menuShown || dynamic_cast<MenuLayer*>(child) != nullptr;
  EXPECT_TRUE(menuShown);
  EXPECT_TRUE(recorded_->actions.empty());
  EXPECT_NE(picker, nullptr);
}

TEST_F(BidPickerTest, TheMenuAndTheTableInformationOpenAboveThePickerAndTakeItsTouches) {
  SelectCall* picker = showPicker();
  // The return type is spelled out because the lambda returns both a Node* and nullptr, from which
  // no common type can be deduced.
  const auto popup = [this]() -> Node* {
    for (Node* child : layer()->getChildren()) {
      if (dynamic_cast<MenuLayer*>(child) || dynamic_cast<TableInformationLayer*>(child)) return child;
    }
    return nullptr;
  };
  // The menu button, then the information button, top right.
  for (const Vec2 opener : {Vec2(0.96f * 960, 0.92f * 640), Vec2(0.89f * 960, 0.92f * 640)}) {
    tap(opener);
    Node* shown = popup();
    ASSERT_NE(shown, nullptr);
    EXPECT_GT(shown->getLocalZOrder(), picker->getLocalZOrder());
    // A bid button under the popup bids nothing.
    tap(ScreenCentre(button(picker, 7)));
    // Two buttons at different places, since a popup need not cover the whole picker; neither tap
    // may get through.
    tap(ScreenCentre(button(picker, 13)));
    stepFrame();
    EXPECT_TRUE(recorded_->actions.empty());
    // The taps above may already have closed the popup. One that is still open must go, or it
    // would take the tap on the next opener.
    if (Node* still = popup()) still->removeFromParent();
  }
  EXPECT_TRUE(pickerShown());
  // The same button bids once the popups are gone, which shows that the silence before came from
  // the popup and not from a tap that missed.
  tap(ScreenCentre(button(picker, 7)));
  stepFrame();
  EXPECT_EQ(recorded_->actions, (std::vector<std::string>{"bid 7"}));
}

// BidByTouch reports whether it found a button to tap. It is true for bid 3 while the picker is
// open, and false both for a bid the table lacks and after the picker has closed.
TEST_F(BidPickerTest, TheProgramsBidByATapOnceThePickerIsOpen) {
  showPicker("2");
  ASSERT_TRUE(offline_testing::BidByTouch(layer(), 3));
  stepFrame();
  EXPECT_EQ(recorded_->actions, (std::vector<std::string>{"bid 3"}));
  // No button 1 at this table; once the picker is gone, no tap.
  EXPECT_FALSE(offline_testing::BidByTouch(layer(), 1));
  advance(2.1);
  EXPECT_FALSE(offline_testing::BidByTouch(layer(), 3));
  // The two refused calls sent nothing: bid 3 is still the one action.
  EXPECT_EQ(recorded_->actions.size(), 1u);
}

TEST_F(BidPickerTest, ARebuildWhileBiddingShowsThePickerCountingDownAtOnce) {
  auto snapshot = Snapshot("waiting_for_bid", {{1, "me"}, {2, "p2"}, {3, "p3"}, {4, "p4"}});
  snapshot->hand.card_list = {"5", "18", "40"};
  snapshot->hand.bid_end_timer = MainApp::GetUTCTimeIntervalSince1970() + 9.5;
  showSnapshot(std::move(snapshot));
  DropStatusDialog();
  recorded_ = RecordActions(controller_.get());
  auto* picker = dynamic_cast<SelectCall*>(layer()->getChildByTag(SelectCall::kTag));
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->getLocalZOrder(), SelectCall::kZOrder);
  EXPECT_EQ(layer()->getHandCards().size(), 3u);
  // Its countdown starts on the next frame, not 3 s later as after a deal.
  stepFrame();
  Node* timer = picker->getPickerBase()->getChildByTag(SelectCall::kTimerBaseTag);
  ASSERT_NE(timer, nullptr);
  // Bounds instead of one value, because a frame has passed between setting the 9.5 s and reading
  // the rest.
  EXPECT_GT(picker->getRemaining(), 9.0f);
  EXPECT_LE(picker->getRemaining(), 9.5f);
  advance(1.0);
  auto* label = dynamic_cast<Label*>(timer->getChildByTag(SelectCall::kCountdownTag));
  ASSERT_NE(label, nullptr);
  std::ostringstream first;
  // Builds the expected text from the picker's own value, because its digits depend on the frame's
  // length. The stream's default format drops trailing zeros, as in "9 Sec".
  first << picker->getRemaining() << " Sec";
  EXPECT_EQ(label->getString(), first.str());
  // The programs' tap bids on the rebuilt picker.
  ASSERT_TRUE(offline_testing::BidByTouch(layer(), 3));
  stepFrame();
  EXPECT_EQ(recorded_->actions, (std::vector<std::string>{"bid 3"}));
}

// --- the trump chooser ---------------------------------------------------------

TEST_F(BidPickerTest, TheTrumpChooserSendsTheSuitPressedAndCloses) {
  showSnapshot(Snapshot("", {{1, "me"}, {2, "p2"}}));
  DropStatusDialog();
  RecordingGame* recorded = RecordActions(controller_.get());
  TrumpSelect* chooser = TrumpSelect::createLayer(view());
  // An arbitrary tag, used at the end to see that the chooser has left the layer.
  constexpr int kChooserTag = 4242;
  layer()->addChild(chooser, 100, kChooserTag);
  ASSERT_EQ(chooser->getChildrenCount(), 1u);
  auto* panel = dynamic_cast<ui::Scale9Sprite*>(chooser->getChildren()[0]);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getImageName(), "GuestLoginScreen/Bg.png");
  EXPECT_EQ(panel->getPosition(), Vec2(480, 320));
  // That is 0.7 of the 960 width and half of the 640 height. The buttons below stand at 0.3 and
  // 0.7 of this panel: 201.6 and 470.4 across, 96 and 224 up.
  EXPECT_EQ(panel->getContentSize(), Size(672, 320));
  // Spades and hearts on top, diamonds and clubs below.
  const struct {
    const char* image;
    Vec2 at;
  } suits[] = {{"spades-64.png", {201.6f, 224}},
               {"hearts-64.png", {470.4f, 224}},
               {"diamonds-64.png", {201.6f, 96}},
               {"clubs-64.png", {470.4f, 96}}};
  ASSERT_EQ(panel->getChildrenCount(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(suits[i].image);
    Node* button = panel->getChildren()[i];
    EXPECT_NE(ByImage(button, suits[i].image), nullptr);
    EXPECT_NEAR(button->getPositionX(), suits[i].at.x, 0.01f);
    EXPECT_NEAR(button->getPositionY(), suits[i].at.y, 0.01f);
  }
  // Only the end of a touch counts.
  chooser->TrumpButtonPressed(panel->getChildren()[1], ui::Widget::TouchEventType::BEGAN, "1");
  EXPECT_TRUE(recorded->actions.empty());
  // The third button, diamonds, is pressed by a full touch; it sends "trump 2" and removes the
  // chooser.
  tap(ScreenCentre(panel->getChildren()[2]));
  stepFrame();
  EXPECT_EQ(recorded->actions, (std::vector<std::string>{"trump 2"}));
  EXPECT_EQ(layer()->getChildByTag(kChooserTag), nullptr);
}

}  // namespace
}  // namespace table_screen_test
