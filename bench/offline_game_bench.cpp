// Whole offline games through the controller, the table model and the
// offline table server, on the virtual clock: games per second.
#include <benchmark/benchmark.h>

#include "Classes/AppController.h"
#include "Classes/testing/OfflineGameRecorder.h"
#include "platform/engine/director.h"
#include "platform/engine/testing/engine_test_support.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

void PlayGames(benchmark::State& state, offline_testing::Policy policy) {
  vistrel::testing::ScopedEngine engine;
  // The table screen's pictures, where the program finds them.
  fenn_snapshot::useAssetPack("");
  int64_t games = 0;
  int64_t ticks = 0;
  for (auto _ : state) {
    // A new seed each game: a new deal.
    engine.clock().SetWallClockMicros(1767225600LL * 1000000 + games * 1000003);
    AppController controller;
    offline_testing::OfflineGameRecorder recorder(controller, policy);
    controller.playOffline();
    while (controller.getCurrentGame()) {
      engine.clock().AdvanceTimeSeconds(1);
      vistrel::Director::getInstance()->mainLoop();
      recorder.act();
      ++ticks;
    }
    benchmark::DoNotOptimize(recorder.events().size());
    ++games;
  }
  state.SetItemsProcessed(games);
  state.counters["games/s"] =
      benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["ticks/game"] = static_cast<double>(ticks) / static_cast<double>(games);
}

void BM_OfflineGamePassive(benchmark::State& state) {
  PlayGames(state, offline_testing::Policy::kPassive);
}
BENCHMARK(BM_OfflineGamePassive);

void BM_OfflineGameFirstLegal(benchmark::State& state) {
  PlayGames(state, offline_testing::Policy::kFirstLegal);
}
BENCHMARK(BM_OfflineGameFirstLegal);

}  // namespace
