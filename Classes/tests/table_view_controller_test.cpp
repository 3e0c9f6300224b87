// The view controller: the table it shows, its queue and pacing, the model
// copy the shown items bring up to date, the card gestures, and its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/tests/screen_test_helpers.h"
#include "Classes/tests/table_screen_fixture.h"

namespace table_screen_test {
namespace {

using namespace vistrel;
using namespace Tarsu_Jabber;

Tarsu_Jabber::TurnReceivedStruct* Turn(const std::string& player, double start, double end) {
  auto* turn = new TurnReceivedStruct();
  turn->playerid = player;
  turn->start_timeout = start;
  turn->end_timeout = end;
  return turn;
}

TEST_F(TableScreenTest, ADisplayDropsTheQueueCopiesTheModelAndReplacesTheSceneAtTheNextFrame) {
  showSnapshot(Snapshot("", {{1, "me"}, {2, "p2"}}));
  GameScene* first = scene();
  // Items that wait behind a hold, then a new display: they go unseen.
  view()->setnextItemProcessTime(now() + 0.5);
  arrive(ANIM_PLAYER_INFO, new PlayerInfoStruct());
  arrive(ANIM_OTHER_TURN, Turn("p2", 0, 0));
  EXPECT_EQ(view()->getQueuedCount(), 2u);

  auto snapshot = Snapshot("waiting_to_deal_cards", {{1, "me"}, {2, "p2"}, {3, "p3"}});
  controller_->onTableInformationReceived(snapshot.release());
  EXPECT_EQ(view()->getQueuedCount(), 0u);
  EXPECT_EQ(view()->getTableShownCount(), 2);
  // The new scene is built at once and runs from the next frame.
  ASSERT_NE(scene(), first);
  EXPECT_NE(Director::getInstance()->getRunningScene(), scene()->getParent());
  // Items of the new table queued before its layer entered wait for it,
  // also through a tick of the old table in its last frame.
  arrive(ANIM_OTHER_TURN, Turn("p3", 0, 0));
  EXPECT_TRUE(shown_.empty());
  first->getGamePlayLayer()->updateGame(1);
  EXPECT_TRUE(shown_.empty());
  stepFrame();
  EXPECT_EQ(Director::getInstance()->getRunningScene(), scene()->getParent());
  EXPECT_EQ(layer()->getPlayerMap().size(), 3u);
  EXPECT_TRUE(shown_.empty());
  advance(1.0);
  EXPECT_EQ(shown_, std::vector<int>{ANIM_OTHER_TURN});

  // The copy is the screen's own: the controller's model moves apart.
  TarsuGame* own = controller_->getCurrentGame();
  ASSERT_NE(model(), own);
  model()->setGameState(STATE_RESULT);
  EXPECT_NE(own->getGameState(), STATE_RESULT);
}

TEST_F(TableScreenTest, TheBidsCopyHasRowsOfItsOwn) {
  auto snapshot = Snapshot("waiting_for_bid", {{1, "me"}, {2, "p2"}});
  for (const SeatRow& seat : snapshot->seats) snapshot->bids.seats.push_back(seat);
  showSnapshot(std::move(snapshot));
  ASSERT_NE(model()->getBids(), nullptr);
  ASSERT_NE(controller_->getCurrentGame()->getBids(), nullptr);
  // A trick made on the screen's copy leaves the controller's model alone.
  auto* winner = new TableCardReceivedStruct();
  winner->player = "p2";
  winner->hand_count = "3";
  arrive(ANIM_TRICK_WINNER, winner);
  EXPECT_EQ(model()->getBids()->seats[1]->hand_count, 3);
  EXPECT_EQ(controller_->getCurrentGame()->getBids()->seats[1]->hand_count, 0);
}

TEST_F(TableScreenTest, ItemsFlowOneAtATimeAtArrivalOrTheTick) {
  showSnapshot(Snapshot("", {{1, "me"}, {2, "p2"}}));
  // No hold: each arrival is shown at once.
  arrive(ANIM_PLAYER_INFO, new PlayerInfoStruct());
  arrive(ANIM_PLAYER_INFO, new PlayerInfoStruct());
  EXPECT_EQ(shown_.size(), 2u);
  // Two arrivals in one frame during a hold: the first after the hold at
  // the next tick, the second at the tick after (or an arrival between).
  const double hold = now() + 0.5;
  view()->setnextItemProcessTime(hold);
  arrive(ANIM_OTHER_TURN, Turn("p2", 0, 0));
  arrive(ANIM_MY_TURN, Turn("me", 0, 0));
  EXPECT_EQ(shown_.size(), 2u);
  advance(1.0);
  EXPECT_EQ(shown_.size(), 3u);
  EXPECT_EQ(shown_.back(), ANIM_OTHER_TURN);
  arrive(ANIM_BIDS, new BetValueStruct());  // an arrival shows the head
  EXPECT_EQ(shown_.size(), 4u);
  EXPECT_EQ(shown_.back(), ANIM_MY_TURN);
  advance(1.0);
  EXPECT_EQ(shown_.back(), ANIM_BIDS);
  EXPECT_EQ(view()->getQueuedCount(), 0u);
  // Now exactly at the next-item time is not past it.
  view()->setnextItemProcessTime(now());
  arrive(ANIM_PLAYER_INFO, new PlayerInfoStruct());
  EXPECT_EQ(view()->getQueuedCount(), 1u);
}

TEST_F(TableScreenTest, ShownItemsBringTheModelCopyUpToDate) {
  auto snapshot = Snapshot("", {{1, "me"}, {2, "p2"}});
  for (const SeatRow& seat : snapshot->seats) snapshot->bids.seats.push_back(seat);
  snapshot->floor_cards[2] = "14";
  showSnapshot(std::move(snapshot));
  TarsuGame* game = model();
  ignoreHolds_ = true;

  arrive(ANIM_MY_TURN, Turn("me", 100.5, 115.5));
  EXPECT_EQ(game->getGameState(), STATE_MY_TURN);
  ASSERT_NE(game->getTurnInfo(), nullptr);
  EXPECT_EQ(game->getTurnInfo()->end_timeout, 115.5);
  EXPECT_EQ(view()->getTimeoutStartTime(), 100.5);
  EXPECT_EQ(view()->getTimeoutEndTime(), 115.5);

  arrive(ANIM_OTHER_TURN, Turn("p2", 200, 215));
  EXPECT_EQ(game->getTurnInfo()->playerid, "p2");
  EXPECT_EQ(game->getGameState(), STATE_MY_TURN);  // only the own turn writes it
  EXPECT_EQ(view()->getTimeoutEndTime(), 115.5);

  auto* hand = new TarsuHandCardsReceivedStruct();
  hand->round_no = 2;
  hand->card_list = {"1", "14"};
  arrive(ANIM_DEAL_HAND, hand);
  ASSERT_NE(game->getHandCards(), nullptr);
  EXPECT_EQ(game->getHandCards()->card_list, (std::vector<std::string>{"1", "14"}));
  EXPECT_EQ(game->getGameState(), STATE_WAITING_FOR_BID);

  auto* bids = new BetValueStruct();
  auto row = std::make_shared<SeatInfoStruct>();
  row->index = 2;
  row->player = "p2";
  row->bid = 4;
  bids->seats.push_back(row);
  arrive(ANIM_BIDS, bids);
  ASSERT_NE(game->getBids(), nullptr);
  EXPECT_EQ(game->getBids()->seats[0]->bid, 4);
  EXPECT_NE(game->getBids()->seats[0], row);

  auto* winner = new TableCardReceivedStruct();
  winner->player = "p2";
  winner->hand_count = "2";
  arrive(ANIM_TRICK_WINNER, winner);
  EXPECT_EQ(game->getBids()->seats[0]->hand_count, 2);
  EXPECT_TRUE(game->getMapOfPlayerAndCard().empty());
  EXPECT_TRUE(layer()->getFloorMap().empty());

  auto* lead = new TableCardReceivedStruct();
  lead->card = "40";  // the ace of spades
  arrive(ANIM_LEAD_SUIT, lead);
  EXPECT_EQ(game->getSuitCard(), std::string(1, '\x04'));

  auto* dealer = new DealerInfoStruct();
  dealer->dealer = "p2";
  arrive(ANIM_DEALER, dealer);
  ASSERT_NE(game->getDealerInfo(), nullptr);
  EXPECT_EQ(game->getDealerInfo()->dealer, "p2");

  for (const auto& [code, text] : {std::pair{ANIM_TRUMP, "2"}, std::pair{ANIM_TRUMP_SELECTED, "3"}}) {
    auto* trump = new TrumpCardInfoStruct();
    trump->trump_card = text;
    arrive(code, trump);
    ASSERT_NE(game->getTrumpCard(), nullptr);
    EXPECT_EQ(*game->getTrumpCard(), text);
  }

  auto* board = new ScoreBoardInfoStruct();
  board->crown = "p2";
  arrive(ANIM_SCOREBOARD, board);
  ASSERT_NE(game->getScoreBoard(), nullptr);
  EXPECT_EQ(game->getScoreBoard()->crown, "p2");

  auto* start = new RoundStartStruct();
  start->round = "3";
  start->game_start_timer = 5;
  arrive(ANIM_ROUND_START, start);
  EXPECT_EQ(game->getGameState(), STATE_WAITING_TO_DEAL);
  ASSERT_NE(game->getRoundStart(), nullptr);
  EXPECT_EQ(game->getRoundStart()->round, "3");
}

TEST_F(TableScreenTest, SeatUpdatesEnterTheCopyAndTheTable) {
  showSnapshot(Snapshot("", {{1, "me"}, {3, "p3"}}));
  TarsuGame* game = model();
  ignoreHolds_ = true;
  auto seat = [](int index, const std::string& player, const std::string& event) {
    auto* s = new SeatInfoStruct();
    s->index = index;
    s->player = player;
    s->event = event;
    return s;
  };
  // A player sits down: a seat of the copy and an avatar for it.
  arrive(ANIM_SEAT_UPDATE, seat(2, "p2", ""));
  EXPECT_EQ(game->getSeats().size(), 3u);
  ASSERT_EQ(layer()->getPlayerMap().count("p2"), 1u);
  Node* avatar = background()->getChildByTag(table_tags::kAvatarBase + 2);
  EXPECT_EQ(layer()->getPlayerMap().at("p2").avatar, avatar);
  EXPECT_EQ(background()->getChildByTag(table_tags::kWaitingAvatarBase + 2), nullptr);
  // A replacement keeps the avatar and moves it to the new player.
  arrive(ANIM_SEAT_UPDATE, seat(2, "q2", "replace"));
  EXPECT_EQ(layer()->getPlayerMap().count("p2"), 0u);
  ASSERT_EQ(layer()->getPlayerMap().count("q2"), 1u);
  EXPECT_EQ(layer()->getPlayerMap().at("q2").avatar, avatar);
  EXPECT_EQ(layer()->getPlayerMap().at("q2").seat, 2);
  EXPECT_EQ(game->getSeats().back()->player, "q2");
  EXPECT_EQ(game->getSeats().size(), 3u);
  // A kill changes neither.
  arrive(ANIM_SEAT_UPDATE, seat(4, "p4", "kill"));
  EXPECT_EQ(game->getSeats().size(), 3u);
  EXPECT_EQ(layer()->getPlayerMap().size(), 3u);
}

TEST_F(TableScreenTest, ItemsWithoutARecordOrACodeChangeNothing) {
  showSnapshot(Snapshot("waiting_to_deal_cards", {{1, "me"}, {2, "p2"}}));
  TarsuGame* game = model();
  const std::string before = vistrel::testing::dumpNodeTree(layer());
  for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, -1}) {
    SCOPED_TRACE(code);
    auto* item = new TarsuAnimations();
    item->setEvent(static_cast<TarsuAnimationEvent>(code));
    view()->setnextItemProcessTime(0);  // the holds of 3 and 7 are not what is tested here
    controller_->updateUIOnNetworkEvent(item);
  }
  // A record of the wrong kind counts as none.
  ignoreHolds_ = true;
  arrive(ANIM_MY_TURN, new BetValueStruct());
  EXPECT_EQ(shown_.size(), 21u);
  EXPECT_EQ(game->getGameState(), STATE_WAITING_TO_DEAL);
  EXPECT_EQ(game->getTurnInfo(), nullptr);
  EXPECT_EQ(game->getHandCards(), nullptr);
  EXPECT_EQ(game->getBids(), nullptr);
  EXPECT_EQ(game->getScoreBoard(), nullptr);
  EXPECT_EQ(game->getDealerInfo(), nullptr);
  EXPECT_EQ(game->getTrumpCard(), nullptr);
  EXPECT_EQ(game->getRoundStart(), nullptr);
  EXPECT_EQ(game->getSeats().size(), 2u);
  EXPECT_EQ(vistrel::testing::dumpNodeTree(layer()), before);
}

// The select-then-play gesture of the controller: the state before, the
// call, and which card is raised after (cards A and B start at y 100).
TEST_F(TableScreenTest, MoveCardRaisesSelectsAndPlays) {
  struct Step {
    char card;  // 'A' or 'B'
    bool drag;
    float a, b;      // the cards' y after the step
    char selected;   // '-' for none
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a tap raises and selects", {{'A', false, 120, 100, 'A'}}},
      {"a second tap plays", {{'A', false, 120, 100, 'A'}, {'A', false, 120, 100, '-'}}},
      {"tap A, tap B, tap B",
       {{'A', false, 120, 100, 'A'}, {'B', false, 100, 120, 'B'}, {'B', false, 100, 120, '-'}}},
      {"a drag plays at once", {{'B', true, 100, 100, '-'}}},
      {"B touched while A is raised, then moved",
       {{'A', false, 120, 100, 'A'}, {'B', false, 100, 120, 'B'}, {'B', true, 100, 120, '-'}}},
  };
  showSnapshot(Snapshot("waiting_to_deal_cards", {{1, "me"}, {2, "p2"}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GamePlayLayerTestPeer::hand(layer()).clear();
    TarsuCard* a = addHandCard(0, 1, Vec2(100, 100));
    TarsuCard* b = addHandCard(1, 2, Vec2(200, 100));
    ASSERT_TRUE(a && b);
    for (const Step& step : c.steps) {
      TarsuCard* card = step.card == 'A' ? a : b;
      view()->MoveCard(card, card->getPosition(), step.drag);
      EXPECT_EQ(a->getPositionY(), step.a);
      EXPECT_EQ(b->getPositionY(), step.b);
      EXPECT_EQ(view()->getSelectedCard(), step.selected == 'A' ? a : step.selected == 'B' ? b : nullptr);
    }
    view()->clearSelectedCard();
  }
}

TEST_F(TableScreenTest, TheSelectionNeverOutlivesItsCard) {
  showSnapshot(Snapshot("waiting_to_deal_cards", {{1, "me"}, {2, "p2"}}));
  TarsuCard* a = addHandCard(0, 1, Vec2(100, 100));
  TarsuCard* b = addHandCard(1, 2, Vec2(200, 100));
  view()->MoveCard(a, a->getPosition(), false);
  ASSERT_EQ(view()->getSelectedCard(), a);
  // A leaves the hand another way (played by the server) and the scene:
  // a tap on B raises B and touches nothing of A.
  auto& hand = GamePlayLayerTestPeer::hand(layer());
  hand.erase(hand.begin());
  a->removeFromParent();
  view()->MoveCard(b, b->getPosition(), false);
  EXPECT_EQ(view()->getSelectedCard(), b);
  EXPECT_EQ(b->getPositionY(), 120);
  // A redraw of the table clears it.
  controller_->ShowTarsuTable(controller_->getCurrentGame());
  EXPECT_EQ(view()->getSelectedCard(), nullptr);
  stepFrame();
  TarsuCard* c = addHandCard(0, 3, Vec2(100, 100));
  view()->MoveCard(c, c->getPosition(), false);
  EXPECT_EQ(view()->getSelectedCard(), c);
  layer()->setTarsuViewController(nullptr);
  EXPECT_EQ(view()->getSelectedCard(), nullptr);
}

TEST_F(TableScreenTest, WithoutATableLayerOnlyTheQueueFills) {
  TarsuViewController alone;
  Card ace(CARD_ACE, SUIT_SPADE);
  TarsuCard* card = TarsuCard::create(&ace, &alone);
  ASSERT_NE(card, nullptr);
  alone.MoveCard(card, Vec2(), false);
  alone.ShowNotYourTurnAnimation();
  EXPECT_EQ(alone.getSelectedCard(), nullptr);
  EXPECT_EQ(card->getPositionY(), 0);
  auto* item = new TarsuAnimations();
  alone.updateUIOnNetworkEvent(item);
  EXPECT_EQ(alone.getQueuedCount(), 1u);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(TableScreenTest, AControllerGoneWhileItsSceneStillRunsIsNotReached) {
  showSnapshot(Snapshot("waiting_to_deal_cards", {{1, "me"}, {2, "p2"}}));
  controller_->RemoveMessageDialog();  // it would take the touches and keys
  setState(STATE_MY_TURN);
  TarsuCard* a = addHandCard(0, 1, Vec2(300, 100));
  view()->setnextItemProcessTime(now() + 0.5);
  arrive(ANIM_OTHER_TURN, Turn("p2", 0, 0));
  // Leaving destroys the controller (its queue emptied first); the table
  // scene runs one more frame and more, until the home screen replaces it.
  GamePlayLayer* table = layer();
  Node* avatar = background()->getChildByTag(table_tags::kAvatarBase + 2);
  controller_->LeaveTableButtonClicked();
  ASSERT_EQ(view(), nullptr);
  EXPECT_EQ(table->getController(), nullptr);
  advance(2.0);
  vistrel::testing::tap(a->getParent()->convertToWorldSpace(a->getPosition()));
  vistrel::testing::tap(screen_test::CentreOf(avatar));
  vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_BACK);
  advance(1.0);
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(a->getPositionY(), 100);
  EXPECT_EQ(screen_test::ButtonClicks(), 1);  // the key still clicks, and opens nothing
}

// Only a card of the current table's hand answers a gesture: a card of a
// table just replaced (its scene runs one more frame) or one that left the
// hand is neither raised nor played.
TEST_F(TableScreenTest, CardsOutsideTheCurrentHandAreNotMoved) {
  showSnapshot(Snapshot("waiting_to_deal_cards", {{1, "me"}, {2, "p2"}}));
  controller_->RemoveMessageDialog();  // it would take the touches
  TarsuCard* gone = addHandCard(0, 1, Vec2(300, 100));
  GamePlayLayerTestPeer::hand(layer()).clear();
  view()->MoveCard(gone, gone->getPosition(), false);
  EXPECT_EQ(gone->getPositionY(), 100);
  EXPECT_EQ(view()->getSelectedCard(), nullptr);

  TarsuCard* old = addHandCard(1, 2, Vec2(150, 100));  // clear of the avatars
  controller_->ShowTarsuTable(controller_->getCurrentGame());
  setState(STATE_MY_TURN);
  ASSERT_TRUE(old->isRunning());  // the old table still runs
  vistrel::testing::tap(old->getParent()->convertToWorldSpace(old->getPosition()));
  EXPECT_EQ(old->getPositionY(), 100);
  EXPECT_EQ(view()->getSelectedCard(), nullptr);
}

// A player sitting at a seat the copy already lists is that seat's player,
// at the arrival and at a rebuild alike.
TEST_F(TableScreenTest, ANewPlayerAtATakenSeatOwnsItsAvatar) {
  showSnapshot(Snapshot("", {{1, "me"}, {3, "p3"}}));
  auto* seat = new SeatInfoStruct();
  seat->index = 3;
  seat->player = "q3";
  arrive(ANIM_SEAT_UPDATE, seat);
  ASSERT_EQ(model()->getSeats().size(), 3u);
  auto topAvatar = [this] {
    Node* top = nullptr;
    for (Node* child : background()->getChildren()) {
      if (child->getTag() == table_tags::kAvatarBase + 3) top = child;
    }
    return top;
  };
  for (const char* when : {"arrival", "rebuild"}) {
    SCOPED_TRACE(when);
    ASSERT_EQ(layer()->getPlayerMap().count("q3"), 1u);
    EXPECT_EQ(layer()->getPlayerMap().at("q3").avatar, topAvatar());
    EXPECT_EQ(layer()->getPlayerMap().at("q3").seat, 3);
    layer()->setTarsuViewController(nullptr);
  }
}

}  // namespace
}  // namespace table_screen_test
