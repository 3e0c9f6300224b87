// The heap's peak while one large body travels through the web layer (engine transfer, answer,
// memory cache, waiting callbacks), against the body's size. The peer serves it from a child
// process, so that only the client's side is counted.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>

#include "platform/engine/director.h"
#include "platform/engine/http_client.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/services/o_http_client.h"
#include "shared/services/o_request.h"
#include "shared/services/o_response.h"
#include "shared/services/web_manager.h"
#include "tools/http_peer/http_peer.h"

namespace {

// Replaces the global new and delete so that each allocation made through them adds its size to a
// live total, which in turn raises a peak. The benchmark forks a peer, then in each round resets
// the peak, downloads one body and measures how far the peak rose above the round's starting
// level. Both totals are atomic because allocations can come from several threads at once.
std::atomic<int64_t> g_live{0};
std::atomic<int64_t> g_peak{0};

// fetch_add returns the old total, hence the added delta. A failed exchange reloads peak, so the
// loop ends once this value or a larger one is stored: 100 live plus 50 against a peak of 120
// stores 150.
void Note(int64_t delta) {
  const int64_t now = g_live.fetch_add(delta, std::memory_order_relaxed) + delta;
  int64_t peak = g_peak.load(std::memory_order_relaxed);
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void* Allocate(size_t n) {
  // malloc(0) may return null, which would be mistaken here for exhausted memory.
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  Note(static_cast<int64_t>(malloc_usable_size(p)));
  return p;
}

void Free(void* p) noexcept {
  if (p == nullptr) return;
  // Must come before free, while the block can still be asked for its size; it is the same measure
  // Allocate added, so a pair cancels out.
  Note(-static_cast<int64_t>(malloc_usable_size(p)));
  std::free(p);
}

// A child process serving |size| bytes at /big; its port, or 0.
int StartPeer(size_t size, pid_t* child) {
  int fds[2];
  if (pipe(fds) != 0) return 0;
  *child = fork();
  if (*child == 0) {
    close(fds[0]);
    http_peer::HttpPeer peer;
    peer.Serve("/big", 200, std::string(size, 'b'));
    int port = peer.Start() ? peer.port() : 0;
    if (write(fds[1], &port, sizeof(port)) != sizeof(port)) _exit(1);
    for (;;) pause();
  }
  // With the parent's write end closed, a dead child or a failed fork ends the read without bytes
  // and yields port 0 instead of blocking.
  close(fds[1]);
  int port = 0;
  if (read(fds[0], &port, sizeof(port)) != sizeof(port)) port = 0;
  close(fds[0]);
  return port;
}

void LargeDownloadPeak(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0)) << 20;
  pid_t child = -1;
  const int port = StartPeer(size, &child);
  if (port == 0) {
    state.SkipWithError("no peer");
    return;
  }
  vistrel::testing::ScopedEngine engine;
  int64_t worst = 0;
  int n = 0;
  for (auto _ : state) {
    const int64_t base = g_live.load();
    // Starting the peak at the current level keeps the engine's own memory out of the result.
    g_peak.store(base);
    bool done = false;
    size_t received = 0;
    auto* request = new ravlen::ORequest(
        "http://127.0.0.1:" + std::to_string(port) + "/big?n=" + std::to_string(n++),
        [&](ravlen::OResponse* response) {
          received = response->data ? response->data->size() : 0;
          done = true;
        },
        "", false, ravlen::ORequest::kDefaultTtl, false);
    request->maxBodyBytes = size;
    ravlen::WebManager::getInstance()->getWebPage(request);
    // No frame loop runs here, so this loop drains the scheduler's queue itself until the callback
    // sets done.
    while (!done) {
      vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worst = std::max(worst, g_peak.load() - base);
    if (received != size) state.SkipWithError("short body");
    // The caches go with the manager, so that each round starts from the same heap.
    ravlen::WebManager::destroyInstance();
  }
  ravlen::OHttpClient::destroyInstance();
  vistrel::network::HttpClient::destroyInstance();
  ravlen::WebManager::destroyInstance();
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  state.counters["body_MB"] = static_cast<double>(size) / (1 << 20);
  state.counters["peak_MB"] = static_cast<double>(worst) / (1 << 20);
  state.counters["peak_per_body"] = static_cast<double>(worst) / static_cast<double>(size);
}
BENCHMARK(LargeDownloadPeak)->Arg(8)->Arg(50)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// Replacements must stand at global scope; direct malloc calls bypass them and are not counted.
void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }
