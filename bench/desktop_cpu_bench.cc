// The desktop program's cost at rest: the program runs under a virtual X
// server on the real clock, and each case reports the processor time it
// used per second of wall time (as a share of one core) over a stretch in
// which the screen waits for the player: the login scene, and the offline
// table waiting for the player's bid while its countdown runs (goals:
// under 2 % and under 15 % of a core).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/desktop_bench_support.h"

extern char** environ;

namespace {

// User and system time of |pid| in seconds, from /proc; negative when gone.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  // The fields after the command's closing parenthesis: utime and stime are
  // the 12th and 13th of them.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 13 && rest >> field; ++i) {
    if (i >= 12) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Runs the program with |args|, measures from |from| to |to| seconds after
// its start, then ends it.
void MeasureProgram(benchmark::State& state, const std::vector<std::string>& extra, double from, double to) {
  std::unique_ptr<vistrel::testing::VirtualDisplay> display;
  if (!desktop_bench::EnsureDisplay(state, display)) return;
  for (auto _ : state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("fenn_desktop_cpu_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<std::string> args = {FENN_DESKTOP_PROGRAM, "--writable", dir.string(), "--exit-after",
                                     std::to_string(to + 5)};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      state.SkipWithError("cannot start the desktop program");
      return;
    }
    auto at = [start](double seconds) {
      return start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(seconds));
    };
    std::this_thread::sleep_until(at(from));
    const double cpu0 = CpuSeconds(pid);
    const auto wall0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(at(to));
    const double cpu1 = CpuSeconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::filesystem::remove_all(dir);
    if (cpu0 < 0 || cpu1 < 0) {
      state.SkipWithError("the desktop program ended early");
      return;
    }
    state.SetIterationTime(wall);
    state.counters["cpu_percent"] = 100 * (cpu1 - cpu0) / wall;
  }
}

// The login scene, from 5 s after the start (the splash has passed).
void BM_DesktopLoginAtRest(benchmark::State& state) { MeasureProgram(state, {}, 5, 15); }
BENCHMARK(BM_DesktopLoginAtRest)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// A fresh offline game: the deal is over and the bid picker counts down.
void BM_DesktopOfflineBidWait(benchmark::State& state) { MeasureProgram(state, {"--offline"}, 6, 12); }
BENCHMARK(BM_DesktopOfflineBidWait)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
