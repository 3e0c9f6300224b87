// The offline table screen from the deal on, one 1/60 s frame an iteration:
// the director's frame, the software renderer's picture and its presentation
// in a 960 x 640 window. The player bids and plays by touches between frames,
// so the frames cover the deal, the bids and tricks. Runs under its own
// virtual X server unless DISPLAY is set. Reports the frame time at p50 and
// p99 (goal: p99 under 8 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/GamePlayLayer.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "Classes/testing/BidTouch.h"
#include "Classes/testing/TableTouches.h"
#include "bench/desktop_bench_support.h"
#include "platform/engine/desktop/desktop_window.h"
#include "platform/engine/director.h"
#include "platform/engine/testing/engine_test_support.h"

namespace {

constexpr int64_t kFrameNanos = 1000000000 / 60;

// The player's moves by touches: a bid of 3 once on each open picker, the
// first playable card in each turn.
class Player {
 public:
  explicit Player(AppController& controller) : controller_(controller) {}

  void move() {
    const TarsuViewController* view = controller_.getViewController();
    GamePlayLayer* layer = view ? view->getGamePlayLayer() : nullptr;
    if (!layer) return;
    if (!offline_testing::BidButtonPoint(layer, 3)) {
      bid_ = false;
    } else if (!bid_) {
      bid_ = offline_testing::BidByTouch(layer, 3);
      return;
    }
    const TarsuGame* game = view->getTarsuGame();
    if (!game || game->getGameState() != STATE_MY_TURN || view->getSelectedCard() != nullptr) return;
    const std::vector<int> playable = offline_testing::UndimmedHandCards(layer);
    const size_t before = layer->getHandCards().size();
    if (!playable.empty() &&
        offline_testing::PlayByTouch(offline_testing::HandCard(layer, playable.front()),
                                     offline_testing::TouchMode::kTap) &&
        layer->getHandCards().size() < before) {
      ++played_;
    }
  }
  int played() const { return played_; }

 private:
  AppController& controller_;
  bool bid_ = false;
  int played_ = 0;
};

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
  return values[index];
}

void BM_DesktopOfflineTableFrame(benchmark::State& state) {
  std::unique_ptr<vistrel::testing::VirtualDisplay> display;
  if (!desktop_bench::EnsureDisplay(state, display)) return;
  vistrel::testing::ScopedEngine engine(vistrel::Size(960, 640));
  std::unique_ptr<vistrel::DesktopWindow> window = desktop_bench::OpenAppWindow(state, "desktop-frame-bench");
  if (!window) return;
  std::vector<double> millis;
  int played = 0;
  {
    AppController controller;
    controller.launch();
    controller.playOffline();
    vistrel::Director* director = vistrel::Director::getInstance();
    Player player(controller);
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      window->pumpEvents(nullptr);
      engine.clock().AdvanceTimeNanos(kFrameNanos);
      director->mainLoop();
      window->present();
      millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      player.move();
      // A game that ended starts again: the frames stay those of a table.
      if (controller.getCurrentGame() == nullptr) controller.playOffline();
    }
    played = player.played();
  }
  state.counters["p50_ms"] = percentile(millis, 0.50);
  state.counters["p99_ms"] = percentile(millis, 0.99);
  // One card of the player's in each trick.
  state.counters["tricks"] = static_cast<double>(played);
}
BENCHMARK(BM_DesktopOfflineTableFrame)->Iterations(1800)->Unit(benchmark::kMillisecond);

}  // namespace
