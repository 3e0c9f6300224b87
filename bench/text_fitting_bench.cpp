// The controller's text fitting of names far too wide for their room, per
// doubling of the name's length. The labels laid out are no longer than the
// room allows; what still grows with the length is the text's UTF-8 check
// and decoding, a few nanoseconds a byte.
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/AppController.h"
#include "platform/engine/label.h"
#include "platform/engine/testing/engine_test_support.h"

namespace {

void BM_TrimToFit(benchmark::State& state) {
  vistrel::testing::ScopedEngine engine;
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FIXED);
  AppController controller;
  const std::string name(static_cast<size_t>(state.range(0)), 'W');
  for (auto _ : state) {
    benchmark::DoNotOptimize(controller.getTrimmedStringToFitIn(name, 160, "Arial", 12));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TrimToFit)->RangeMultiplier(2)->Range(64, 8192)->Complexity();

}  // namespace
