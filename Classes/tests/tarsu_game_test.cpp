// The table model: built from a snapshot, events applied in arrival order
// behind the pending-request gate, and the outgoing queue's rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/TarsuGame.h"
#include "Classes/TarsuPlayer.h"
#include "Classes/tests/fakes/FakeAppController.h"

namespace {

using namespace Tarsu_Jabber;
using Calls = std::vector<std::string>;
using Codes = std::vector<int>;

// Builds an event around a raw record. T is deduced, so setItem receives the pointer with its
// concrete type. The tests never delete the result: ownership goes to the model with the add or
// insert call, and the event in turn owns its record.
template <typename T>
IncomingNetworkEvent* Event(IncomingNetworkEventForGame code, T* item) {
  auto* event = new IncomingNetworkEvent();
  event->setEvent(code);
  event->setItem(item);
  return event;
}

// The form without a record suits answers that carry no data, such as EVT_BID_OK. The case table
// below also uses it for EVT_BIDS, a code that needs a record, to show that such an event is taken
// but changes nothing.
IncomingNetworkEvent* Event(IncomingNetworkEventForGame code) {
  auto* event = new IncomingNetworkEvent();
  event->setEvent(code);
  return event;
}

// The money text is derived from the index, so "m2" in an expectation means the row of seat 2. The
// row is a shared pointer: copying a SeatRow gives a second handle to the same row, which the
// tests on sharing and deep copies rely on.
SeatRow Row(int index, const std::string& player) {
  auto row = std::make_shared<SeatInfoStruct>();
  row->index = index;
  row->player = player;
  row->money = "m" + std::to_string(index);
  return row;
}

// Serves card, lead suit and trick winner events alike. The player is always "p" plus the seat
// index, so CardAt(3, "") names p3 as the winner of a trick without naming a card.
TableCardReceivedStruct* CardAt(int index, const std::string& card) {
  auto* item = new TableCardReceivedStruct();
  item->index = index;
  item->player = "p" + std::to_string(index);
  item->card = card;
  return item;
}

// The kind decides what the model does with the seat: "kill" leaves the list alone, "replace" puts
// a new player in the existing row, and the other texts used here, "" and "join", append a row.
// Money stays unset, so a test can tell whether the old row's money survived.
SeatInfoStruct* SeatChange(int index, const std::string& player, const std::string& kind) {
  auto* seat = new SeatInfoStruct();
  seat->index = index;
  seat->player = player;
  seat->event = kind;
  return seat;
}

// The fake app controller is one object shared by all tests, and the model reports to it. It is
// reset on both sides of each test so that no logged call or animation leaks into the next one.
class TarsuGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakes::appController().reset();
    // Set after the reset so that the reset cannot undo it. The model compares turn indexes with
    // this seat: index 2 means the own turn, any other index somebody else's.
    fakes::appController().mySeatIndex = 2;
  }
  void TearDown() override { fakes::appController().reset(); }

  // A four-seat table; the own seat is 2.
  static std::unique_ptr<TableInfoStruct> Snapshot(const std::string& state = "") {
    // Bids, hand, turn, scoreboard, dealer and trump are left unfilled, and a model built from
    // this holds null for each of them. Tests that need one fill it in before building the model.
    // The caller keeps ownership of the snapshot.
    auto s = std::make_unique<TableInfoStruct>();
    s->from = "t1@tables";
    s->to = "p2@host";
    s->boot_value = "500";
    s->penalty_chips = "50";
    s->information = "rules";
    s->win_pot = "1800";
    s->maxplayers = "4";
    s->type = "private";
    s->bid_type = "1";
    s->suit_card = "27";
    s->winner_index = 3;
    s->max_rounds = 5;
    s->tablestate = state;
    // Seat numbers start at 1 but the vector at 0, so seat 3 is found at getSeats()[2] throughout
    // the tests below.
    for (int i = 1; i <= 4; ++i) s->seats.push_back(Row(i, "p" + std::to_string(i)));
    return s;
  }

  // A model in |state|, with nothing logged yet.
  static std::unique_ptr<TarsuGame> GameIn(TableState state) {
    // The temporary snapshot dies at the end of this statement, which works because the model
    // copies what it needs while being built. The state is then reached through a real event, so
    // the data that belongs to it, such as the hand for the bid state, is in place too.
    auto game = std::make_unique<TarsuGame>(Snapshot().get());
    switch (state) {
      case STATE_DECIDE_TRUMP: game->addOnIncomingNetworkEvent(Event(EVT_DEALER, Dealer())); break;
      case STATE_WAITING_FOR_BID:
        game->addOnIncomingNetworkEvent(Event(EVT_HAND_CARDS, Hand({"1", "14", "40"})));
        break;
      case STATE_MY_TURN: game->addOnIncomingNetworkEvent(Event(EVT_MY_TURN, Turn(2))); break;
      case STATE_OTHER_TURN: game->addOnIncomingNetworkEvent(Event(EVT_OTHER_TURN, Turn(3))); break;
      default: break;
    }
    // Also guards the default branch: a state without a case above leaves the model in
    // STATE_WAITING_FOR_PLAYERS, and asking for, say, STATE_RESULT fails here instead of
    // misleading the test that follows.
    EXPECT_EQ(game->getGameState(), state);
    // The event that set the state also posted an animation. Dropping it lets the tests compare
    // the complete logs with exactly what their own steps caused.
    fakes::appController().reset();
    fakes::appController().mySeatIndex = 2;
    return game;
  }

  static TurnReceivedStruct* Turn(int index) {
    auto* turn = new TurnReceivedStruct();
    turn->playerindex = index;
    turn->playerid = "p" + std::to_string(index);
    return turn;
  }
  static TarsuHandCardsReceivedStruct* Hand(std::vector<std::string> cards) {
    auto* hand = new TarsuHandCardsReceivedStruct();
    hand->card_list = std::move(cards);
    hand->round_no = 1;
    return hand;
  }
  static DealerInfoStruct* Dealer() {
    auto* dealer = new DealerInfoStruct();
    dealer->dealer = "p1";
    return dealer;
  }

  // Requests are logged as text, such as "SendBetValue 3", in the order they were made. Animations
  // are logged separately, so an event that merely posts one leaves this list empty.
  static Calls& calls() { return fakes::appController().calls; }
  static Codes animations() { return fakes::appController().animationCodes(); }
};

