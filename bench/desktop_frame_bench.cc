// The offline table screen from the deal on, one 1/60 s frame an iteration:
// the director's frame, the software renderer's picture and its presentation
// in a 960 x 640 window. Runs under its own virtual X server unless DISPLAY
// is set. Reports the frame time at p50 and p99 (goal: p99 under 16.7 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "platform/engine/desktop/desktop_window.h"
#include "platform/engine/desktop/testing/virtual_display.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/testing/engine_test_support.h"

namespace {

constexpr int64_t kFrameNanos = 1000000000 / 60;

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
  return values[index];
}

void BM_DesktopOfflineTableFrame(benchmark::State& state) {
  std::unique_ptr<vistrel::testing::VirtualDisplay> display;
  const char* existing = std::getenv("DISPLAY");
  if (existing == nullptr || *existing == '\0') {
    display = std::make_unique<vistrel::testing::VirtualDisplay>();
    if (!display->ok()) {
      state.SkipWithError(display->error().c_str());
      return;
    }
  }
  vistrel::testing::ScopedEngine engine(vistrel::Size(960, 640));
  vistrel::FileUtils::getInstance()->setDefaultResourceRootPath(FENN_ASSET_DIR);
  std::string error;
  std::unique_ptr<vistrel::DesktopWindow> window =
      vistrel::DesktopWindow::open(vistrel::Size(960, 640), "desktop-frame-bench", &error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<double> millis;
  {
    AppController controller;
    controller.launch();
    controller.playOffline();
    vistrel::Director* director = vistrel::Director::getInstance();
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      window->pumpEvents(nullptr);
      engine.clock().AdvanceTimeNanos(kFrameNanos);
      director->mainLoop();
      window->present();
      millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      // A game that ended starts again: the frames stay those of a table.
      if (controller.getCurrentGame() == nullptr) controller.playOffline();
    }
  }
  state.counters["p50_ms"] = percentile(millis, 0.50);
  state.counters["p99_ms"] = percentile(millis, 0.99);
}
BENCHMARK(BM_DesktopOfflineTableFrame)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace
