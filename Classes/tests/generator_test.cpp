// The offline table server: its timeline, the player's actions, tricks,
// scores, the end of the game and the end of the server.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Classes/Generator.h"
#include "Classes/JsonReadAndWrite.h"
#include "Classes/MainApp.h"
#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuViewController.h"
#include "Classes/tests/offline_test_support.h"
#include "platform/android/log/PlatformLog.h"
#include "platform/engine/engine_log.h"

namespace {

using namespace Tarsu_Jabber;
using offline_test::C;
using offline_test::SavedTable;

// Every animation the table screen plays, with the tick it came in.
struct Played {
  int tick;
  int code;
  int seat;  // the card's or the turn's seat, where the animation has one
};

class GeneratorTest : public ::testing::Test {
 protected:
  GeneratorTest() {
    TarsuViewController::setArrivalObserver([this](const TarsuAnimations& a, const TarsuGame&) {
      int seat = 0;
      if (auto* card = a.getItemAs<TableCardReceivedStruct>()) seat = card->index;
      if (auto* turn = a.getItemAs<TurnReceivedStruct>()) seat = turn->playerindex;
      played_.push_back({tick_, a.getEvent(), seat});
      if (auto* turn = a.getItemAs<TurnReceivedStruct>()) lastTurn_ = *turn;
      if (auto* card = a.getItemAs<TableCardReceivedStruct>()) lastCard_ = *card;
      if (auto* bids = a.getItemAs<BetValueStruct>()) {
        lastBids_.clear();
        for (const SeatRow& row : bids->seats) lastBids_.push_back(row->bid);
      }
      // The server's timeline is watched without the screen's holds: the
      // next item is shown as soon as it comes.
      if (TarsuViewController* view = fixture_.controller().getViewController()) view->setnextItemProcessTime(0);
    });
  }
  ~GeneratorTest() override { TarsuViewController::setArrivalObserver(nullptr); }

  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ++tick_;
      fixture_.tick();
    }
  }
  Generator* server() { return dynamic_cast<Generator*>(fixture_.controller().getCurrentGame()); }
  std::vector<int> codesAt(int tick) const {
    std::vector<int> codes;
    for (const Played& p : played_) {
      if (p.tick == tick) codes.push_back(p.code);
    }
    return codes;
  }

  offline_test::OfflineFixture fixture_;
  std::vector<Played> played_;
  int tick_ = 0;
  TurnReceivedStruct lastTurn_;
  TableCardReceivedStruct lastCard_;
  std::vector<int> lastBids_;
};

TEST_F(GeneratorTest, FreshTable) {
  std::unique_ptr<TableInfoStruct> table(Generator::getTableInfo());
  EXPECT_EQ(table->from, "offline");
  EXPECT_EQ(table->max_rounds, 2);
  EXPECT_EQ(table->maxplayers, "4");
  EXPECT_EQ(table->bid_type, "1");
  EXPECT_EQ(table->current_turn, -1);
  EXPECT_EQ(table->type, std::string(1, '\x03'));
  EXPECT_TRUE(table->tablestate.empty());
  EXPECT_EQ(table->information.rfind("This is 0 chips boot value table.\n - It is a 2 round", 0), 0u);

  fixture_.controller().playOffline();
  Generator* s = server();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(fixture_.controller().isPlayingOffline());
  EXPECT_EQ(fixture_.controller().getMyId(), "1");
  EXPECT_EQ(s->getNextState(), GENERATOR_START_GAME);
  EXPECT_EQ(s->getGameState(), STATE_RESET);
  ASSERT_EQ(s->getSeats().size(), 4u);
  const char* names[] = {"You", "Bot 2", "Bot 3", "Bot 4"};
  for (int k = 0; k < 4; ++k) {
    const SeatInfoStruct& seat = *s->getSeats()[k];
    EXPECT_EQ(seat.index, k + 1);
    EXPECT_EQ(seat.player, std::to_string(k + 1));
    EXPECT_EQ(seat.name, names[k]);
    EXPECT_EQ(seat.money, "10000");
    EXPECT_EQ(seat.level, "1");
  }
  EXPECT_TRUE(s->isScheduled());
}

TEST_F(GeneratorTest, FirstTickDealsRoundOne) {
  fixture_.controller().playOffline();
  tick();
  EXPECT_EQ(codesAt(1), (std::vector<int>{ANIM_DEALER, ANIM_DEAL_HAND}));
  Generator* s = server();
  ASSERT_NE(s->getDealerInfo(), nullptr);
  EXPECT_EQ(s->getDealerInfo()->dealer, "1");
  std::set<std::string> deck;
  for (const SeatRow& seat : s->getSeats()) {
    EXPECT_EQ(seat->cards.size(), 13u);
    deck.insert(seat->cards.begin(), seat->cards.end());
  }
  EXPECT_EQ(deck.size(), 52u);
  ASSERT_NE(s->getHandCards(), nullptr);
  EXPECT_EQ(s->getHandCards()->card_list, s->getSeats()[0]->cards);
  EXPECT_EQ(s->getHandCards()->round_no, 1);
  EXPECT_DOUBLE_EQ(s->getHandCards()->bid_end_timer - s->getHandCards()->bid_start_timer, 18);
  EXPECT_EQ(s->getGameState(), STATE_WAITING_FOR_BID);
  EXPECT_EQ(s->getNextState(), GENERATOR_BID_MISSED);
}

TEST_F(GeneratorTest, PassiveTimelineOfTheFirstTrick) {
  fixture_.controller().playOffline();
  tick(43);
  // The deal, 20 s for the bids, the turns of seats 2, 3 and 4 each followed
  // by its card a tick later, the player's turn, its 10 s deadline, the card
  // played for the player, then the trick.
  const std::vector<std::pair<int, int>> expected = {
      {1, ANIM_DEALER},     {1, ANIM_DEAL_HAND},   {22, ANIM_BIDS},       {23, ANIM_OTHER_TURN},
      {24, ANIM_CARD_PLAYED}, {25, ANIM_OTHER_TURN}, {26, ANIM_CARD_PLAYED}, {27, ANIM_OTHER_TURN},
      {28, ANIM_CARD_PLAYED}, {29, ANIM_MY_TURN},    {41, ANIM_CARD_PLAYED}, {42, ANIM_TRICK_WINNER},
  };
  std::vector<std::pair<int, int>> actual;
  for (const Played& p : played_) actual.push_back({p.tick, p.code});
  ASSERT_GE(actual.size(), expected.size());
  EXPECT_EQ((std::vector<std::pair<int, int>>(actual.begin(), actual.begin() + 12)), expected);
  EXPECT_EQ(played_[3].seat, 2);
  EXPECT_EQ(played_[5].seat, 3);
  EXPECT_EQ(played_[7].seat, 4);
  EXPECT_EQ(played_[9].seat, 1);
  EXPECT_EQ(lastBids_.at(0), 2);  // the player's default bid
  // The trick's winner leads the next one, announced at the next tick.
  ASSERT_EQ(codesAt(43), std::vector<int>{played_.back().code});
  EXPECT_EQ(played_.back().seat, server()->getWinnerIndex());
}

TEST_F(GeneratorTest, PassiveTimelineOfTheRounds) {
  AppController& c = fixture_.controller();
  c.playOffline();
  int dropped = 0;
  while (c.getCurrentGame() && tick_ < 2000) {
    tick();
    if (!c.getCurrentGame()) dropped = tick_;
  }
  std::vector<int> boards, deals;
  for (const Played& p : played_) {
    if (p.code == ANIM_SCOREBOARD) boards.push_back(p.tick);
    if (p.code == ANIM_DEAL_HAND) deals.push_back(p.tick);
  }
  ASSERT_EQ(boards.size(), 2u);
  ASSERT_EQ(deals.size(), 2u);
  // 10 s of scoreboard between the rounds; the last one is followed by the
  // end of the server at the next tick.
  EXPECT_EQ(deals[1], boards[0] + 11);
  EXPECT_EQ(dropped, boards[1] + 1);
  // Each round: the deal, 21 ticks to the bids, then 13 tricks of three
  // computer cards (turn and card), the player's turn with its 10 s deadline
  // (turn, the tick that starts the wait, 11 ticks to the card) and the
  // trick, and the result.
  const int perTrick = 3 * 2 + (1 + 1 + 11) + 1;
  EXPECT_EQ(boards[0] - deals[0], 21 + 13 * perTrick + 1);
}