TEST_F(TarsuGameTest, BuildsFromASnapshot) {
  auto s = Snapshot("waiting_for_bid");
  s->current_turn = 3;
  s->floor_cards = {{1, "27"}, {4, "30"}};
  // These are the same row objects as in the seat list, not copies. The check after s.reset()
  // therefore shows that the model's bids still reach their rows once the snapshot has let go of
  // them.
  s->bids.seats = {s->seats[0], s->seats[1]};
  s->hand.card_list = {"1", "2"};
  s->turn.playerindex = 3;
  s->scoreboardinfo.rounds[1] = {Row(1, "p1")};
  s->announcedealer.dealer = "p4";
  s->trump_card = "40";
  s->timeout = "x";
  s->current_timeout = "y";
  TarsuGame game(s.get());

  EXPECT_EQ(game.getTableId(), "t1@tables");
  EXPECT_EQ(game.getBootValue(), "500");
  EXPECT_EQ(game.getPenaltyChips(), "50");
  EXPECT_EQ(game.getTableInformation(), "rules");
  EXPECT_EQ(game.getWinPot(), "1800");
  EXPECT_EQ(game.getMaxPlayers(), "4");
  EXPECT_EQ(game.getBidType(), "1");
  EXPECT_EQ(game.getTableType(), TYPE_PRIVATE);
  EXPECT_EQ(game.getMaxRounds(), 5);
  EXPECT_EQ(game.getTimeout(), "x");
  EXPECT_EQ(game.getCurrentTimeout(), "y");
  EXPECT_EQ(game.getSuitCard(), "27");
  EXPECT_EQ(game.getWinnerIndex(), 3);
  EXPECT_EQ(game.getMyMoney(), "m2");  // money of the own seat
  EXPECT_EQ(game.getCurrentTurnIndex(), 3);
  EXPECT_EQ(game.getGameState(), STATE_WAITING_FOR_BID);
  // The snapshot's state text is only translated into the game state; the model does not keep the
  // text itself.
  EXPECT_TRUE(game.getTableState().empty());
  EXPECT_EQ(game.getMapOfPlayerAndCard(), s->floor_cards);
  ASSERT_EQ(game.getSeats().size(), 4u);
  EXPECT_NE(game.getSeats()[0].get(), s->seats[0].get());  // deep copies
  EXPECT_EQ(game.getSeats()[3]->player, "p4");
  ASSERT_NE(game.getBids(), nullptr);
  ASSERT_NE(game.getHandCards(), nullptr);
  ASSERT_NE(game.getTurnInfo(), nullptr);
  ASSERT_NE(game.getScoreBoard(), nullptr);
  ASSERT_NE(game.getDealerInfo(), nullptr);
  ASSERT_NE(game.getTrumpCard(), nullptr);
  EXPECT_EQ(*game.getTrumpCard(), "40");
  EXPECT_EQ(game.getRoundStart(), nullptr);
  // Scoreboard rows are copied one by one. Copying just the map would copy the shared pointers,
  // and the model and the snapshot would then change the same rows.
  EXPECT_NE(game.getScoreBoard()->rounds.at(1)[0].get(), s->scoreboardinfo.rounds[1][0].get());

  s.reset();  // the snapshot was the caller's: the model's copies outlive it
  EXPECT_EQ(game.getBids()->seats[1]->player, "p2");
  EXPECT_EQ(game.getHandCards()->card_list.size(), 2u);
}

TEST_F(TarsuGameTest, SnapshotWithoutOptionalPartsHoldsNone) {
  TarsuGame game(Snapshot().get());
  EXPECT_EQ(game.getBids(), nullptr);
  EXPECT_EQ(game.getHandCards(), nullptr);
  EXPECT_EQ(game.getTurnInfo(), nullptr);
  EXPECT_EQ(game.getScoreBoard(), nullptr);
  EXPECT_EQ(game.getDealerInfo(), nullptr);
  EXPECT_EQ(game.getTrumpCard(), nullptr);
  EXPECT_EQ(game.getPendingRequest(), 0);

  // The cast is needed because the model can also be built from a pointer to another model, and a
  // bare nullptr would fit both constructors. A null snapshot gives an empty table whose turn
  // index is -1, which matches no seat.
  TarsuGame empty(static_cast<TableInfoStruct*>(nullptr));
  EXPECT_TRUE(empty.getSeats().empty());
  EXPECT_EQ(empty.getCurrentTurnIndex(), -1);
}

