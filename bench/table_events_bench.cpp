// Cost of applying table events to the table model, per event, as a game
// grows: whole rounds of pushes (deal, bids, 13 tricks, scoreboard) applied
// after a number of rounds already played, and pushes held behind a pending
// request then released by its answer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/TarsuGame.h"
#include "Classes/tests/fakes/FakeAppController.h"

namespace {

using namespace Tarsu_Jabber;

constexpr int kSeats = 4;
constexpr int kTricks = 13;
constexpr int kRoundsPerGame = 5;

template <typename T>
std::unique_ptr<IncomingNetworkEvent> Event(IncomingNetworkEventForGame code, T* item) {
  auto event = std::make_unique<IncomingNetworkEvent>();
  event->setEvent(code);
  event->setItem(item);
  return event;
}

std::unique_ptr<IncomingNetworkEvent> Event(IncomingNetworkEventForGame code) {
  auto event = std::make_unique<IncomingNetworkEvent>();
  event->setEvent(code);
  return event;
}

SeatRow Row(int index) {
  auto row = std::make_shared<SeatInfoStruct>();
  row->index = index;
  row->player = "p" + std::to_string(index);
  row->name = "Player " + std::to_string(index);
  return row;
}

std::unique_ptr<TarsuGame> NewTable() {
  fakes::appController().reset();
  fakes::appController().mySeatIndex = 1;
  fakes::appController().keepAnimations = false;  // the screen deletes them as shown
  TableInfoStruct snapshot;
  snapshot.from = "t@tables";
  snapshot.tablestate = "waiting_for_players";
  snapshot.max_rounds = kRoundsPerGame;
  for (int i = 1; i <= kSeats; ++i) snapshot.seats.push_back(Row(i));
  return std::make_unique<TarsuGame>(&snapshot);
}

// The pushes of one round, in the order the server sends them.
std::vector<std::unique_ptr<IncomingNetworkEvent>> RoundEvents(int round) {
  std::vector<std::unique_ptr<IncomingNetworkEvent>> events;
  events.push_back(Event(EVT_ROUND_START, new RoundStartStruct()));
  auto* hand = new TarsuHandCardsReceivedStruct();
  hand->round_no = round;
  for (int t = 0; t < kTricks; ++t) hand->card_list.push_back(std::to_string(t * kSeats + 1));
  events.push_back(Event(EVT_HAND_CARDS, hand));
  auto* bids = new BetValueStruct();
  for (int i = 1; i <= kSeats; ++i) bids->seats.push_back(Row(i));
  events.push_back(Event(EVT_BIDS, bids));
  for (int t = 0; t < kTricks; ++t) {
    for (int seat = 1; seat <= kSeats; ++seat) {
      auto* turn = new TurnReceivedStruct();
      turn->playerindex = seat;
      turn->playerid = "p" + std::to_string(seat);
      turn->card_list = {"1", "2", "3"};
      events.push_back(Event(seat == 1 ? EVT_MY_TURN : EVT_OTHER_TURN, turn));
      auto* card = new TableCardReceivedStruct();
      card->index = seat;
      card->player = turn->playerid;
      card->card = std::to_string(t * kSeats + seat);
      events.push_back(Event(EVT_CARD_ON_TABLE, card));
    }
    auto* winner = new TableCardReceivedStruct();
    winner->index = t % kSeats + 1;
    winner->player = "p" + std::to_string(winner->index);
    winner->hand_count = std::to_string(t / kSeats + 1);
    events.push_back(Event(EVT_TRICK_WINNER, winner));
  }
  // The scoreboard lists every round of the current game so far.
  auto* board = new ScoreBoardInfoStruct();
  const int inGame = (round - 1) % kRoundsPerGame + 1;
  for (int r = 1; r <= inGame; ++r) {
    for (int i = 1; i <= kSeats; ++i) board->rounds[r].push_back(Row(i));
  }
  board->current_round = inGame;
  events.push_back(Event(EVT_SCOREBOARD, board));
  return events;
}

void Apply(TarsuGame& game, std::vector<std::unique_ptr<IncomingNetworkEvent>>& events) {
  for (auto& event : events) game.addOnIncomingNetworkEvent(event.release());
}

// Events per second over whole rounds, after |range(0)| rounds were played.
void BM_ApplyRounds(benchmark::State& state) {
  std::unique_ptr<TarsuGame> game = NewTable();
  int round = 1;
  for (int i = 0; i < state.range(0); ++i, ++round) {
    auto events = RoundEvents(round);
    Apply(*game, events);
  }
  int64_t applied = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto events = RoundEvents(round++);
    state.ResumeTiming();
    applied += static_cast<int64_t>(events.size());
    Apply(*game, events);
  }
  state.SetItemsProcessed(applied);
  benchmark::DoNotOptimize(game->getGameState());
}
BENCHMARK(BM_ApplyRounds)->Arg(0)->Arg(64)->Arg(1024);

// |range(0)| pushes held behind a pending bid, then released by its answer.
void BM_ReleaseHeldEvents(benchmark::State& state) {
  std::unique_ptr<TarsuGame> game = NewTable();
  const int held = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    game->addOnIncomingNetworkEvent(
        Event(EVT_HAND_CARDS, new TarsuHandCardsReceivedStruct()).release());
    game->SendBid(2);
    std::vector<std::unique_ptr<IncomingNetworkEvent>> events;
    for (int i = 0; i < held; ++i) {
      auto* seat = new SeatInfoStruct();
      seat->index = i % kSeats + 1;
      seat->event = "kill";
      events.push_back(Event(EVT_SEAT_UPDATE, seat));
    }
    state.ResumeTiming();
    Apply(*game, events);
    game->insertOnIncomingNetworkEvent(Event(EVT_BID_OK).release());
  }
  state.SetItemsProcessed(state.iterations() * (held + 1));
}
BENCHMARK(BM_ReleaseHeldEvents)->Arg(16)->Arg(256)->Arg(4096);

}  // namespace
