// What the desktop benchmarks share: a virtual X server when there is no
// display, and the app's window set up as the desktop program sets it up.
#ifndef BENCH_DESKTOP_BENCH_SUPPORT_H_
#define BENCH_DESKTOP_BENCH_SUPPORT_H_

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/desktop/testing/virtual_display.h"

namespace desktop_bench {

// Starts a virtual X server into |display| unless DISPLAY names one. False,
// with |state| skipped, when none can be started.
inline bool EnsureDisplay(benchmark::State& state, std::unique_ptr<vistrel::testing::VirtualDisplay>& display) {
  const char* existing = std::getenv("DISPLAY");
  if (existing != nullptr && *existing != '\0') return true;
  display = std::make_unique<vistrel::testing::VirtualDisplay>();
  if (display->ok()) return true;
  state.SkipWithError(display->error().c_str());
  return false;
}

}  // namespace desktop_bench

#ifdef FENN_ASSET_DIR
#include "platform/engine/desktop/desktop_window.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/label.h"

namespace desktop_bench {

// The program's 960 x 640 window titled |title|, with the asset pack and
// text laid out by the fonts' own metrics. Null, with |state| skipped, when
// it cannot be opened. The engine must be set up first.
inline std::unique_ptr<vistrel::DesktopWindow> OpenAppWindow(benchmark::State& state, const char* title) {
  vistrel::FileUtils::getInstance()->setDefaultResourceRootPath(FENN_ASSET_DIR);
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FREETYPE);
  std::string error;
  std::unique_ptr<vistrel::DesktopWindow> window = vistrel::DesktopWindow::open(vistrel::Size(960, 640), title, &error);
  if (!window) state.SkipWithError(error.c_str());
  return window;
}

}  // namespace desktop_bench
#endif  // FENN_ASSET_DIR

#endif  // BENCH_DESKTOP_BENCH_SUPPORT_H_
