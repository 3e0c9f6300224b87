// The run-on-main-thread queue: posts from several threads, order, taking
// the queue whole, and posts made while the queue is being run.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"

namespace vistrel {
namespace {

// Drives the scheduler's queue of posted functions from the test's own thread, which acts as the
// main thread. A post stays queued until a frame is stepped, which runs the waiting functions in
// posting order, or until a caller takes the whole queue and runs it itself. The posted functions
// write into locals of the test, so each test runs or takes them before those locals go.
class MainQueueTest : public ::testing::Test {
 protected:
  Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
  testing::ScopedEngine engine_;
};

TEST_F(MainQueueTest, PostsFromSeveralThreadsRunOnTheMainThreadInEachPostersOrder) {
  constexpr int kThreads = 6;
  constexpr int kPosts = 500;
  const std::thread::id main_thread = std::this_thread::get_id();
  // Touched only on the main thread, inside the posted functions.
  std::vector<std::vector<int>> seen(kThreads);
  int off_main = 0;
  std::atomic<int> ready{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      // Holds each thread back until all six have started, so that their posts can overlap.
      ++ready;
      while (ready.load() < kThreads) std::this_thread::yield();
      for (int i = 0; i < kPosts; ++i) {
        // t and i are copied because the poster moves on without waiting for the function to run.
        scheduler()->performFunctionInMainThread([&, t, i] {
          if (std::this_thread::get_id() != main_thread) ++off_main;
          seen[t].push_back(i);
        });
      }
    });
  }
  // The main loop keeps stepping while the posters run.
  bool all_done = false;
  while (!all_done) {
    engine_.frames().stepFrame();
    all_done = true;
    for (const auto& s : seen) all_done = all_done && s.size() == kPosts;
  }
  for (auto& poster : posters) poster.join();
  // One more frame gives a post that runs twice the chance to show, as a size above 500.
  engine_.frames().stepFrame();
  EXPECT_EQ(off_main, 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seen[t][i], i);
  }
}

TEST_F(MainQueueTest, TakingTheQueueHandsOverEverythingInOrderOnce) {
  std::vector<int> ran;
  EXPECT_TRUE(scheduler()->takeFunctionsToPerform().empty());
  for (int i = 0; i < 3; ++i) scheduler()->performFunctionInMainThread([&, i] { ran.push_back(i); });
  // An empty function is dropped when posted: the count stays 3, not 4.
  scheduler()->performFunctionInMainThread(nullptr);
  EXPECT_EQ(scheduler()->pendingFunctionCount(), 3u);

  // A background runner takes the queue and runs it on its own thread.
  std::thread runner([&] {
    for (auto& fn : scheduler()->takeFunctionsToPerform()) fn();
  });
  runner.join();
  EXPECT_EQ((std::vector<int>{0, 1, 2}), ran);
  EXPECT_EQ(scheduler()->pendingFunctionCount(), 0u);
  engine_.frames().stepFrame();
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(MainQueueTest, FunctionQueuedWhileTheQueueRunsWaitsForTheNextFrame) {
  std::vector<int> ran;
  scheduler()->performFunctionInMainThread([&] {
    ran.push_back(1);
    // If this ran in the same pass, a function that posts itself again would keep the frame from
    // ending.
    scheduler()->performFunctionInMainThread([&] { ran.push_back(2); });
  });
  engine_.frames().stepFrame();
  EXPECT_EQ((std::vector<int>{1}), ran);
  engine_.frames().stepFrame();
  EXPECT_EQ((std::vector<int>{1, 2}), ran);
}

TEST_F(MainQueueTest, PostOutlivesItsPoster) {
  int delivered = 0;
  {
    struct Poster {
      int value = 42;
    };
    auto poster = std::make_unique<Poster>();
    // The value is copied out since the poster is destroyed at the end of this block, before the
    // frame runs the function.
    const int copy = poster->value;
    scheduler()->performFunctionInMainThread([&delivered, copy] { delivered = copy; });
  }
  engine_.frames().stepFrame();
  EXPECT_EQ(delivered, 42);
}

}  // namespace
}  // namespace vistrel