TEST_F(GeneratorTest, MissedTurnIsPlayedForThePlayer) {
  fixture_.controller().playOffline();
  tick(29);
  ASSERT_EQ(codesAt(29), std::vector<int>{ANIM_MY_TURN});
  EXPECT_EQ(lastTurn_.playerid, "1");
  EXPECT_DOUBLE_EQ(lastTurn_.end_timeout - lastTurn_.start_timeout, 10);
  EXPECT_EQ(lastTurn_.card_list, server()->getValidCards());
  const std::vector<std::string> before = server()->getSeats()[0]->cards;
  tick(12);
  EXPECT_EQ(lastCard_.player, "1");
  EXPECT_EQ(lastCard_.index, 1);
  EXPECT_EQ(lastCard_.auto_turn, "true");
  EXPECT_EQ(server()->getSeats()[0]->cards.size(), before.size() - 1);
  EXPECT_EQ(server()->getHandCards()->card_list, server()->getSeats()[0]->cards);
  EXPECT_EQ(server()->getMapOfPlayerAndCard().at(1), lastCard_.card);
}

TEST_F(GeneratorTest, BidBeforeTheDeadlineIsAnnouncedAtOnce) {
  AppController& c = fixture_.controller();
  c.playOffline();
  tick(3);
  c.SendBid(5);
  EXPECT_EQ(played_.back().code, ANIM_BIDS);
  ASSERT_FALSE(lastBids_.empty());
  EXPECT_EQ(lastBids_[0], 5);
  EXPECT_EQ(server()->getSeats()[0]->bid, 5);
  EXPECT_EQ(server()->getPendingRequest(), 0);
  tick();
  EXPECT_EQ(codesAt(4), std::vector<int>{ANIM_OTHER_TURN});
}

TEST_F(GeneratorTest, ActionsAreTakenOnlyWhenAwaited) {
  AppController& c = fixture_.controller();
  c.playOffline();
  TarsuViewController* view = c.getViewController();
  const int shown = view->getTableShownCount();

  // Before the deal: neither a bid nor a card is taken; the table is
  // redrawn on the next frame and nothing stays pending.
  c.SendBid(4);
  c.ThrowCard("1");
  EXPECT_EQ(server()->getPendingRequest(), 0);
  EXPECT_EQ(server()->getNextState(), GENERATOR_START_GAME);
  tick();
  EXPECT_EQ(view->getTableShownCount(), shown + 2);

  // While the bids are awaited a card is refused, and a trump choice is
  // dropped without holding the model back.
  c.ThrowCard(server()->getSeats()[0]->cards.front());
  c.SendTrump("2");
  EXPECT_EQ(server()->getPendingRequest(), 0);
  EXPECT_EQ(server()->getSeats()[0]->cards.size(), 13u);
  EXPECT_EQ(server()->getNextState(), GENERATOR_BID_MISSED);

  // On the player's turn a card the player does not hold is refused; one it
  // holds is taken.
  tick(28);
  ASSERT_EQ(played_.back().code, ANIM_MY_TURN);
  std::string foreign;
  for (const SeatRow& seat : server()->getSeats()) {
    if (seat->index != 1) foreign = seat->cards.front();
  }
  c.ThrowCard(foreign);
  EXPECT_EQ(server()->getPendingRequest(), 0);
  EXPECT_EQ(server()->getMapOfPlayerAndCard().count(1), 0u);
  const std::string mine = lastTurn_.card_list.front();
  c.ThrowCard(mine);
  EXPECT_EQ(server()->getMapOfPlayerAndCard().at(1), mine);
  EXPECT_EQ(server()->getNextState(), GENERATOR_WINNER_CARD);
  // A second card in the same turn is refused.
  c.ThrowCard(server()->getSeats()[0]->cards.front());
  EXPECT_EQ(server()->getSeats()[0]->cards.size(), 12u);
  EXPECT_EQ(server()->getPendingRequest(), 0);
}

TEST_F(GeneratorTest, OnlyALegalCardIsTaken) {
  // Hearts led: the player holds a heart, so the spade in hand is refused.
  auto table = SavedTable("GENERATOR_THROW_CARD", {{"H3", "S2", "C4"}, {"D2"}, {"D3"}, {"D4"}},
                          {{2, "H5"}}, "H5");
  Generator s(table.get());
  ASSERT_EQ(s.getValidCards(), offline_test::Cards({"H3"}));
  s.ThrowCard(C("S2"));
  EXPECT_EQ(s.getPendingRequest(), 0);
  EXPECT_EQ(s.getMapOfPlayerAndCard().count(1), 0u);
  EXPECT_EQ(s.getSeats()[0]->cards.size(), 3u);
  EXPECT_EQ(s.getNextState(), GENERATOR_THROW_CARD);
  // The server stands alone here: its records reach no model, so only its
  // own bookkeeping shows that the card was taken.
  s.ThrowCard(C("H3"));
  EXPECT_EQ(s.getSeats()[0]->cards, offline_test::Cards({"S2", "C4"}));
  EXPECT_NE(s.getNextState(), GENERATOR_THROW_CARD);
}

TEST_F(GeneratorTest, ABidOutOfRangeIsRefused) {
  const std::vector<std::pair<int, bool>> cases = {
      {-1, false}, {14, false}, {1000, false}, {0, true}, {13, true}};
  for (const auto& [bid, taken] : cases) {
    SCOPED_TRACE(bid);
    auto table = SavedTable("GENERATOR_BID_MISSED", {});
    table->seats[0]->bid = 2;
    Generator s(table.get());
    s.SendBid(bid);
    // A refusal frees the request at once (a taken bid's answer goes to the
    // controller, which holds no model here).
    if (!taken) {
      EXPECT_EQ(s.getPendingRequest(), 0);
    }
    EXPECT_EQ(s.getSeats()[0]->bid, taken ? bid : 2);
    EXPECT_EQ(s.getNextState(), taken ? GENEREATOR_PLAYER_TURN : GENERATOR_BID_MISSED);
  }
}

TEST_F(GeneratorTest, ATableWithoutFourSeatsEndsWithALoggedError) {
  auto table = SavedTable("GENERATOR_BID_MISSED", {});
  table->seats.pop_back();
  fenn::android::PlatformLog::clear();
  Generator s(table.get());
  ASSERT_TRUE(s.isScheduled());
  s.generatorScheduler(1);
  EXPECT_FALSE(s.isScheduled());
  bool logged = false;
  for (const auto& entry : fenn::android::PlatformLog::entries()) {
    if (entry.text.find("the offline table has 3 seats") != std::string::npos) logged = true;
  }
  EXPECT_TRUE(logged);
}

TEST_F(GeneratorTest, ThePlayersActionsGoToTheEngineLog) {
  auto table = SavedTable("GENERATOR_BID_MISSED", {});
  Generator s(table.get());
  vistrel::clearLogLines();
  s.SendBid(4);
  const std::vector<std::string> lines = vistrel::getLogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "outgoing event : 2"), lines.end());
}

struct TrickCase {
  const char* name;
  std::vector<std::string> floor;  // seats 1..4
  std::string lead;
  int winner;
};

TEST_F(GeneratorTest, TrickWinner) {
  const std::vector<TrickCase> cases = {
      {"a spade beats the Ace of the suit", {"H5", "HK", "S2", "HA"}, "H5", 3},
      {"the Ace of the suit", {"DQ", "DA", "CK", "DK"}, "DQ", 2},
      {"the Ace of spades beats higher spades", {"SK", "H2", "SA", "SQ"}, "H2", 3},
      {"the highest spade", {"S3", "S10", "H2", "S9"}, "S3", 2},
      {"a higher card of another suit does not count", {"C2", "HA", "C3", "DK"}, "C2", 3},
  };
  for (const TrickCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<int, std::string> floor;
    for (int k = 0; k < 4; ++k) floor[k + 1] = c.floor[k];
    auto table = SavedTable("GENERATOR_WINNER_CARD", {}, floor, c.lead);
    Generator s(table.get());
    s.generateNextData();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s.getSeats()[k]->hand_count, k + 1 == c.winner ? 1 : 0);
  }
}

TEST_F(GeneratorTest, EmptyTableHasNoTrickWinner) {
  auto table = SavedTable("GENERATOR_WINNER_CARD", {});
  Generator s(table.get());
  s.generateNextData();
  for (const SeatRow& seat : s.getSeats()) EXPECT_EQ(seat->hand_count, 0);
  EXPECT_EQ(s.getNextState(), GENERATOR_ROUND_RESULT);
}

TEST_F(GeneratorTest, RoundScores) {
  auto table = SavedTable("GENERATOR_ROUND_RESULT", {});
  const int bids[] = {3, 4, 2, 1};
  const int made[] = {5, 3, 2, 3};
  for (int k = 0; k < 4; ++k) {
    table->seats[k]->bid = bids[k];
    table->seats[k]->hand_count = made[k];
    table->seats[k]->total_score = 1;
  }
  Generator s(table.get());
  s.generateNextData();
  const ScoreBoardInfoStruct* board = s.getOfflineScoreBoard();
  ASSERT_EQ(board->rounds.count(1), 1u);
  const SeatRows& rows = board->rounds.at(1);
  const double points[] = {3.2, -4, 2, 1.2};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(rows[k]->score, points[k], 1e-12);
    EXPECT_NEAR(rows[k]->total_score, 1 + points[k], 1e-12);
  }
  EXPECT_EQ(board->crown, "1");
  EXPECT_EQ(board->current_round, 1);
  EXPECT_FALSE(board->show_winners);
  EXPECT_DOUBLE_EQ(board->scoreboard_end_timeout - board->scoreboard_start_timeout, 10);
  EXPECT_EQ(s.getRound(), 2);
  EXPECT_EQ(s.getHandCards()->round_no, 2);
  EXPECT_EQ(s.getNextState(), GENERATOR_START_GAME);
  EXPECT_NEAR(s.getNextItemProcessTime() - MainApp::GetUTCTimeIntervalSince1970(), 10, 0.01);
}

struct WinnerCase {
  const char* name;
  double totals[4];
  bool playerWins;
};

TEST_F(GeneratorTest, GameOverNamesThePlayerOnlyWhenBest) {
  const std::vector<WinnerCase> cases = {
      {"best", {5, 1, 2, 3}, true},
      {"a tie counts", {5, 5, 2, 3}, true},
      {"behind", {1, 5, 2, 3}, false},
  };
  for (const WinnerCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto table = SavedTable("GENERATOR_ROUND_RESULT", {});
    table->hand.round_no = 2;
    table->hand.card_list.clear();
    table->scoreboardinfo.current_round = 1;
    table->scoreboardinfo.rounds[1] = {};
    for (int k = 0; k < 4; ++k) {
      table->seats[k]->bid = 1;
      table->seats[k]->hand_count = 1;
      table->seats[k]->total_score = c.totals[k] - 1;
    }
    Generator s(table.get());
    s.generateNextData();
    const ScoreBoardInfoStruct* board = s.getOfflineScoreBoard();
    EXPECT_TRUE(board->show_winners);
    EXPECT_EQ(board->game_winners, c.playerWins ? std::vector<std::string>{"1"}
                                                : std::vector<std::string>{});
    EXPECT_EQ(s.getNextState(), GENERATOR_RESTART);
  }
}

TEST_F(GeneratorTest, TotalsReachedByDifferentScoresTie) {
  // The player: -2 then 2.3; seat 2: -1 then 1.3. Both end on 0.3, and the
  // player, first of the two, holds the crown and wins.
  auto table = SavedTable("GENERATOR_ROUND_RESULT", {});
  table->hand.round_no = 2;
  table->hand.card_list.clear();
  table->scoreboardinfo.current_round = 1;
  table->scoreboardinfo.rounds[1] = {};
  const double before[] = {-2, -1, -3, -3};
  const int bids[] = {2, 1, 5, 5};
  const int made[] = {5, 4, 2, 2};
  for (int k = 0; k < 4; ++k) {
    table->seats[k]->total_score = before[k];
    table->seats[k]->bid = bids[k];
    table->seats[k]->hand_count = made[k];
  }
  Generator s(table.get());
  s.generateNextData();
  const ScoreBoardInfoStruct* board = s.getOfflineScoreBoard();
  EXPECT_EQ(s.getSeats()[0]->total_score, s.getSeats()[1]->total_score);
  EXPECT_EQ(board->crown, "1");
  EXPECT_EQ(board->game_winners, std::vector<std::string>{"1"});
}

