// The background runner: the main-thread queue drained off the main loop, each function once.
#include "shared/foundation/background_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/engine/director.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/testing/engine_test_support.h"

namespace ravlen {
namespace {

using ::testing::ElementsAre;

// Checks that functions posted to the scheduler run exactly once, whether a flush or a main frame
// takes them. The tests post through this accessor, drain with FlushAllEvents() or stepFrame(),
// and compare the returned count and the pending count with what ran. The last test lets both ways
// of draining race against several posting threads.
vistrel::Scheduler* scheduler() { return vistrel::Director::getInstance()->getScheduler(); }

TEST(BackgroundRunnerTest, AFlushRunsWhatWasQueuedInOrderAndLeavesLaterWork) {
  vistrel::testing::ScopedEngine engine;
  EXPECT_EQ(BackgroundRunner::FlushAllEvents(), 0u);
  std::vector<int> ran;
  for (int i = 1; i <= 3; ++i) {
    scheduler()->performFunctionInMainThread([&ran, i] {
      ran.push_back(i);
      // Posted while the flush is running, so it is left out of that flush: the count is 3, not 4,
      // and one function stays pending.
      if (i == 2) scheduler()->performFunctionInMainThread([&ran] { ran.push_back(4); });
    });
  }
  EXPECT_EQ(BackgroundRunner::FlushAllEvents(), 3u);
  EXPECT_THAT(ran, ElementsAre(1, 2, 3));
  EXPECT_EQ(scheduler()->pendingFunctionCount(), 1u);
  engine.frames().stepFrame();  // the main loop takes the rest
  EXPECT_THAT(ran, ElementsAre(1, 2, 3, 4));
}

TEST(BackgroundRunnerTest, StartAndStopWithoutARunnerThreadDoNothing) {
  vistrel::testing::ScopedEngine engine;
  BackgroundRunner* runner = BackgroundRunner::getInstance();
  EXPECT_EQ(runner, BackgroundRunner::getInstance());
  std::atomic<int> ran{0};
  scheduler()->performFunctionInMainThread([&ran] { ++ran; });
  runner->Start();
  // Started, nothing drains the queue: past the runner's 100 ms period it still waits.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(scheduler()->pendingFunctionCount(), 1u);
  EXPECT_EQ(ran.load(), 0);
  runner->Stop();
  runner->Stop();
  EXPECT_EQ(scheduler()->pendingFunctionCount(), 1u);
  EXPECT_EQ(BackgroundRunner::FlushAllEvents(), 1u);
  EXPECT_EQ(ran.load(), 1);
}

// A handler thread flushes while main frames run and other threads post: every function runs
// exactly once.
TEST(BackgroundRunnerTest, FlushesRacingFramesRunEachFunctionOnce) {
  vistrel::testing::ScopedEngine engine;
  constexpr int kPosters = 3;
  constexpr int kEach = 300;
  // Sized once and never grown, since atomics cannot be moved; each slot starts at zero.
  std::vector<std::atomic<int>> runs(kPosters * kEach);
  std::atomic<bool> posting{true};
  std::vector<std::thread> posters;
  for (int p = 0; p < kPosters; ++p) {
    posters.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i) {
        // Each function has a slot of its own: poster 2 at i = 299 writes slot 899, the last one.
        scheduler()->performFunctionInMainThread([&runs, n = p * kEach + i] { ++runs[n]; });
      }
    });
  }
  std::thread handler([&] {
    while (posting) BackgroundRunner::FlushAllEvents();
    // The flag drops only after the posters are joined, so this flush comes after the last post.
    BackgroundRunner::FlushAllEvents();
  });
  for (int f = 0; f < 50; ++f) engine.frames().stepFrame();
  for (std::thread& t : posters) t.join();
  posting = false;
  handler.join();
  engine.frames().stepFrame();
  // A lost function would show as 0 and one run by both sides as 2.
  for (size_t n = 0; n < runs.size(); ++n) ASSERT_EQ(runs[n].load(), 1) << n;
}

}  // namespace
}  // namespace ravlen
