// The animated moves: what each item shows on the table and how long it
// holds the next one back, on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/PopUpDialog.h"
#include "Classes/SelectCall.h"
#include "Classes/TarsuCard.h"
#include "Classes/testing/TableTouches.h"
#include "Classes/tests/screen_test_helpers.h"
#include "Classes/tests/table_play_support.h"
#include "Classes/tests/table_screen_fixture.h"
#include "platform/android/log/PlatformLog.h"
#include "platform/engine/label.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/scene.h"
#include "shared/foundation/log.h"

namespace table_screen_test {
namespace {

using namespace Tarsu_Jabber;
using vistrel::Node;

const std::vector<TakenSeat> kFourSeats = {{1, "me"}, {2, "p2"}, {3, "p3"}, {4, "p4"}};

class TableMovesTest : public TableScreenTest {
 protected:
  void showTable(const std::string& state = "waiting_to_deal_cards") {
    auto snapshot = Snapshot(state, kFourSeats);
    snapshot->announcedealer.dealer = "p4";
    showSnapshot(std::move(snapshot));
    controller_->RemoveMessageDialog();
  }
  // A table in the local turn with |hand|, all of it legal.
  void showMyTurn(std::vector<std::string> hand) {
    auto snapshot = Snapshot("notify_turn", kFourSeats);
    snapshot->current_turn = 1;
    snapshot->turn.playerindex = 1;
    snapshot->turn.playerid = "me";
    snapshot->turn.start_timeout = Now();
    snapshot->turn.end_timeout = Now() + 15;
    snapshot->turn.card_list = hand;
    snapshot->hand.card_list = std::move(hand);
    showSnapshot(std::move(snapshot));
    controller_->RemoveMessageDialog();
  }
  // A stand-in node with |tag| on |parent|, for what another area draws.
  static Node* Placeholder(Node* parent, int tag) {
    Node* node = Node::create();
    parent->addChild(node, 0, tag);
    return node;
  }
  double hold() const { return view()->getnextItemProcessTime() - Now(); }
};

// Hand, bids and turn arriving together: the hand at once, the bids at the
// first tick after the 3 s hold, the turn at the tick after (bids hold
// nothing).
TEST_F(TableMovesTest, HandBidsAndTurnQueuedAtOnce) {
  showTable();
  shown_.clear();
  arrive(ANIM_DEAL_HAND, HandRecord(1, {"1", "2", "3"}));
  arrive(ANIM_BIDS, BidsRecord({{1, "me", 3, 0}, {2, "p2", 2, 0}, {3, "p3", 4, 0}, {4, "p4", 1, 0}}));
  arrive(ANIM_OTHER_TURN, TurnRecord("p2", 2, 0, 15));
  EXPECT_EQ(shown_, std::vector<int>{ANIM_DEAL_HAND});
  advance(2.9);
  EXPECT_EQ(shown_, std::vector<int>{ANIM_DEAL_HAND});
  advance(1.2);  // the tick at 3 s came just before the hold's end; the one at 4 s after it
  EXPECT_EQ(shown_, (std::vector<int>{ANIM_DEAL_HAND, ANIM_BIDS}));
  advance(1.0);
  EXPECT_EQ(shown_, (std::vector<int>{ANIM_DEAL_HAND, ANIM_BIDS, ANIM_OTHER_TURN}));
}

// With no dealer known the deal runs 4 s: the bids wait for all of it, the
// picker comes with its countdown at the deal's end and goes with the bids.
TEST_F(TableMovesTest, WithoutADealerTheBidsWaitForTheWholeDeal) {
  showSnapshot(Snapshot("waiting_to_deal_cards", kFourSeats));
  controller_->RemoveMessageDialog();
  shown_.clear();
  arrive(ANIM_DEAL_HAND, HandRecord(1, {"1", "2", "3"}));
  arrive(ANIM_BIDS, BidsRecord({{1, "me", 3, 0}, {2, "p2", 2, 0}, {3, "p3", 4, 0}, {4, "p4", 1, 0}}));
  advance(3.5);
  EXPECT_EQ(shown_, std::vector<int>{ANIM_DEAL_HAND});
  EXPECT_EQ(layer()->getChildByTag(table_tags::kBidPicker), nullptr);
  advance(0.6);
  auto* picker = dynamic_cast<SelectCall*>(layer()->getChildByTag(table_tags::kBidPicker));
  ASSERT_NE(picker, nullptr);
  ASSERT_NE(picker->getPickerBase(), nullptr);
  EXPECT_NE(picker->getPickerBase()->getChildByTag(SelectCall::kTimerBaseTag), nullptr);
  advance(1.0);
  EXPECT_EQ(shown_, (std::vector<int>{ANIM_DEAL_HAND, ANIM_BIDS}));
  EXPECT_EQ(layer()->getChildByTag(table_tags::kBidPicker), nullptr);
}

// Bids shown while the deal still runs: no picker comes at its end.
TEST_F(TableMovesTest, NoPickerOnceTheBidsAreIn) {
  showTable();
  ignoreHolds_ = true;
  arrive(ANIM_DEAL_HAND, HandRecord(1, {"1", "2", "3"}));
  advance(1.0);
  arrive(ANIM_BIDS, BidsRecord({{1, "me", 3, 0}, {2, "p2", 2, 0}, {3, "p3", 4, 0}, {4, "p4", 1, 0}}));
  advance(1.0);
  ASSERT_EQ(shown_.back(), ANIM_BIDS);
  advance(4.0);
  EXPECT_EQ(layer()->getChildByTag(table_tags::kBidPicker), nullptr);
  EXPECT_EQ(layer()->getHandCards().size(), 3u);
}

// Each item that holds, with and without its record, and the echo of the
// own tapped card, which holds nothing.
TEST_F(TableMovesTest, Holds) {
  struct Case {
    const char* name;
    std::function<void()> send;
    double hold;  // < 0: unchanged
  };
  const Case cases[] = {
      {"dealt hand", [this] { arrive(ANIM_DEAL_HAND, HandRecord(1, {"1"})); }, 3.0},
      {"dealt hand, no record",
       [this] { arrive(ANIM_DEAL_HAND, static_cast<TarsuHandCardsReceivedStruct*>(nullptr)); }, 3.0},
      {"trick", [this] { arrive(ANIM_TRICK_WINNER, CardRecord("p2", 2, "")); }, 0.5},
      {"trick, no record",
       [this] { arrive(ANIM_TRICK_WINNER, static_cast<TableCardReceivedStruct*>(nullptr)); }, 0.5},
      {"another's card", [this] { arrive(ANIM_CARD_PLAYED, CardRecord("p3", 3, "5")); }, 0.3},
      {"another's card played by the server",
       [this] { arrive(ANIM_CARD_PLAYED, CardRecord("p3", 3, "5", "true")); }, 0.3},
      {"the echo of the own card", [this] { arrive(ANIM_CARD_PLAYED, CardRecord("me", 1, "5")); },
       -1},
      {"a turn", [this] { arrive(ANIM_OTHER_TURN, TurnRecord("p2", 2, 0, 15)); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showTable();
    view()->setnextItemProcessTime(Now() - 10);
    c.send();
    if (c.hold < 0) {
      EXPECT_NEAR(hold(), -10, 1e-3);
    } else {
      EXPECT_NEAR(hold(), c.hold, 1e-3);
    }
  }
}

// A backlog drains one item per tick or per arrival once the hold is over.
TEST_F(TableMovesTest, BacklogDrainsOneItemPerTickOrArrival) {
  showTable();
  arrive(ANIM_TRICK_WINNER, CardRecord("p2", 2, ""));
  shown_.clear();
  for (int i = 0; i < 3; ++i) arrive(ANIM_LEAD_SUIT, CardRecord("p2", 2, "40"));
  EXPECT_TRUE(shown_.empty());
  advance(1.0);
  EXPECT_EQ(shown_.size(), 1u);
  arrive(ANIM_PLAYER_INFO, new PlayerInfoStruct());
  EXPECT_EQ(shown_.size(), 2u);
  advance(1.0);
  EXPECT_EQ(shown_.size(), 3u);
  advance(1.0);
  EXPECT_EQ(shown_.size(), 4u);
}

// The local turn: cards marked and lit, turn sound and vibration, the ring
// moved to the local avatar; another's turn stops the tick.
TEST_F(TableMovesTest, TurnsMoveTheRing) {
  showMyTurn({"1", "16", "40"});
  model()->setGameState(STATE_OTHER_TURN);
  arrive(ANIM_OTHER_TURN, TurnRecord("p3", 3, 0, 15));
  Node* top = background()->getChildByTag(83);
  EXPECT_NE(top->getChildByTag(51), nullptr);
  Node* own = background()->getChildByTag(81);
  Node* marks = background()->getChildByTag(table_tags::kOwnMarks);
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(marks->getChildByTag(51), nullptr);

  ravlen::Log* log = ravlen::Log::getInstance();
  const unsigned mask = log->getLogMask();
  log->setLogMask(mask | ravlen::Log::LOG_LEVEL_TRACE);
  fenn::android::PlatformLog::clear();
  vistrel::AudioEngine::getInstance()->reset();
  arrive(ANIM_MY_TURN, TurnRecord("me", 1, 0, 15, {"16"}));
  log->setLogMask(mask);
  EXPECT_EQ(model()->getGameState(), STATE_MY_TURN);
  EXPECT_EQ(Effects("my turn"), 1);
  EXPECT_EQ(fenn::android::PlatformLog::entriesWithTag("Quenbrot Vbriate").size(), 1u);
  EXPECT_EQ(top->getChildByTag(51), nullptr);
  // The own ring is drawn above the hand, centred on the own avatar.
  Node* ring = marks->getChildByTag(51);
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(own->getChildByTag(51), nullptr);
  EXPECT_GT(marks->getLocalZOrder(), table_z::kHand);
  const auto centre = [](const Node* node) {
    return node->convertToWorldSpace(vistrel::Vec2(0.5f * node->getContentSize().width, 0.5f * node->getContentSize().height));
  };
  EXPECT_LT(centre(ring).distance(centre(own)), 0.01f);
  std::vector<bool> playable;
  for (TarsuCard* card : layer()->getHandCards()) playable.push_back(card->getPlayable());
  EXPECT_EQ(playable, (std::vector<bool>{false, true, false}));

  // With no legal cards listed, every card is marked unplayable.
  arrive(ANIM_MY_TURN, TurnRecord("me", 1, 0, 15));
  for (TarsuCard* card : layer()->getHandCards()) EXPECT_FALSE(card->getPlayable());

  EXPECT_TRUE(layer()->isScheduled(&GamePlayLayer::playTickTick));
  arrive(ANIM_OTHER_TURN, TurnRecord("p2", 2, 0, 15));
  EXPECT_FALSE(layer()->isScheduled(&GamePlayLayer::playTickTick));
}

// The deal clears the table of the round before and ends the countdown.
TEST_F(TableMovesTest, DealClearsTheTable) {
  showTable();
  auto* start = new RoundStartStruct();
  start->round = "2";
  start->game_start_timer = 5;
  arrive(ANIM_ROUND_START, start);
  ASSERT_TRUE(layer()->isScheduled(&GamePlayLayer::updateRoundStartTime));
  Placeholder(layer(), 33);
  Placeholder(background(), 31);
  advance(1.0);
  arrive(ANIM_DEAL_HAND, HandRecord(2, {"1", "2"}));
  EXPECT_FALSE(layer()->isScheduled(&GamePlayLayer::updateRoundStartTime));
  EXPECT_EQ(layer()->getChildByTag(33), nullptr);
  EXPECT_EQ(background()->getChildByTag(31), nullptr);
  EXPECT_EQ(layer()->getTable()->getChildByTag(581), nullptr);
  EXPECT_EQ(model()->getGameState(), STATE_WAITING_FOR_BID);
  auto* round = dynamic_cast<vistrel::Label*>(background()->getChildByTag(711)->getChildByTag(65));
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->getString(), "Round\n   2/5");
}

// A card of the local hand played by the server flies from the hand with no
// request and the hand closes up; another player's server-played card goes
// as usual, and the next own throw is sent.
TEST_F(TableMovesTest, ServerPlayedCards) {
  showMyTurn({"1", "16", "40"});
  TarsuCard* own = offline_testing::HandCard(layer(), 16);
  arrive(ANIM_CARD_PLAYED, CardRecord("me", 1, "16", "true"));
  EXPECT_EQ(layer()->getHandCards().size(), 2u);
  EXPECT_EQ(layer()->getFloorCards(), std::vector<TarsuCard*>{own});
  EXPECT_EQ(controller_->getCurrentGame()->getPendingRequest(), 0);
  EXPECT_NEAR(hold(), 0.3, 1e-3);
  EXPECT_EQ(model()->getGameState(), STATE_OTHER_TURN);
  EXPECT_EQ(model()->getMapOfPlayerAndCard().at(1), "16");

  advance(1.0);
  arrive(ANIM_CARD_PLAYED, CardRecord("p2", 2, "30", "true"));
  EXPECT_EQ(layer()->getFloorCards().size(), 2u);
  EXPECT_EQ(layer()->getHandCards().size(), 2u);
  advance(1.0);
  model()->setGameState(STATE_MY_TURN);
  layer()->MoveCard(layer()->getHandCards()[0], vistrel::Vec2(), false);
  EXPECT_EQ(controller_->getCurrentGame()->getPendingRequest(), OUT_THROW_CARD);
}

// A rebuild between the tapped throw and its echo draws the card in the hand
// again: the echo lays that card on the table and sends nothing.
TEST_F(TableMovesTest, EchoAfterARebuildLaysTheRedrawnCardOnTheTable) {
  showMyTurn({"1", "16", "40"});
  layer()->MoveCard(offline_testing::HandCard(layer(), 16), vistrel::Vec2(), false);
  const size_t sent = controller_->getCurrentGame()->getOutgoingEventCount();
  controller_->ShowTarsuTable(controller_->getCurrentGame());
  stepFrame();
  TarsuCard* redrawn = offline_testing::HandCard(layer(), 16);
  ASSERT_NE(redrawn, nullptr);
  arrive(ANIM_CARD_PLAYED, CardRecord("me", 1, "16"));
  advance(1.0);
  EXPECT_EQ(offline_testing::HandCard(layer(), 16), nullptr);
  EXPECT_EQ(layer()->getHandCards().size(), 2u);
  const std::vector<TarsuCard*>& floor = layer()->getFloorCards();
  EXPECT_NE(std::find(floor.begin(), floor.end(), redrawn), floor.end());
  EXPECT_EQ(layer()->getFloorMap().at(1), "16");
  EXPECT_EQ(controller_->getCurrentGame()->getOutgoingEventCount(), sent);
}

// An own card played by the server outside the local turn is not moved, and
// leaves no marker behind: the player's next throw is sent.
TEST_F(TableMovesTest, ServerPlayedOwnCardOutsideTheTurnLeavesNoMarker) {
  showMyTurn({"1", "16", "40"});
  model()->setGameState(STATE_OTHER_TURN);
  arrive(ANIM_CARD_PLAYED, CardRecord("me", 1, "16", "true"));
  EXPECT_EQ(layer()->getHandCards().size(), 3u);
  advance(1.0);
  model()->setGameState(STATE_MY_TURN);
  layer()->MoveCard(offline_testing::HandCard(layer(), 40), vistrel::Vec2(), false);
  EXPECT_EQ(controller_->getCurrentGame()->getPendingRequest(), OUT_THROW_CARD);
}

// The own card thrown by a tap comes back from the server: it does not move
// again and is entered in the floor maps.
TEST_F(TableMovesTest, EchoOfTheOwnCard) {
  showMyTurn({"1", "16", "40"});
  TarsuCard* card = offline_testing::HandCard(layer(), 16);
  layer()->MoveCard(card, vistrel::Vec2(), false);
  advance(0.5);
  const vistrel::Vec2 lying = card->getPosition();
  arrive(ANIM_CARD_PLAYED, CardRecord("me", 1, "16"));
  advance(0.5);
  EXPECT_EQ(card->getPosition(), lying);
  EXPECT_EQ(layer()->getFloorCards(), std::vector<TarsuCard*>{card});
  EXPECT_EQ(layer()->getFloorMap().at(1), "16");
  EXPECT_EQ(model()->getMapOfPlayerAndCard().at(1), "16");
}

// A seat update "kill" shows the dialog and goes home whatever the answer.
TEST_F(TableMovesTest, KillGoesHomeWhateverTheAnswer) {
  struct Case {
    const char* name;
    std::function<void(Node*)> answer;
  };
  const Case cases[] = {
      {"OK",
       [](Node* dialog) {
         std::function<Node*(Node*)> find = [&](Node* node) -> Node* {
           if (dynamic_cast<vistrel::MenuItemSprite*>(node) && node->getTag() == PopUpDialog::kPositiveTag) return node;
           for (Node* child : node->getChildren()) {
             if (Node* hit = find(child)) return hit;
           }
           return nullptr;
         };
         Node* ok = find(dialog);
         ASSERT_NE(ok, nullptr);
         vistrel::testing::tap(screen_test::CentreOf(ok));
       }},
      {"back key", [](Node*) { vistrel::testing::pressKey(vistrel::EventKeyboard::KeyCode::KEY_BACK); }},
      {"outside", [](Node*) { vistrel::testing::tap(vistrel::Vec2(5, 5)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showTable();
    int homes = 0;
    controller_->sessionHooks().createMainScene = [&homes] {
      ++homes;
      return vistrel::Scene::create();
    };
    auto* seat = new SeatInfoStruct();
    seat->index = 2;
    seat->player = "p2";
    seat->event = "kill";
    seat->message = "You were removed from the table";
    arrive(ANIM_SEAT_UPDATE, seat);
    stepFrame();
    std::function<Node*(Node*)> dialogIn = [&](Node* node) -> Node* {
      if (dynamic_cast<PopUpDialog*>(node)) return node;
      for (Node* child : node->getChildren()) {
        if (Node* hit = dialogIn(child)) return hit;
      }
      return nullptr;
    };
    Node* dialog = dialogIn(vistrel::Director::getInstance()->getRunningScene());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTag(), 3211);
    // Another node under the dialogs' tag, ahead of this one: it stays.
    Node* other = Node::create();
    vistrel::Director::getInstance()->getRunningScene()->addChild(other, -1, 3211);
    other->retain();
    dialog->retain();
    EXPECT_EQ(homes, 0);
    c.answer(dialog);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_NE(other->getParent(), nullptr);
    dialog->release();
    other->release();
    stepFrame();
    EXPECT_EQ(homes, 1);
    // The removed table is dropped as at a leave: no model, no screen.
    EXPECT_EQ(controller_->getCurrentGame(), nullptr);
    EXPECT_EQ(controller_->getViewController(), nullptr);
    controller_->sessionHooks().createMainScene = nullptr;
  }
}

// A seat taken over: the avatar is kept and answers to the new player.
TEST_F(TableMovesTest, ReplaceRemapsWithoutRedraw) {
  showTable();
  Node* avatar = background()->getChildByTag(83);
  auto* seat = new SeatInfoStruct();
  seat->index = 3;
  seat->player = "p9";
  seat->event = "replace";
  arrive(ANIM_SEAT_UPDATE, seat);
  stepFrame();  // past the instant the update held the next item to
  EXPECT_EQ(background()->getChildByTag(83), avatar);
  EXPECT_EQ(layer()->getPlayerMap().count("p3"), 0u);
  ASSERT_EQ(layer()->getPlayerMap().count("p9"), 1u);
  EXPECT_EQ(layer()->getPlayerMap().at("p9").avatar, avatar);
  // The turn ring follows the new player id.
  arrive(ANIM_OTHER_TURN, TurnRecord("p9", 3, 0, 15));
  EXPECT_NE(avatar->getChildByTag(51), nullptr);
}

// The small moves: each removes what it names, writes what it names, and
// holds nothing.
TEST_F(TableMovesTest, SmallMoves) {
  showTable();
  // The lead suit: a character whose code is the suit; no picture on the table.
  arrive(ANIM_LEAD_SUIT, CardRecord("p2", 2, "30"));  // a heart
  EXPECT_EQ(model()->getSuitCard(), std::string(1, '\x03'));
  EXPECT_EQ(background()->getChildByTag(10), nullptr);
  stepFrame();

  // The trick winner removes a lead-suit picture left there.
  Placeholder(background(), 10);
  arrive(ANIM_TRICK_WINNER, CardRecord("p2", 2, ""));
  EXPECT_EQ(background()->getChildByTag(10), nullptr);
  advance(1.0);

  // The bids close the picker.
  Placeholder(layer(), 300);
  arrive(ANIM_BIDS, BidsRecord({{2, "p2", 2, 0}}));
  EXPECT_EQ(layer()->getChildByTag(300), nullptr);
  stepFrame();

  // Back on the table closes the I-am-back layer.
  Placeholder(layer(), 21);
  arrive(ANIM_BACK_ON_TABLE, new BackOnTableStruct());
  EXPECT_EQ(layer()->getChildByTag(21), nullptr);
  stepFrame();

  // The trump closes an open trump picker and the notice.
  Placeholder(background(), 591);
  layer()->ShowNotificationOnTable("Choosing trump");
  auto* trump = new TrumpCardInfoStruct();
  trump->trump_card = "1";
  arrive(ANIM_TRUMP, trump);
  EXPECT_EQ(background()->getChildByTag(591), nullptr);
  EXPECT_EQ(layer()->getTable()->getChildByTag(581), nullptr);
  EXPECT_EQ(*model()->getTrumpCard(), "1");

  // Codes the model never makes change nothing.
  const std::string before = vistrel::testing::dumpNodeTree(layer());
  const double next = view()->getnextItemProcessTime();
  for (int code : {14, 15, 18}) {
    arrive(static_cast<TarsuAnimationEvent>(code), new TrumpCardInfoStruct());
  }
  EXPECT_EQ(vistrel::testing::dumpNodeTree(layer()), before);
  EXPECT_EQ(view()->getnextItemProcessTime(), next);
}

// An item without its record changes nothing on the table or in the model;
// only the dealt hand and the trick still hold the next item.
TEST_F(TableMovesTest, NullRecordsChangeNothingButTheirHolds) {
  for (int code = ANIM_PLAYER_INFO; code <= ANIM_ROUND_START; ++code) {
    SCOPED_TRACE(code);
    showTable();
    // Something for the removing codes to remove.
    Placeholder(layer(), 21);
    Placeholder(layer(), 300);
    Placeholder(layer(), 33);
    Placeholder(background(), 10);
    view()->setnextItemProcessTime(Now() - 10);
    const std::string before = vistrel::testing::dumpNodeTree(layer());
    const int state = model()->getGameState();
    arrive(static_cast<TarsuAnimationEvent>(code), static_cast<PlayerInfoStruct*>(nullptr));
    EXPECT_EQ(vistrel::testing::dumpNodeTree(layer()), before);
    EXPECT_EQ(model()->getGameState(), state);
    const double expected = code == ANIM_DEAL_HAND ? 3.0 : code == ANIM_TRICK_WINNER ? 0.5 : -10;
    EXPECT_NEAR(hold(), expected, 1e-3);
  }
}

// The lead suit is kept as one character whose code is the suit number; a
// lead-suit picture on the table goes, and none is put anywhere in the scene.
TEST_F(TableMovesTest, LeadSuitIsACharacterCodeWithNoPicture) {
  struct Case {
    const char* card;
    char code;
    const char* picture;
  };
  const Case cases[] = {{"1", '\x01', "GameScreen/clubs.png"},
                        {"20", '\x02', "GameScreen/diamonds.png"},
                        {"27", '\x03', "GameScreen/hearts.png"},
                        {"52", '\x04', "GameScreen/spades.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    showTable();
    // The trump display may show the same picture: count what is there.
    auto pictures = [&c] {
      const std::string scene = vistrel::testing::dumpNodeTree(vistrel::Director::getInstance()->getRunningScene());
      int count = 0;
      for (size_t at = scene.find(c.picture); at != std::string::npos; at = scene.find(c.picture, at + 1)) ++count;
      return count;
    };
    const int before = pictures();
    Placeholder(background(), 10);
    view()->setnextItemProcessTime(Now() - 10);
    arrive(ANIM_LEAD_SUIT, CardRecord("p2", 2, c.card));
    EXPECT_EQ(model()->getSuitCard(), std::string(1, c.code));
    EXPECT_EQ(background()->getChildByTag(10), nullptr);
    EXPECT_EQ(pictures(), before);
    EXPECT_NEAR(hold(), 0, 1e-3);
  }
}

// The chips fly to the table-information plate at the first round's start
// only.
TEST_F(TableMovesTest, RoundStartChipsOnlyInTheFirstRound) {
  for (const char* round : {"1", "2"}) {
    SCOPED_TRACE(round);
    showTable("");
    vistrel::AudioEngine::getInstance()->reset();
    auto* start = new RoundStartStruct();
    start->round = round;
    start->game_start_timer = 5;
    arrive(ANIM_ROUND_START, start);
    stepFrame();
    const bool first = std::string(round) == "1";
    EXPECT_EQ(Effects("chipstotable"), first ? 1 : 0);
    Node* plate = background()->getChildByTag(701);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(vistrel::testing::dumpNodeTree(plate).find("GameScreen/chips") != std::string::npos, first);
  }
}

// The round's board: its sound, the labels and notice, and the display
// flags on the copy the board layer reads.
TEST_F(TableMovesTest, ScoreBoard) {
  showTable();
  arrive(ANIM_BIDS, BidsRecord({{2, "p2", 2, 1}, {3, "p3", 3, 0}}));
  stepFrame();
  Node* badge = background()->getChildByTag(82)->getChildByTag(601);
  ASSERT_NE(badge->getChildByTag(102), nullptr);
  vistrel::AudioEngine::getInstance()->reset();
  auto* board = new ScoreBoardInfoStruct();
  auto row = std::make_shared<SeatInfoStruct>();
  row->index = 2;
  row->player = "p2";
  row->total_score = 2.1;
  board->rounds[1] = {row};
  board->current_round = 1;
  arrive(ANIM_SCOREBOARD, board);
  EXPECT_EQ(Effects("round complete"), 1);
  EXPECT_EQ(badge->getChildByTag(102), nullptr);
  EXPECT_EQ(badge->getChildByTag(202), nullptr);
  auto* notice = dynamic_cast<vistrel::Label*>(layer()->getTable()->getChildByTag(581)->getChildByTag(221));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->getString(), "Waiting for next round");
  ASSERT_NE(model()->getScoreBoard(), nullptr);
  EXPECT_TRUE(model()->getScoreBoard()->run_countdown);
  EXPECT_TRUE(model()->getScoreBoard()->show_winners);
}

// The round start: the notice, and its countdown every second.
TEST_F(TableMovesTest, RoundStartNotice) {
  showTable("");
  auto* start = new RoundStartStruct();
  start->round = "1";
  start->game_start_timer = 5;
  arrive(ANIM_ROUND_START, start);
  EXPECT_EQ(model()->getGameState(), STATE_WAITING_TO_DEAL);
  auto* notice = dynamic_cast<vistrel::Label*>(layer()->getTable()->getChildByTag(581)->getChildByTag(221));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->getString(), "Round 1 will start in 5 seconds");
  EXPECT_FLOAT_EQ(layer()->getRoundCountdown(), 5);
}

}  // namespace
}  // namespace table_screen_test
