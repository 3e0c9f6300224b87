// The round-start countdown, the round plate and score buttons, the bid
// labels and the turn ring with its sounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/TarsuCard.h"
#include "Classes/tests/table_play_support.h"
#include "Classes/tests/table_screen_fixture.h"
#include "platform/engine/button.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/progress_timer.h"

namespace table_screen_test {
namespace {

using namespace Tarsu_Jabber;
using vistrel::Label;
using vistrel::Node;

const std::vector<TakenSeat> kFourSeats = {{1, "me"}, {2, "p2"}, {3, "p3"}, {4, "p4"}};
const vistrel::Color4B kGreen(vistrel::Color3B::GREEN);
const vistrel::Color4B kRed(vistrel::Color3B::RED);

Label* NoticeText(GamePlayLayer* layer) {
  Node* bar = layer->getTable()->getChildByTag(581);
  return bar ? dynamic_cast<Label*>(bar->getChildByTag(221)) : nullptr;
}

class TableRoundTest : public TableScreenTest {
 protected:
  void showTable(std::unique_ptr<TableInfoStruct> snapshot) {
    showSnapshot(std::move(snapshot));
    controller_->RemoveMessageDialog();
  }
  // The local turn, |elapsed| seconds into a window of |length| seconds.
  void showMyTurn(double elapsed, double length) {
    auto snapshot = Snapshot("notify_turn", kFourSeats);
    snapshot->current_turn = 1;
    snapshot->turn.playerindex = 1;
    snapshot->turn.playerid = "me";
    snapshot->turn.start_timeout = Now() - elapsed;
    snapshot->turn.end_timeout = Now() - elapsed + length;
    snapshot->turn.card_list = {"1", "2"};
    snapshot->hand.card_list = {"1", "2", "3"};
    showTable(std::move(snapshot));
  }
  vistrel::ProgressTimer* ring(int seat) const {
    // The own ring is drawn above the hand.
    vistrel::Node* holder = background()->getChildByTag(seat == 1 ? table_tags::kOwnMarks : 80 + seat);
    return dynamic_cast<vistrel::ProgressTimer*>(holder->getChildByTag(51));
  }
};

// The countdown counts to 0 once a second, then stops; one of 0 seconds
// never reads below 0.
TEST_F(TableRoundTest, RoundCountdown) {
  for (int from : {5, 3, 0}) {
    SCOPED_TRACE(from);
    showTable(Snapshot("", kFourSeats));
    auto* start = new RoundStartStruct();
    start->round = "2";
    start->game_start_timer = static_cast<float>(from);
    arrive(ANIM_ROUND_START, start);
    std::vector<std::string> seen = {NoticeText(layer())->getString()};
    for (int second = 0; second < from + 2; ++second) {
      advance(1.0);
      if (seen.back() != NoticeText(layer())->getString()) seen.push_back(NoticeText(layer())->getString());
    }
    std::vector<std::string> expected;
    for (int n = from; n >= 0; --n) expected.push_back("Round 2 will start in " + std::to_string(n) + " seconds");
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(layer()->isScheduled(&GamePlayLayer::updateRoundStartTime));
  }
  // Without a notice bar the tick counts on and writes nothing.
  showTable(Snapshot("", kFourSeats));
  auto* start = new RoundStartStruct();
  start->round = "4";
  start->game_start_timer = 2;
  arrive(ANIM_ROUND_START, start);
  layer()->getTable()->removeChildByTag(581);
  advance(1.0);
  EXPECT_FLOAT_EQ(layer()->getRoundCountdown(), 1);
}

// The round plate and the score buttons: hidden in round 1; from round 2
// the own total of the latest round listing the local seat, red below the
// best total, green when it is the best.
TEST_F(TableRoundTest, RoundPlateAndScoreButtons) {
  struct Row {
    int round;
    int index;
    double total;
  };
  struct Case {
    const char* name;
    int round;
    std::vector<Row> rows;
    std::string own;
    std::string top;
    bool ownGreen;
  };
  const Case cases[] = {
      {"round 1", 1, {{1, 1, 12.3}}, "", "", false},
      {"behind", 3, {{1, 1, 4.1}, {1, 2, 6.0}, {2, 1, 12.3}, {2, 2, 15.1}}, "12.3", "15.1", false},
      {"level", 3, {{2, 1, 15.1}, {2, 2, 15.1}}, "15.1", "15.1", true},
      {"first and last rounds differ", 3, {{1, 1, 20.0}, {1, 2, 3.0}, {2, 1, 8.5}, {2, 2, 9.0}}, "8.5", "20.0", false},
      {"the local seat in no round", 2, {{1, 2, 3.3}, {1, 3, 1.1}}, "0.0", "3.3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto snapshot = Snapshot("", kFourSeats);
    for (const Row& r : c.rows) {
      auto row = std::make_shared<SeatInfoStruct>();
      row->index = r.index;
      row->total_score = r.total;
      snapshot->scoreboardinfo.rounds[r.round].push_back(row);
    }
    showTable(std::move(snapshot));
    std::unique_ptr<TarsuHandCardsReceivedStruct> hand(HandRecord(c.round, {}));
    layer()->ShowRoundNumber(hand.get());
    auto* plate = dynamic_cast<Label*>(background()->getChildByTag(711)->getChildByTag(65));
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getString(), "Round\n   " + std::to_string(c.round) + "/5");
    auto* own = dynamic_cast<vistrel::ui::Button*>(background()->getChildByTag(721));
    Node* top = background()->getChildByTag(941);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_NEAR(own->getPositionX(), 0.65f * background()->getContentSize().width, 1e-3);
    EXPECT_FLOAT_EQ(own->getPositionY(), background()->getChildByTag(711)->getPositionY());
    if (c.round <= 1) {
      EXPECT_FALSE(own->isVisible());
      EXPECT_FALSE(top->isVisible());
      EXPECT_FALSE(own->isEnabled());
      continue;
    }
    EXPECT_TRUE(own->isVisible() && top->isVisible() && own->isEnabled());
    auto* ownLabel = dynamic_cast<Label*>(own->getChildByTag(731));
    auto* topLabel = dynamic_cast<Label*>(top->getChildByTag(951));
    ASSERT_NE(ownLabel, nullptr);
    ASSERT_NE(topLabel, nullptr);
    EXPECT_EQ(ownLabel->getString(), c.own);
    EXPECT_EQ(topLabel->getString(), c.top);
    EXPECT_EQ(ownLabel->getTextColor(), c.ownGreen ? kGreen : kRed);
    EXPECT_EQ(topLabel->getTextColor(), kGreen);
  }
}

size_t CountNodes(const Node* node) {
  size_t n = 1;
  for (const Node* child : node->getChildren()) n += CountNodes(child);
  return n;
}

// Thirteen rounds of a table: from the second round on, each round leaves
// as many nodes and touch listeners as the one before.
TEST_F(TableRoundTest, RoundsAddNoNodesOrListeners) {
  auto snapshot = Snapshot("", kFourSeats);
  snapshot->max_rounds = 13;
  snapshot->announcedealer.dealer = "p4";
  showTable(std::move(snapshot));
  ignoreHolds_ = true;
  auto* dispatcher = vistrel::Director::getInstance()->getEventDispatcher();
  auto board = std::make_unique<ScoreBoardInfoStruct>();
  std::vector<size_t> nodes;
  std::vector<size_t> listeners;
  for (int round = 1; round <= 13; ++round) {
    SCOPED_TRACE(round);
    auto* start = new RoundStartStruct();
    start->round = std::to_string(round);
    start->game_start_timer = 1;
    arrive(ANIM_ROUND_START, start);
    advance(2.0);
    auto* dealer = new DealerInfoStruct();
    dealer->dealer = "p" + std::to_string(2 + round % 3);
    arrive(ANIM_DEALER, dealer);
    advance(1.0);
    auto* trump = new TrumpCardInfoStruct();
    trump->trump_card = std::to_string(round % 4);
    arrive(ANIM_TRUMP, trump);
    advance(1.0);
    arrive(ANIM_DEAL_HAND, HandRecord(round, {"1", "2", "3"}));
    advance(5.0);
    arrive(ANIM_BIDS, BidsRecord({{1, "me", 3, 0}, {2, "p2", 2, 0}, {3, "p3", 4, 0}, {4, "p4", 1, 0}}));
    advance(1.0);
    for (int index = 1; index <= 4; ++index) {
      auto row = std::make_shared<SeatInfoStruct>();
      row->index = index;
      row->player = index == 1 ? "me" : "p" + std::to_string(index);
      row->total_score = round + index;
      board->rounds[round].push_back(row);
    }
    board->current_round = round;
    arrive(ANIM_SCOREBOARD, new ScoreBoardInfoStruct(*board));
    advance(1.0);
    layer()->removeChildByTag(table_tags::kScoreBoard);
    advance(1.0);
    nodes.push_back(CountNodes(vistrel::Director::getInstance()->getRunningScene()));
    listeners.push_back(dispatcher->countListeners(vistrel::EventListenerTouchOneByOne::kListenerID));
  }
  for (size_t round = 2; round < nodes.size(); ++round) {
    EXPECT_EQ(nodes[round], nodes[1]) << "round " << round + 1;
    EXPECT_EQ(listeners[round], listeners[1]) << "round " << round + 1;
  }
}

// Bids and tricks made under each avatar: a red 0 before a white /4.
TEST_F(TableRoundTest, BidAndTricksLabels) {
  showTable(Snapshot("", kFourSeats));
  std::unique_ptr<BetValueStruct> bids(BidsRecord({{1, "me", 4, 0}, {3, "p3", 2, 2}, {9, "stranger", 1, 0}}));
  Node* badge = background()->getChildByTag(601);  // the own badge, above the hand
  Node* topBadge = background()->getChildByTag(83)->getChildByTag(601);
  // Before any bid no badge shows: an empty pill would lie across the own plates.
  EXPECT_FALSE(badge->isVisible());
  EXPECT_FALSE(topBadge->isVisible());
  EXPECT_FALSE(background()->getChildByTag(82)->getChildByTag(601)->isVisible());
  layer()->DisplayBids(bids.get());
  layer()->DisplayInitialHands(bids.get());
  EXPECT_TRUE(badge->isVisible());
  EXPECT_TRUE(topBadge->isVisible());
  EXPECT_FALSE(background()->getChildByTag(82)->getChildByTag(601)->isVisible());
  auto* bid = dynamic_cast<Label*>(badge->getChildByTag(101));
  auto* made = dynamic_cast<Label*>(badge->getChildByTag(201));
  ASSERT_NE(bid, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(bid->getString(), "/4");
  EXPECT_EQ(bid->getTextColor(), vistrel::Color4B::WHITE);
  EXPECT_EQ(bid->getAnchorPoint(), vistrel::Vec2(0, 0.5f));
  EXPECT_NEAR(bid->getPositionX(), 0.4f * badge->getContentSize().width, 1e-3);
  EXPECT_EQ(bid->getLocalZOrder(), 12);
  EXPECT_EQ(made->getString(), "0");
  EXPECT_EQ(made->getTextColor(), kRed);
  EXPECT_NEAR(made->getPositionX(), 0.3f * badge->getContentSize().width, 1e-3);
  auto* topMade = dynamic_cast<Label*>(background()->getChildByTag(83)->getChildByTag(601)->getChildByTag(203));
  ASSERT_NE(topMade, nullptr);
  EXPECT_EQ(topMade->getTextColor(), kGreen);

  // Shown again, the bids replace their labels; removed, both go.
  layer()->DisplayBids(bids.get());
  EXPECT_EQ(badge->getChildByTag(201), nullptr);
  int labels = 0;
  for (Node* child : badge->getChildren()) labels += child->getTag() == 101;
  EXPECT_EQ(labels, 1);
  layer()->RemoveBidsAndHandLabels(bids.get());
  EXPECT_EQ(badge->getChildByTag(101), nullptr);
  EXPECT_FALSE(badge->isVisible());
}

// A rebuild 5 s into a 15 s turn starts the ring at one third and fills it
// in 10 s; the timer sound plays once and no tick follows; the time-up
// sound comes 9 s after the rebuild.
TEST_F(TableRoundTest, RingAfterARebuildInTheLocalTurn) {
  vistrel::AudioEngine::getInstance()->reset();
  showMyTurn(5, 15);
  vistrel::ProgressTimer* timer = ring(1);
  ASSERT_NE(timer, nullptr);
  EXPECT_NEAR(timer->getPercentage(), 100.0 / 3, 0.2);  // one frame has run
  EXPECT_EQ(timer->getLocalZOrder(), 12);
  EXPECT_EQ(Effects("timer"), 1);
  EXPECT_FALSE(layer()->isScheduled(&GamePlayLayer::playTickTick));
  advance(5.0);
  EXPECT_NEAR(timer->getPercentage(), 200.0 / 3, 0.5);
  advance(3.9);
  EXPECT_EQ(Effects("timer up"), 0);
  advance(0.2);
  EXPECT_EQ(Effects("timer up"), 1);
  advance(1.0);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
  EXPECT_EQ(Effects("timer"), 1);

  // A card thrown in time: no time-up sound.
  vistrel::AudioEngine::getInstance()->reset();
  showMyTurn(5, 15);
  advance(2.0);
  layer()->MoveCard(layer()->getHandCards()[0], vistrel::Vec2(), false);
  advance(9.0);
  EXPECT_EQ(Effects("timer up"), 0);
}

// Each local turn counts its own time-up: a turn that follows one whose
// check is still pending sounds 14 s into itself, not earlier; a turn
// already over sounds at once.
TEST_F(TableRoundTest, TimeUpCountsFromEachOwnTurn) {
  showMyTurn(0, 15);
  advance(2.0);
  layer()->MoveCard(layer()->getHandCards()[0], vistrel::Vec2(), false);
  advance(4.0);
  vistrel::AudioEngine::getInstance()->reset();
  arrive(ANIM_MY_TURN, TurnRecord("me", 1, 0, 15, {"2"}));
  advance(13.9);
  EXPECT_EQ(Effects("timer up"), 0);
  advance(0.2);
  EXPECT_EQ(Effects("timer up"), 1);

  vistrel::AudioEngine::getInstance()->reset();
  showMyTurn(0, 15);
  arrive(ANIM_MY_TURN, TurnRecord("me", 1, -15, -5, {"2"}));
  stepFrame();
  EXPECT_EQ(Effects("timer up"), 1);
}

// The local turn's tick: the timer sound at once and every second after,
// until the card is played.
TEST_F(TableRoundTest, TickEachSecondUntilTheCardIsPlayed) {
  showTable(Snapshot("", kFourSeats));
  vistrel::AudioEngine::getInstance()->reset();
  arrive(ANIM_MY_TURN, TurnRecord("me", 1, 0, 15, {"1"}));
  EXPECT_EQ(Effects("timer"), 1);
  advance(3.05);
  EXPECT_EQ(Effects("timer"), 4);
  arrive(ANIM_CARD_PLAYED, CardRecord("p3", 3, "7"));
  advance(3.0);
  EXPECT_EQ(Effects("timer"), 4);
  // Another's ring plays nothing.
  arrive(ANIM_OTHER_TURN, TurnRecord("p4", 4, 0, 15));
  advance(2.0);
  EXPECT_EQ(Effects("timer"), 4);
  EXPECT_NE(ring(4), nullptr);
  EXPECT_EQ(ring(1), nullptr);
}

// Turn windows at the edges: one already over starts the ring almost full;
// one that does not end after its start shows it full.
TEST_F(TableRoundTest, RingAtTheEdgesOfTheWindow) {
  struct Case {
    const char* name;
    double start;
    double end;
    float percent;
  };
  const Case cases[] = {
      {"over", -15, -5, 99.0f},
      {"no length", 2, 2, 100.0f},
      {"ends before it starts", 5, 2, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showTable(Snapshot("", kFourSeats));
    arrive(ANIM_OTHER_TURN, TurnRecord("p2", 2, c.start, c.end));
    ASSERT_NE(ring(2), nullptr);
    EXPECT_NEAR(ring(2)->getPercentage(), c.percent, 1e-3);
  }
}

}  // namespace
}  // namespace table_screen_test
