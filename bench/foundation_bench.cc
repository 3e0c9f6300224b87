// Costs of the logger's masked-out and written lines, and of MD5 on short keys.
#include <string>

#include <benchmark/benchmark.h>

#include "platform/android/log/PlatformLog.h"
#include "shared/foundation/log.h"
#include "shared/foundation/md5.h"

namespace {

// A trace line under the initial mask returns before any formatting.
void BM_MaskedOutLine(benchmark::State& state) {
  ravlen::Log* log = ravlen::Log::getInstance();
  log->setLogMask(ravlen::Log::LOG_LEVEL_ERROR);
  for (auto _ : state) {
    log->writeLog(ravlen::Log::LOG_LEVEL_TRACE, "Bench", "player %s bid %d", "north", 4);
  }
}
BENCHMARK(BM_MaskedOutLine);

// A console-level line: formatted and sent to the platform log, never to a file.
void BM_WrittenConsoleLine(benchmark::State& state) {
  fenn::android::PlatformLog::setEcho(false);
  ravlen::Log* log = ravlen::Log::getInstance();
  log->setLogMask(ravlen::Log::LOG_LEVEL_CONSOLE);
  for (auto _ : state) {
    log->writeLog(ravlen::Log::LOG_LEVEL_CONSOLE, "Bench", "player %s bid %d", "north", 4);
  }
  fenn::android::PlatformLog::clear();
  log->setLogMask(ravlen::Log::LOG_LEVEL_ERROR);
}
BENCHMARK(BM_WrittenConsoleLine);

// Cache file names are the MD5 of a URL.
void BM_Md5OfUrl(benchmark::State& state) {
  const std::string url = "https://cdn.example.com/avatars/1234567890/picture.png?size=large";
  for (auto _ : state) benchmark::DoNotOptimize(ravlen::md5(url));
}
BENCHMARK(BM_Md5OfUrl);

}  // namespace
