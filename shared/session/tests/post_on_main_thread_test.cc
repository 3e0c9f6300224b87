// Posting to the main thread from other threads, with and without records.
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/director.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/session/post_on_main_thread.h"

namespace buzz {
namespace {

// Checks that functions posted from other threads wait in the scheduler's queue and run on the
// main thread when stepFrame is called, in the order they were posted. Record carries a value and
// can report its own destruction through a flag, which shows who frees a posted pointer: the
// receiving function when it runs, the posting side when it never does. The flag has to outlive
// the record. A post also has to work after the poster that made it is gone.
struct Record {
  explicit Record(int v, bool* destroyed = nullptr) : value(v), destroyed(destroyed) {}
  ~Record() {
    if (destroyed != nullptr) *destroyed = true;
  }
  int value;
  bool* destroyed;
};

// The tests compare this count with an earlier reading rather than with zero, so they do not
// depend on what the engine itself has queued.
size_t Pending() {
  return vistrel::Director::getInstance()->getScheduler()->pendingFunctionCount();
}

class PostOnMainThreadTest : public ::testing::Test {
 protected:
  // Declared before the poster so that it is destroyed after it, and the scheduler exists for the
  // poster's whole life.
  vistrel::testing::ScopedEngine engine_;
  PostOnMainThread poster_;
};

TEST_F(PostOnMainThreadTest, PostsFromSeveralThreadsRunOnTheMainThreadInOrder) {
  constexpr int kThreads = 4;
  constexpr int kPosts = 200;
  const std::thread::id main_thread = std::this_thread::get_id();
  // Touched only by the queued functions, that is on the main thread.
  std::vector<std::vector<int>> seen(kThreads);
  bool all_on_main = true;

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop changes it while the threads run.
    // The references stay valid because the threads are joined, and the frame is stepped, before
    // the test returns.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) {
        poster_.PostToMain([&, t, i] {
          all_on_main = all_on_main && std::this_thread::get_id() == main_thread;
          // No lock is needed: the queued functions run one after another on a single thread.
          seen[t].push_back(i);
        });
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& list : seen) EXPECT_TRUE(list.empty());  // nothing runs before the frame

  engine_.frames().stepFrame();
  EXPECT_TRUE(all_on_main);
  // Order is promised only within one thread, so each list must hold 0 to 199 in sequence while
  // the mixing of the four threads is left open.
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts)) << "thread " << t;
    for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seen[t][i], i) << "thread " << t;
  }
}

TEST_F(PostOnMainThreadTest, PostsInterleaveWithOtherQueueUsersInOrder) {
  std::vector<int> order;
  poster_.PostToMain([&] { order.push_back(1); });
  // This entry goes straight to the scheduler, between two posts through the poster. The result 1,
  // 2, 3 holds only if both ways feed the same queue.
  vistrel::Director::getInstance()->getScheduler()->performFunctionInMainThread(
      [&] { order.push_back(2); });
  poster_.PostToMain(std::function<void(Record*)>([&](Record* r) {
                       order.push_back(r->value);
                       delete r;
                     }),
                     new Record(3));
  engine_.frames().stepFrame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(PostOnMainThreadTest, EmptyFunctionsQueueNothing) {
  size_t before = Pending();
  poster_.PostToMain(std::function<void()>());
  poster_.PostToMain(std::function<void(LocationStruct)>(), LocationStruct());
  bool destroyed = false;
  // The record's ownership came with the post: without a function it is freed.
  poster_.PostToMain(std::function<void(bool, Record*)>(), true, new Record(1, &destroyed));
  EXPECT_TRUE(destroyed);
  // Reset so that the second check cannot be satisfied by the first record. Both records are gone
  // as soon as PostToMain returns, with no frame stepped.
  destroyed = false;
  poster_.PostToMain(std::function<void(Record*)>(), new Record(2, &destroyed));
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Pending(), before);
}

// Records whose functions never run, because the engine goes first, are freed
// with the dropped functions.
TEST(PostOnMainThreadTeardown, ARecordDroppedUnrunIsFreed) {
  // The flags live outside the inner block because the records write to them while the engine is
  // torn down at its end.
  bool with_flag = false;
  bool without_flag = false;
  bool called = false;
  {
    vistrel::testing::ScopedEngine engine;
    PostOnMainThread poster;
    poster.PostToMain(std::function<void(bool, Record*)>([&](bool, Record*) { called = true; }), true,
                      new Record(1, &with_flag));
    poster.PostToMain(std::function<void(Record*)>([&](Record*) { called = true; }),
                      new Record(2, &without_flag));
    // Both records are still alive in the queue here, so the flags checked after the block must
    // have been set during the teardown. No frame is stepped, and the functions never run.
    EXPECT_FALSE(with_flag);
    EXPECT_FALSE(without_flag);
  }
  EXPECT_FALSE(called);
  EXPECT_TRUE(with_flag);
  EXPECT_TRUE(without_flag);
}

// A task-like poster: owns its poster and its callback, and goes away right
// after posting its result.
class Task {
 public:
  explicit Task(std::function<void(bool, Record*)> callback)
      : poster_(std::make_unique<PostOnMainThread>()), callback_(std::move(callback)) {}
  // The callback is passed as the member itself, which dies with the task. The queued function
  // therefore needs its own copy to run later.
  void Finish(bool ok, int value) { poster_->PostToMain(callback_, ok, new Record(value)); }

 private:
  std::unique_ptr<PostOnMainThread> poster_;
  std::function<void(bool, Record*)> callback_;
};

TEST_F(PostOnMainThreadTest, PostOutlivesItsPoster) {
  bool got_ok = false;
  int got_value = 0;
  auto task = std::make_unique<Task>([&](bool ok, Record* record) {
    got_ok = ok;
    got_value = record->value;
    delete record;  // the receiver owns the record
  });
  std::thread worker([&] {
    // The result is posted and the task destroyed on the worker, together with its poster and
    // callback, before the main thread steps a frame.
    task->Finish(true, 42);
    task.reset();
  });
  worker.join();
  // The worker has been joined, so this read cannot race with it. The value 0 shows that the
  // function was queued and not run on the worker.
  EXPECT_EQ(got_value, 0);
  engine_.frames().stepFrame();
  EXPECT_TRUE(got_ok);
  EXPECT_EQ(got_value, 42);
}

TEST_F(PostOnMainThreadTest, LocationTravelsByValueAndFlagByPointer) {
  LocationStruct location;
  location.latitude = "52.52";
  location.longitude = "13.40";
  LocationStruct got;
  // The original is changed right after the post, so "52.52" can arrive only if the location was
  // copied when it was posted.
  poster_.PostToMain([&](LocationStruct l) { got = l; }, location);
  location.latitude = "changed after posting";

  bool flag_value = false;
  poster_.PostToMain(
      [&](bool* flag) {
        flag_value = *flag;
        delete flag;  // allocated by the poster, freed by the listener
      },
      new bool(true));

  engine_.frames().stepFrame();
  EXPECT_EQ(got.latitude, "52.52");
  EXPECT_EQ(got.longitude, "13.40");
  EXPECT_TRUE(flag_value);
}

}  // namespace
}  // namespace buzz
