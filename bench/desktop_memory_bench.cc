// The desktop window's resident memory over many offline games in one run:
// the app in a 960 x 640 window under a virtual X server (unless DISPLAY is
// set), the player's seat played by taps, each game's frames presented. The
// virtual clock moves a quarter second a frame, so a game takes few frames;
// what the screens load and release is the same. Reports the resident set
// after every fifth game (goal: under 80 MB, no growth between them), and
// the heap in use beside it: a rise in both is something kept, a rise in
// the resident set alone is the allocator holding freed pages.
#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>

#include "Classes/AppController.h"
#include "Classes/testing/OfflineGameRecorder.h"
#include "bench/desktop_bench_support.h"
#include "platform/engine/desktop/desktop_window.h"
#include "platform/engine/director.h"
#include "platform/engine/testing/engine_test_support.h"

namespace {

constexpr int64_t kFrameNanos = 250000000;

// The resident set in MB, from /proc: now (VmRSS) or at its peak (VmHWM).
double ResidentMegabytes(const std::string& field = "VmRSS:") {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024;
  }
  return 0;
}

// The heap's bytes in use in MB.
double HeapMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1024 * 1024); }

void BM_DesktopResidentOverOfflineGames(benchmark::State& state) {
  std::unique_ptr<vistrel::testing::VirtualDisplay> display;
  if (!desktop_bench::EnsureDisplay(state, display)) return;
  vistrel::testing::ScopedEngine engine(vistrel::Size(960, 640));
  std::unique_ptr<vistrel::DesktopWindow> window = desktop_bench::OpenAppWindow(state, "desktop-memory-bench");
  if (!window) return;
  std::map<int, double> after;  // game to resident MB
  std::map<int, double> heap;   // game to heap MB in use
  size_t textures5 = 0, textures20 = 0;
  {
    AppController controller;
    controller.launch();
    vistrel::Director* director = vistrel::Director::getInstance();
    auto frame = [&] {
      window->pumpEvents(nullptr);
      engine.clock().AdvanceTimeNanos(kFrameNanos);
      director->mainLoop();
      window->present();
    };
    for (int i = 0; i < 8; ++i) frame();
    for (auto _ : state) {
      for (int game = 1; game <= 20; ++game) {
        offline_testing::OfflineGameRecorder recorder(controller, offline_testing::Policy::kFirstLegal);
        recorder.setTouch(offline_testing::TouchMode::kTap);
        controller.playOffline();
        for (int frames = 0; controller.getCurrentGame() != nullptr && frames < 20000; ++frames) {
          frame();
          recorder.act();
        }
        // Back on the login scene before the next game.
        for (int i = 0; i < 8; ++i) frame();
        if (game % 5 == 0) {
          after[game] = ResidentMegabytes();
          heap[game] = HeapMegabytes();
        }
        if (game == 5) textures5 = director->getTextureCache()->getTextureCount();
        if (game == 20) textures20 = director->getTextureCache()->getTextureCount();
      }
    }
  }
  for (const auto& [game, mb] : after) state.counters["rss_mb_game" + std::to_string(game)] = mb;
  state.counters["growth_mb"] = after[20] - after[5];
  // The largest resident set of the run, mid-game included.
  state.counters["rss_peak_mb"] = ResidentMegabytes("VmHWM:");
  state.counters["heap_mb_game5"] = heap[5];
  state.counters["heap_growth_mb"] = heap[20] - heap[5];
  // The textures cached on the login scene after games 5 and 20.
  state.counters["textures_game5"] = static_cast<double>(textures5);
  state.counters["textures_game20"] = static_cast<double>(textures20);
}
BENCHMARK(BM_DesktopResidentOverOfflineGames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