TEST_F(GeneratorTest, TheLastStepDropsTheTable) {
  AppController& c = fixture_.controller();
  c.playOffline();
  Generator* s = server();
  int ticks = 0;
  bool saved = false;
  while (c.getCurrentGame() && ticks < 2000) {
    tick();
    ++ticks;
    if (!saved && c.getCurrentGame() && server()->getNextState() == GENERATOR_RESTART) {
      // The final scoreboard is out; a trip to the background saves the
      // table, which the last step removes.
      saved = true;
      c.applicationDidEnterBackground();
      EXPECT_TRUE(std::filesystem::exists(JsonReadAndWrite::getFilePath()));
      c.applicationWillEnterForeground();
    }
  }
  EXPECT_TRUE(saved);
  ASSERT_EQ(c.getCurrentGame(), nullptr);
  EXPECT_FALSE(c.isPlayingOffline());
  EXPECT_FALSE(std::filesystem::exists(JsonReadAndWrite::getFilePath()));
  EXPECT_FALSE(vistrel::Director::getInstance()->getScheduler()->isScheduled(
      &Generator::generatorScheduler, s));
  // The final scoreboard stays on screen.
  ASSERT_NE(c.getViewController(), nullptr);
  EXPECT_EQ(c.getViewController()->getTarsuGame()->getGameState(), STATE_RESULT);
  tick(3);
}

TEST_F(GeneratorTest, DroppingTheServerLeavesNoSchedule) {
  AppController& c = fixture_.controller();
  vistrel::Scheduler* scheduler = vistrel::Director::getInstance()->getScheduler();
  c.playOffline();
  Generator* first = server();
  tick(30);
  c.StartFreshGame();
  Generator* second = server();
  const int restarted = tick_;
  // The new server may reuse the old one's memory, so the old schedule is
  // also checked by what runs: over the new game's first 20 s only its deal
  // comes, while the old server, had it gone on, would have played the
  // player's missed card and more.
  if (second != first) {
    EXPECT_FALSE(scheduler->isScheduled(&Generator::generatorScheduler, first));
  }
  EXPECT_TRUE(scheduler->isScheduled(&Generator::generatorScheduler, second));
  tick(20);
  std::vector<int> after;
  for (const Played& p : played_) {
    if (p.tick > restarted) after.push_back(p.code);
  }
  EXPECT_EQ(after, (std::vector<int>{ANIM_DEALER, ANIM_DEAL_HAND}));
  EXPECT_EQ(second->getStepCount(), 1);
  c.LeaveTableButtonClicked();
  EXPECT_FALSE(scheduler->isScheduled(&Generator::generatorScheduler, second));
  EXPECT_EQ(c.getCurrentGame(), nullptr);
  EXPECT_EQ(c.getViewController(), nullptr);
  EXPECT_FALSE(c.isPlayingOffline());
  tick(30);

  // Deleted through the model's base: the same.
  auto* third = Generator::createGenerator();
  TarsuGame* model = third;
  delete model;
  EXPECT_FALSE(scheduler->isScheduled(&Generator::generatorScheduler, third));
  tick(3);
}

TEST_F(GeneratorTest, StepTexts) {
  const std::vector<std::pair<std::string, GeneratorState>> cases = {
      {"GENERATOR_START_GAME", GENERATOR_START_GAME},
      {"GENERATOR_BID_MISSED", GENERATOR_BID_MISSED},
      {"GENEREATOR_PLAYER_TURN", GENEREATOR_PLAYER_TURN},
      {"GENERATOR_THROW_CARD", GENERATOR_THROW_CARD},
      {"GENERATE_BOT_CARD", GENERATE_BOT_CARD},
      {"GENERATOR_TURN_MISSED", GENERATOR_TURN_MISSED},
      {"GENERATOR_CARD_THROWN_SUCCESS", GENERATOR_CARD_THROWN_SUCCESS},
      {"GENERATOR_WINNER_CARD", GENERATOR_WINNER_CARD},
      {"GENERATOR_ROUND_RESULT", GENERATOR_ROUND_RESULT},
      {"GENERATOR_RESTART", GENERATOR_START_GAME},
      {"generator_bid_missed", GENERATOR_START_GAME},
      {"GENERATOR_BID_MISSED ", GENERATOR_START_GAME},
      {"", GENERATOR_START_GAME},
  };
  for (const auto& [text, state] : cases) {
    EXPECT_EQ(Generator::getGeneratorState(text), state) << text;
  }
}

}  // namespace