TEST_F(TarsuGameTest, StateAndTypeTexts) {
  struct Case {
    std::string text;
    // Matters only for the two turn texts. With the own seat at 2, "notify_turn" with turn 2 gives
    // STATE_MY_TURN and with turn 3 STATE_OTHER_TURN. The rest use 0, which is no seat of this
    // table.
    int turn;
    TableState state;
  } cases[] = {
      {"waiting_for_players", 0, STATE_WAITING_FOR_PLAYERS},
      {"waiting_to_deal_cards", 0, STATE_WAITING_TO_DEAL},
      {"decide_trump_and_distribute_cards", 0, STATE_DECIDE_TRUMP},
      {"dealing_cards", 0, STATE_DEALING},
      {"waiting_for_bid", 0, STATE_WAITING_FOR_BID},
      {"notify_turn", 2, STATE_MY_TURN},
      {"notify_turn", 3, STATE_OTHER_TURN},
      {"waiting_player_to_throwcard", 2, STATE_MY_TURN},
      {"waiting_player_to_throwcard", 4, STATE_OTHER_TURN},
      {"result", 0, STATE_RESULT},
      {"destroy", 0, STATE_RESULT},
      {"reset_table", 0, STATE_RESET},
      {"Result", 0, STATE_WAITING_FOR_PLAYERS},
      {"", 0, STATE_WAITING_FOR_PLAYERS},
      {"anything", 0, STATE_WAITING_FOR_PLAYERS},
  };
  // Texts must match exactly, including case: "result" ends the round, while "Result" falls back
  // to STATE_WAITING_FOR_PLAYERS like any unknown text. Table types behave the same way, with
  // TYPE_PUBLIC as the fallback.
  for (const auto& c : cases) {
    auto s = Snapshot(c.text);
    s->current_turn = c.turn;
    EXPECT_EQ(TarsuGame(s.get()).getGameState(), c.state) << c.text << " turn " << c.turn;
  }
  EXPECT_EQ(TarsuGame::getTableTypeFromString("trump_variation"), TYPE_TRUMP_VARIATION);
  EXPECT_EQ(TarsuGame::getTableTypeFromString("private"), TYPE_PRIVATE);
  EXPECT_EQ(TarsuGame::getTableTypeFromString("public"), TYPE_PUBLIC);
  EXPECT_EQ(TarsuGame::getTableTypeFromString("offline"), TYPE_PUBLIC);
  EXPECT_EQ(TarsuGame::getTableTypeFromString("Private"), TYPE_PUBLIC);
  EXPECT_EQ(TarsuGame::getTableTypeFromString(std::string(1, '\x03')), TYPE_PUBLIC);
}

TEST_F(TarsuGameTest, EachEventMovesTheStateAndPostsItsAnimation) {
  struct Case {
    const char* name;
    // A function rather than a ready event, because the model takes ownership of what it is given.
    // Each event is thus created just before it is handed over, and none is left behind if an
    // earlier case stops the test.
    IncomingNetworkEvent* (*make)();
    TableState state;  // the state after the event, from STATE_WAITING_FOR_PLAYERS
    Codes posted;
    Calls calls;
  } cases[] = {
      {"player info", [] { return Event(EVT_PLAYER_INFO, new PlayerInfoStruct()); },
       STATE_WAITING_FOR_PLAYERS, {ANIM_PLAYER_INFO}, {}},
      {"my turn", [] { return Event(EVT_MY_TURN, Turn(2)); }, STATE_MY_TURN, {ANIM_MY_TURN}, {}},
      {"other turn", [] { return Event(EVT_OTHER_TURN, Turn(1)); }, STATE_OTHER_TURN,
       {ANIM_OTHER_TURN}, {}},
      {"hand", [] { return Event(EVT_HAND_CARDS, Hand({"5"})); }, STATE_WAITING_FOR_BID,
       {ANIM_DEAL_HAND}, {}},
      {"throw ok", [] { return Event(EVT_THROW_OK, new TableCardReceivedStruct()); },
       STATE_WAITING_FOR_PLAYERS, {}, {}},
      {"throw error", [] { return Event(EVT_THROW_ERROR); }, STATE_WAITING_FOR_PLAYERS, {},
       {"syncTarsutable"}},
      {"bid ok", [] { return Event(EVT_BID_OK); }, STATE_WAITING_FOR_PLAYERS, {}, {}},
      {"bid error", [] { return Event(EVT_BID_ERROR); }, STATE_WAITING_FOR_PLAYERS, {},
       {"syncTarsutable"}},
      {"card", [] { return Event(EVT_CARD_ON_TABLE, CardAt(1, "3")); }, STATE_WAITING_FOR_PLAYERS,
       {ANIM_CARD_PLAYED}, {}},
      {"bids", [] { return Event(EVT_BIDS, new BetValueStruct()); }, STATE_BIDS_DONE, {ANIM_BIDS},
       {}},
      {"seat", [] { return Event(EVT_SEAT_UPDATE, SeatChange(1, "q", "kill")); },
       STATE_WAITING_FOR_PLAYERS, {ANIM_SEAT_UPDATE}, {}},
      {"trick", [] { return Event(EVT_TRICK_WINNER, CardAt(1, "")); }, STATE_TRICK_WON,
       {ANIM_TRICK_WINNER}, {}},
      {"scoreboard", [] { return Event(EVT_SCOREBOARD, new ScoreBoardInfoStruct()); },
       STATE_WAITING_FOR_PLAYERS, {ANIM_SCOREBOARD}, {}},
      {"lead suit", [] { return Event(EVT_LEAD_SUIT, CardAt(1, "3")); }, STATE_WAITING_FOR_PLAYERS,
       {ANIM_LEAD_SUIT}, {}},
      {"stand up", [] { return Event(EVT_STAND_UP, new StandUpTableStruct()); },
       STATE_WAITING_FOR_PLAYERS, {ANIM_STAND_UP}, {}},
      {"back", [] { return Event(EVT_BACK_ON_TABLE, new BackOnTableStruct()); },
       STATE_WAITING_FOR_PLAYERS, {ANIM_BACK_ON_TABLE}, {}},
      {"leave ok", [] { return Event(EVT_LEAVE_OK, new StandUpTableStruct()); },
       STATE_WAITING_FOR_PLAYERS, {}, {}},
      {"leave error", [] { return Event(EVT_LEAVE_ERROR, new StandUpTableStruct()); },
       STATE_WAITING_FOR_PLAYERS, {}, {"syncTarsutable"}},
      {"dealer", [] { return Event(EVT_DEALER, Dealer()); }, STATE_DECIDE_TRUMP, {ANIM_DEALER}, {}},
      {"trump ok", [] { return Event(EVT_TRUMP_OK); }, STATE_WAITING_FOR_PLAYERS, {}, {}},
      {"trump error", [] { return Event(EVT_TRUMP_ERROR); }, STATE_WAITING_FOR_PLAYERS, {},
       {"syncTarsutable"}},
      {"trump", [] { return Event(EVT_TRUMP, new TrumpCardInfoStruct()); },
       STATE_WAITING_FOR_PLAYERS, {ANIM_TRUMP}, {}},
      {"round start", [] { return Event(EVT_ROUND_START, new RoundStartStruct()); },
       STATE_WAITING_TO_DEAL, {ANIM_ROUND_START}, {}},
      {"unknown code", [] { return Event(static_cast<IncomingNetworkEventForGame>(24)); },
       STATE_WAITING_FOR_PLAYERS, {}, {}},
      {"code 0", [] { return Event(static_cast<IncomingNetworkEventForGame>(0)); },
       STATE_WAITING_FOR_PLAYERS, {}, {}},
      {"turn with a wrong record",
       [] { return Event(EVT_MY_TURN, new SeatInfoStruct()); }, STATE_WAITING_FOR_PLAYERS, {}, {}},
      {"bids without a record", [] { return Event(EVT_BIDS); }, STATE_WAITING_FOR_PLAYERS, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakes::appController().reset();
    fakes::appController().mySeatIndex = 2;
    // Each case gets a new model, so the expected state is the effect of a single event. Where it
    // still reads STATE_WAITING_FOR_PLAYERS, the event did not move the state. The scoreboard case
    // is one of these because its record has no rounds.
    TarsuGame game(Snapshot().get());
    game.addOnIncomingNetworkEvent(c.make());
    EXPECT_EQ(game.getGameState(), c.state);
    EXPECT_EQ(animations(), c.posted);
    EXPECT_EQ(calls(), c.calls);
    // No request is out, so the gate is open and each event leaves the queue at once. That
    // includes unknown codes and events with a missing or wrong record: they are used up without
    // effect and cannot block later ones.
    EXPECT_EQ(game.getIncomingEventCount(), 0u);
  }
}

TEST_F(TarsuGameTest, AnimationCarriesTheIncomingRecord) {
  TarsuGame game(Snapshot().get());
  auto* turn = Turn(2);
  game.addOnIncomingNetworkEvent(Event(EVT_MY_TURN, turn));
  ASSERT_EQ(fakes::appController().animations.size(), 1u);
  // The animation carries the very record that arrived, while the model stores a copy. The screen
  // can therefore show and release the record later without touching the model's turn.
  EXPECT_EQ(fakes::appController().animations[0]->getItem(), turn);
  ASSERT_NE(game.getTurnInfo(), nullptr);
  EXPECT_NE(game.getTurnInfo(), turn);  // the model keeps its own copy
  EXPECT_EQ(game.getTurnInfo()->playerid, "p2");
}

TEST_F(TarsuGameTest, AnswerPassesTheGateAndHeldEventsFollowInOrder) {
  auto game = GameIn(STATE_MY_TURN);
  // Sending closes the gate: until the matching answer comes, pushes wait in the queue. Without
  // this, the seat change and the card below would be applied before it is known whether the throw
  // was accepted.
  game->ThrowCard("40");
  EXPECT_EQ(calls(), Calls{"SendCardThrow 40"});
  EXPECT_EQ(game->getPendingRequest(), OUT_THROW_CARD);

  game->addOnIncomingNetworkEvent(Event(EVT_SEAT_UPDATE, SeatChange(3, "x", "replace")));
  game->addOnIncomingNetworkEvent(Event(EVT_CARD_ON_TABLE, CardAt(2, "40")));
  EXPECT_EQ(game->getIncomingEventCount(), 2u);
  EXPECT_TRUE(animations().empty());

  // Answers go in at the head, ahead of the two waiting pushes. This one matches the pending
  // throw, so it passes, clears the request, and the same call then drains the queue in arrival
  // order: the seat change first, the card second.
  game->insertOnIncomingNetworkEvent(Event(EVT_THROW_OK, new TableCardReceivedStruct()));
  EXPECT_EQ(game->getPendingRequest(), 0);
  EXPECT_EQ(game->getIncomingEventCount(), 0u);
  EXPECT_EQ(animations(), (Codes{ANIM_SEAT_UPDATE, ANIM_CARD_PLAYED}));
  EXPECT_EQ(game->getSeats()[2]->player, "x");
  EXPECT_EQ(game->getMapOfPlayerAndCard().at(2), "40");
}

// A place at the head is not enough to pass the gate; the event must also answer the request that
// is out. With a bid pending, a throw answer waits like any push.
TEST_F(TarsuGameTest, PushAtTheHeadWhileARequestIsOutWaits) {
  auto game = GameIn(STATE_WAITING_FOR_BID);
  game->SendBid(3);
  EXPECT_EQ(calls(), Calls{"SendBetValue 3"});
  // Only the answer to the pending bid passes, not another head event.
  game->insertOnIncomingNetworkEvent(Event(EVT_THROW_OK, new TableCardReceivedStruct()));
  game->addOnIncomingNetworkEvent(Event(EVT_BIDS, new BetValueStruct()));
  EXPECT_EQ(game->getIncomingEventCount(), 2u);
  EXPECT_EQ(game->getGameState(), STATE_WAITING_FOR_BID);
  // The queue now holds the bid answer, the throw answer and the bids, in that order. The first
  // opens the gate and the others follow in the same call, so the state ends at STATE_BIDS_DONE.
  game->insertOnIncomingNetworkEvent(Event(EVT_BID_OK));
  EXPECT_EQ(game->getPendingRequest(), 0);
  EXPECT_EQ(game->getIncomingEventCount(), 0u);
  EXPECT_EQ(game->getGameState(), STATE_BIDS_DONE);
}

TEST_F(TarsuGameTest, DestroyingTheModelFreesHeldEventsAndTheirRecords) {
  auto game = GameIn(STATE_WAITING_FOR_BID);
  // The pending bid keeps the next two events in the queue. Were the gate open, the bids would be
  // applied, and the posted animation would keep their row alive after the model is gone.
  game->SendBid(1);
  auto* bids = new BetValueStruct();
  bids->seats = {Row(1, "p1")};
  // A weak pointer observes the row without owning it. It expires only when the event, its record
  // and the record's row list have all been released, so one check covers the whole chain.
  std::weak_ptr<SeatInfoStruct> row = bids->seats[0];
  game->addOnIncomingNetworkEvent(Event(EVT_BIDS, bids));
  game->addOnIncomingNetworkEvent(Event(EVT_OTHER_TURN, Turn(3)));
  ASSERT_EQ(game->getIncomingEventCount(), 2u);
  game.reset();
  EXPECT_TRUE(row.expired());
}

TEST_F(TarsuGameTest, RefusalResyncsBeforeTheHeldPushes) {
  auto game = GameIn(STATE_WAITING_FOR_BID);
  game->SendBid(4);
  game->addOnIncomingNetworkEvent(Event(EVT_SEAT_UPDATE, SeatChange(4, "y", "")));
  EXPECT_EQ(calls(), Calls{"SendBetValue 4"});
  // A refusal clears the pending request just as an acceptance does, but also asks for a fresh
  // table. It does not move the state, which is why the player can bid again right away.
  game->insertOnIncomingNetworkEvent(Event(EVT_BID_ERROR));
  EXPECT_EQ(calls(), (Calls{"SendBetValue 4", "syncTarsutable"}));
  EXPECT_EQ(animations(), Codes{ANIM_SEAT_UPDATE});
  EXPECT_EQ(game->getPendingRequest(), 0);
  EXPECT_EQ(game->getGameState(), STATE_WAITING_FOR_BID);  // left as it was
  // The held update names seat 4, which is already taken, but its kind is empty, so it is
  // appended: four rows become five.
  EXPECT_EQ(game->getSeats().size(), 5u);

  game->SendBid(2);  // the player may bid again
  EXPECT_EQ(calls().back(), "SendBetValue 2");
}

// Each action belongs to one state, except leaving, which also works while waiting for players. A
// card text that is no number goes out as 0, and the throws here are sent although the model holds
// no hand: the state decides, not the cards.
TEST_F(TarsuGameTest, ActionsSentOnlyInTheirState) {
  struct Case {
    TableState state;
    void (*act)(TarsuGame&);
    std::string sent;  // empty: refused and redrawn
    // The request code that stays pending after the action, or 0 if nothing was sent.
    int pending;
  } cases[] = {
      {STATE_DECIDE_TRUMP, [](TarsuGame& g) { g.SendTrump("3"); }, "SendTrumpCard 3", OUT_TRUMP},
      {STATE_WAITING_FOR_BID, [](TarsuGame& g) { g.SendTrump("3"); }, "", 0},
      {STATE_WAITING_FOR_BID, [](TarsuGame& g) { g.SendBid(5); }, "SendBetValue 5", OUT_BID},
      {STATE_OTHER_TURN, [](TarsuGame& g) { g.SendBid(5); }, "", 0},
      {STATE_MY_TURN, [](TarsuGame& g) { g.ThrowCard("52"); }, "SendCardThrow 52", OUT_THROW_CARD},
      {STATE_MY_TURN, [](TarsuGame& g) { g.ThrowCard("x"); }, "SendCardThrow 0", OUT_THROW_CARD},
      {STATE_OTHER_TURN, [](TarsuGame& g) { g.ThrowCard("52"); }, "", 0},
      {STATE_WAITING_FOR_PLAYERS, [](TarsuGame& g) { g.LeaveTable(); }, "leaveTable",
       OUT_LEAVE_TABLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    auto game = GameIn(c.state);
    c.act(*game);
    // A refused action sends nothing but asks for the table again, so that the screen returns to
    // what the model holds. Either way the action leaves the outgoing queue; a refused one is not
    // kept for a later state.
    EXPECT_EQ(calls(), Calls{c.sent.empty() ? "syncTarsutable" : c.sent});
    EXPECT_EQ(game->getPendingRequest(), c.pending);
    EXPECT_EQ(game->getOutgoingEventCount(), 0u);
    EXPECT_EQ(game->getGameState(), c.state);  // sending never moves the state
  }
}

TEST_F(TarsuGameTest, ActionWhileARequestIsOutIsDropped) {
  auto game = GameIn(STATE_WAITING_FOR_BID);
  game->SendBid(2);
  game->ThrowCard("40");
  game->SendBid(3);
  // Neither later action is sent, and neither causes a resync, unlike an action refused for its
  // state when no request is out. They are also not stored, so the answer to the first bid will
  // not release a second one.
  EXPECT_EQ(calls(), Calls{"SendBetValue 2"});
  EXPECT_EQ(game->getOutgoingEventCount(), 0u);
  EXPECT_EQ(game->getPendingRequest(), OUT_BID);
  EXPECT_FALSE(game->applyOutgoingNetworkEvent());  // nothing left to send
}

TEST_F(TarsuGameTest, LeaveIsSentWhileARequestIsOut) {
  auto game = GameIn(STATE_MY_TURN);
  game->ThrowCard("40");
  // Leaving is the exception to the one-request rule: it goes out at once and takes the place of
  // the pending throw. From here on the gate opens for the answer to the leave, not for the one to
  // the card.
  game->LeaveTable();
  EXPECT_EQ(calls(), (Calls{"SendCardThrow 40", "leaveTable"}));
  EXPECT_EQ(game->getPendingRequest(), OUT_LEAVE_TABLE);
  // A late card answer no longer passes; the leave refusal does.
  game->insertOnIncomingNetworkEvent(Event(EVT_THROW_OK, new TableCardReceivedStruct()));
  EXPECT_EQ(game->getIncomingEventCount(), 1u);
  // The refusal goes in ahead of the late card answer, passes the gate and clears the request. The
  // older answer then runs through the open gate, which brings the count from 1 to 0.
  game->insertOnIncomingNetworkEvent(Event(EVT_LEAVE_ERROR, new StandUpTableStruct()));
  EXPECT_EQ(game->getPendingRequest(), 0);
  EXPECT_EQ(game->getIncomingEventCount(), 0u);
}

TEST_F(TarsuGameTest, SessionEndClearsThePendingRequestAndTheQueue) {
  auto game = GameIn(STATE_MY_TURN);
  game->ThrowCard("40");
  game->addOnIncomingNetworkEvent(Event(EVT_OTHER_TURN, Turn(3)));
  EXPECT_EQ(game->getIncomingEventCount(), 1u);

  // No answer can be expected after the session ends, so a request left pending would hold back
  // incoming events for good. The pushes that already arrived are still valid and are applied, not
  // thrown away.
  game->clearOutgoingNetworkEventsOnNetworkDisconnect();
  EXPECT_EQ(game->getPendingRequest(), 0);
  EXPECT_EQ(game->getOutgoingEventCount(), 0u);
  EXPECT_EQ(game->getIncomingEventCount(), 0u);  // the held push is applied
  EXPECT_EQ(game->getGameState(), STATE_OTHER_TURN);

  // The held push moved the state to STATE_OTHER_TURN, where a throw would be refused. The own
  // turn has to come first.
  game->addOnIncomingNetworkEvent(Event(EVT_MY_TURN, Turn(2)));
  game->ThrowCard("41");  // a new request goes out after the session's end
  EXPECT_EQ(calls().back(), "SendCardThrow 41");
}

TEST_F(TarsuGameTest, CardsOnTheFloor) {
  auto game = GameIn(STATE_WAITING_FOR_BID);  // hand 1, 14, 40
  // Card "1" is in this hand twice on purpose. When the own seat plays it, every copy is removed,
  // leaving 14 and 40.
  game->addOnIncomingNetworkEvent(Event(EVT_HAND_CARDS, Hand({"1", "14", "1", "40"})));
  // Empties the floor, so the next card counts as the first of a trick and becomes the lead. The
  // lead is kept as the card's own text, "1" here, and the following card, "5", does not change
  // it.
  game->addOnIncomingNetworkEvent(Event(EVT_TRICK_WINNER, CardAt(4, "")));
  game->addOnIncomingNetworkEvent(Event(EVT_CARD_ON_TABLE, CardAt(2, "1")));
  EXPECT_EQ(game->getSuitCard(), "1");  // first card after a trick sets the lead
  EXPECT_EQ(game->getHandCards()->card_list, (std::vector<std::string>{"14", "40"}));
  game->addOnIncomingNetworkEvent(Event(EVT_CARD_ON_TABLE, CardAt(3, "5")));
  EXPECT_EQ(game->getSuitCard(), "1");
  // The floor is keyed by seat, so a second card from seat 3 replaces "5" with "6" instead of
  // adding an entry. It also becomes the last card.
  game->addOnIncomingNetworkEvent(Event(EVT_CARD_ON_TABLE, CardAt(3, "6")));
  EXPECT_EQ(game->getMapOfPlayerAndCard(), (std::map<int, std::string>{{2, "1"}, {3, "6"}}));
  ASSERT_NE(game->getLastCard(), nullptr);
  EXPECT_EQ(game->getLastCard()->card, "6");
}

TEST_F(TarsuGameTest, SeatUpdates) {
  TarsuGame game(Snapshot().get());
  game.addOnIncomingNetworkEvent(Event(EVT_SEAT_UPDATE, SeatChange(2, "gone", "kill")));
  EXPECT_EQ(game.getSeats().size(), 4u);
  EXPECT_EQ(game.getSeats()[1]->player, "p2");
  game.addOnIncomingNetworkEvent(Event(EVT_SEAT_UPDATE, SeatChange(3, "new3", "replace")));
  EXPECT_EQ(game.getSeats()[2]->player, "new3");
  // A replacement changes the player but keeps the row's money: the update carried none, and "m3"
  // is still there.
  EXPECT_EQ(game.getSeats()[2]->money, "m3");
  game.addOnIncomingNetworkEvent(Event(EVT_SEAT_UPDATE, SeatChange(1, "again", "join")));
  ASSERT_EQ(game.getSeats().size(), 5u);  // appended even though seat 1 is taken
  EXPECT_EQ(game.getSeats()[4]->player, "again");
  EXPECT_EQ(animations(), (Codes{ANIM_SEAT_UPDATE, ANIM_SEAT_UPDATE, ANIM_SEAT_UPDATE}));
}

TEST_F(TarsuGameTest, TrickWinnerCountsTricksInTheSharedBidRows) {
  TarsuGame game(Snapshot().get());
  game.addOnIncomingNetworkEvent(Event(EVT_CARD_ON_TABLE, CardAt(1, "3")));
  // A winner can be announced before any bids are known. The tricks then have no row to be counted
  // in, but the winner is stored and the floor cleared all the same.
  game.addOnIncomingNetworkEvent(Event(EVT_TRICK_WINNER, CardAt(3, "")));  // no bids held yet
  EXPECT_EQ(game.getWinnerIndex(), 3);
  EXPECT_TRUE(game.getMapOfPlayerAndCard().empty());

  auto* bids = new BetValueStruct();
  bids->seats = {Row(1, "p1"), Row(3, "p3"), Row(5, "p3")};
  // A second handle to p3's row, taken before the record is given away. The model copies the bids
  // record but not its rows, so a count written through the model shows up here and in the record
  // that the animation carries.
  SeatRow shared = bids->seats[1];
  game.addOnIncomingNetworkEvent(Event(EVT_BIDS, bids));
  auto* winner = CardAt(3, "");
  // The count arrives as text and is stored in the row as the number 2.
  winner->hand_count = "2";
  game.addOnIncomingNetworkEvent(Event(EVT_TRICK_WINNER, winner));
  EXPECT_EQ(game.getBids()->seats[1]->hand_count, 2);
  EXPECT_EQ(game.getBids()->seats[2]->hand_count, 0);  // only the first match
  EXPECT_EQ(shared->hand_count, 2);                    // seen through the bids animation too
  EXPECT_EQ(game.getGameState(), STATE_TRICK_WON);
}

TEST_F(TarsuGameTest, ScoreboardWithoutRoundsKeepsTheState) {
  auto game = GameIn(STATE_OTHER_TURN);
  game->addOnIncomingNetworkEvent(Event(EVT_TRICK_WINNER, CardAt(4, "")));
  game->addOnIncomingNetworkEvent(Event(EVT_SCOREBOARD, new ScoreBoardInfoStruct()));
  // Even a scoreboard without rounds resets the winner, from 4 to 0. Only the move to STATE_RESULT
  // depends on there being at least one round, as the second board shows.
  EXPECT_EQ(game->getWinnerIndex(), 0);
  EXPECT_EQ(game->getGameState(), STATE_TRICK_WON);
  auto* board = new ScoreBoardInfoStruct();
  board->rounds[1] = {Row(1, "p1")};
  game->addOnIncomingNetworkEvent(Event(EVT_SCOREBOARD, board));
  EXPECT_EQ(game->getGameState(), STATE_RESULT);
  EXPECT_NE(game->getScoreBoard()->rounds.at(1)[0].get(), board->rounds[1][0].get());
}

TEST_F(TarsuGameTest, TrumpAndRoundStartAreKept) {
  TarsuGame game(Snapshot().get());
  auto* trump = new TrumpCardInfoStruct();
  trump->trump_card = "4";
  game.addOnIncomingNetworkEvent(Event(EVT_TRUMP, trump));
  ASSERT_NE(game.getTrumpCard(), nullptr);
  EXPECT_EQ(*game.getTrumpCard(), "4");
  auto* start = new RoundStartStruct();
  start->game_start_timer = 5;
  game.addOnIncomingNetworkEvent(Event(EVT_ROUND_START, start));
  ASSERT_NE(game.getRoundStart(), nullptr);
  EXPECT_EQ(game.getRoundStart()->game_start_timer, 5.0f);
}

TEST_F(TarsuGameTest, CopyForTheTableScreen) {
  auto s = Snapshot("waiting_for_bid");
  s->bids.seats = {s->seats[0]};
  s->hand.card_list = {"7"};
  s->scoreboardinfo.rounds[1] = {Row(1, "p1")};
  auto game = std::make_unique<TarsuGame>(s.get());
  game->setBulbVisible(true);
  // The order of these steps matters. The round start moves the state to STATE_WAITING_TO_DEAL,
  // and the new hand brings it back to STATE_WAITING_FOR_BID, without which the bid below would be
  // refused and no request would be pending.
  game->addOnIncomingNetworkEvent(Event(EVT_ROUND_START, new RoundStartStruct()));
  game->addOnIncomingNetworkEvent(Event(EVT_HAND_CARDS, Hand({"7", "8"})));
  game->SendBid(1);
  // Held behind the bid, so the source still has four seats when it is copied. The copy starts
  // with empty queues and never receives this update by itself.
  game->addOnIncomingNetworkEvent(Event(EVT_SEAT_UPDATE, SeatChange(1, "z", "")));
  ASSERT_EQ(game->getPendingRequest(), OUT_BID);

  TarsuGame copy(game.get());
  EXPECT_EQ(copy.getPendingRequest(), 0);
  EXPECT_EQ(copy.getIncomingEventCount(), 0u);
  EXPECT_EQ(copy.getOutgoingEventCount(), 0u);
  EXPECT_EQ(copy.getGameState(), STATE_WAITING_FOR_BID);
  EXPECT_TRUE(copy.getBulbVisible());
  EXPECT_EQ(copy.getTableId(), "t1@tables");
  EXPECT_EQ(copy.getMyMoney(), "m2");
  ASSERT_EQ(copy.getSeats().size(), 4u);
  EXPECT_NE(copy.getSeats()[0].get(), game->getSeats()[0].get());
  EXPECT_NE(copy.getHandCards(), game->getHandCards());
  EXPECT_EQ(copy.getHandCards()->card_list, game->getHandCards()->card_list);
  EXPECT_NE(copy.getRoundStart(), nullptr);
  EXPECT_NE(copy.getBids(), game->getBids());
  // Bid rows are the one shared part: the bids record is a new one, but its rows are the source's,
  // while seat and scoreboard rows are duplicated. Writing a trick count through one model is
  // therefore visible in the other.
  EXPECT_EQ(copy.getBids()->seats[0].get(), game->getBids()->seats[0].get());  // shared rows
  EXPECT_NE(copy.getScoreBoard()->rounds.at(1)[0].get(), game->getScoreBoard()->rounds.at(1)[0].get());

  game.reset();  // the copy is independent of the controller's model
  // The shared row outlives its first model because each side holds a counted reference to it.
  EXPECT_EQ(copy.getBids()->seats[0]->player, "p1");
  copy.getMapOfPlayerAndCard().clear();
}

// A table whose outgoing step answers at once by re-entering the model with
// the answer and the move, the way the offline table server does.
class AnsweringTable : public TarsuGame {
 public:
  // The flag belongs to the test and must outlive the table, since the destructor writes to it.
  AnsweringTable(TableInfoStruct* snapshot, bool* destroyed)
      : TarsuGame(snapshot), m_destroyed(destroyed) {}
  ~AnsweringTable() override { *m_destroyed = true; }

  // Replaces the step that would send the action through the app controller. It keeps the same
  // contract: false when nothing is queued or a request is already out, true when an action was
  // taken.
  bool applyOutgoingNetworkEvent() override {
    if (m_outgoingEvents.empty() || m_pendingRequest != 0) return false;
    // The action is taken out of the queue before anything is answered. The calls below re-enter
    // the model, and an action still at the front could be found there a second time.
    std::unique_ptr<OutgoingNetworkEvent> action = std::move(m_outgoingEvents.front());
    m_outgoingEvents.pop_front();
    // Must be set before the answer goes in, because the answer is what clears it. Set afterwards,
    // it would stay pending with no answer left to come, and later events would be held.
    m_pendingRequest = action->getEvent();
    insertOnIncomingNetworkEvent(Event(EVT_THROW_OK, new TableCardReceivedStruct()));
    addOnIncomingNetworkEvent(Event(EVT_CARD_ON_TABLE, CardAt(2, std::to_string(action->getItem()))));
    return true;
  }

 private:
  bool* m_destroyed;
};

TEST_F(TarsuGameTest, DerivedOutgoingStepCanAnswerFromWithin) {
  bool destroyed = false;
  // Held through a base pointer, so ThrowCard has to reach the override by virtual dispatch, and
  // the later reset has to find the derived destructor in the same way.
  std::unique_ptr<TarsuGame> game =
      std::make_unique<AnsweringTable>(Snapshot().get(), &destroyed);
  game->addOnIncomingNetworkEvent(Event(EVT_HAND_CARDS, Hand({"40", "41"})));
  // Needed before the throw, which is sent only in STATE_MY_TURN. Card 40 then travels through the
  // override, comes back as the move of seat 2, lands on the floor and leaves 41 in the hand.
  game->addOnIncomingNetworkEvent(Event(EVT_MY_TURN, Turn(2)));
  game->ThrowCard("40");
  // By the time the action returns, the answer and the move are applied.
  EXPECT_EQ(game->getPendingRequest(), 0);
  EXPECT_EQ(game->getIncomingEventCount(), 0u);
  EXPECT_EQ(game->getMapOfPlayerAndCard().at(2), "40");
  EXPECT_EQ(game->getHandCards()->card_list, std::vector<std::string>{"41"});
  EXPECT_TRUE(calls().empty());  // nothing went to the controller's network path
  game.reset();
  EXPECT_TRUE(destroyed);  // deleting through the base runs the derived destructor
}

TEST(TarsuPlayer, CopiesTheSeat) {
  SeatInfoStruct seat;
  seat.index = 3;
  seat.player = "p3";
  seat.name = "Ann";
  seat.level = "7";
  seat.money = "900";
  seat.Winpercent = "55";
  seat.last5win = {"W", "L", "-"};
  seat.cards = {"1", "2"};
  TarsuPlayer player(&seat);
  EXPECT_EQ(player.m_index, 3);
  EXPECT_EQ(player.m_playerId, "p3");
  EXPECT_EQ(player.m_playerName, "Ann");
  EXPECT_EQ(player.m_level, "7");
  EXPECT_EQ(player.m_money, "900");
  EXPECT_EQ(player.m_winPercent, "55");
  EXPECT_EQ(player.m_last5win, seat.last5win);
  EXPECT_EQ(player.m_cards, seat.cards);
  EXPECT_TRUE(player.m_vcard.empty());
  seat.vcard = "pic";
  // A second player is built because the fields are copied in the constructor; the first one does
  // not see a change made to the seat later.
  EXPECT_EQ(TarsuPlayer(&seat).m_vcard, "pic");

  // A null seat is accepted and gives empty texts and lists. The index is -1 rather than 0, so it
  // cannot be taken for a seat number.
  TarsuPlayer none(nullptr);
  EXPECT_EQ(none.m_index, -1);
  EXPECT_TRUE(none.m_playerId.empty() && none.m_cards.empty());
}

}  // namespace
