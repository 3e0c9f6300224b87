// The controller's text fitting of names far too wide for their room, per
// doubling of the name's length. The labels laid out are no longer than the
// room allows; what still grows with the length is the one pass that checks
// the text is well-formed UTF-8: a fraction of a nanosecond a character of
// ASCII, a few nanoseconds a character otherwise. That pass stays, as a bad
// byte anywhere leaves the whole text as it is.
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/AppController.h"
#include "platform/engine/label.h"
#include "platform/engine/testing/engine_test_support.h"

namespace {

void TrimToFit(benchmark::State& state, const std::string& character) {
  vistrel::testing::ScopedEngine engine;
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FIXED);
  AppController controller;
  std::string name;
  for (int64_t i = 0; i < state.range(0); ++i) name += character;
  for (auto _ : state) {
    benchmark::DoNotOptimize(controller.getTrimmedStringToFitIn(name, 160, "Arial", 12));
  }
  state.SetComplexityN(state.range(0));
}

void BM_TrimToFit(benchmark::State& state) { TrimToFit(state, "W"); }
BENCHMARK(BM_TrimToFit)->RangeMultiplier(2)->Range(64, 8192)->Complexity();

void BM_TrimToFitAccents(benchmark::State& state) { TrimToFit(state, "\xC3\x89"); }
BENCHMARK(BM_TrimToFitAccents)->RangeMultiplier(2)->Range(64, 8192)->Complexity();

}  // namespace
