// Per-target timers: intervals, updates, pausing, and targets that
// unschedule or delete themselves inside their own callback.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"

namespace vistrel {
namespace {

// A model that is also an engine object, scheduled with itself as target and
// deleted through its first base, as the offline table server is.
class Model {
 public:
  // Needed because a Ticker is deleted through a Model pointer: without a virtual destructor
  // ~Ticker would not run.
  virtual ~Model() = default;
  int value = 0;
};

// Both bases have content, so the Ref part lies at another address than the Model part. The
// callbacks and the deletion must work although pointers to the same object differ by type.
class Ticker : public Model, public Ref {
 public:
  explicit Ticker(bool delete_on_third) : delete_on_third_(delete_on_third) {
    Director::getInstance()->getScheduler()->schedule(&Ticker::tick, this, 1.0f, false);
  }
  // The timer may already be gone, as tick removes it before a self-deletion, so the destructor
  // asks first.
  ~Ticker() override {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (scheduler->isScheduled(&Ticker::tick, this)) {
      scheduler->unschedule(&Ticker::tick, this);
    }
    // The pointer starts out null and is written here without a check. A test must set it before
    // the Ticker dies, to a counter that outlives it.
    ++*destroyed;
  }
  void tick(float) {
    ++ticks;
    if (delete_on_third_ && ticks == 3) {
      // Unscheduling comes first, while the object is whole, so no timer still names it when the
      // memory goes.
      Director::getInstance()->getScheduler()->unschedule(&Ticker::tick, this);
      Model* self = this;
      delete self;  // nothing of the object is touched after this
    }
  }

  int ticks = 0;
  int* destroyed = nullptr;

 private:
  bool delete_on_third_;
};

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = Scene::create();
    // Node timers run only while their node is running. One stepped frame puts the scene in that
    // state before the test body starts, so frame counts are compared by difference, not from
    // zero.
    Director::getInstance()->runWithScene(scene_);
    engine_.frames().stepFrame();
  }
  Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }

  testing::ScopedEngine engine_;
  Scene* scene_ = nullptr;
};

TEST_F(SchedulerTest, OneSecondTimerFiresEverySixtyFrames) {
  std::vector<int64_t> fired_at;
  float passed = 0;
  scene_->schedule(
      [&](float dt) {
        fired_at.push_back(engine_.frames().framesStepped());
        // The callback gets the time since it last fired, about 1 second, not the length of one
        // frame.
        passed = dt;
      },
      1.0f, "t");
  engine_.frames().advanceSeconds(3);
  ASSERT_EQ(fired_at.size(), 3u);
  EXPECT_EQ(fired_at[1] - fired_at[0], 60);
  EXPECT_EQ(fired_at[2] - fired_at[1], 60);
  EXPECT_NEAR(passed, 1.0f, 1e-4);
}

// What a main loop may wait for between frames.
TEST_F(SchedulerTest, TheDirectorSaysHowLongNothingIsDue) {
  Director* director = Director::getInstance();
  const double never = std::numeric_limits<double>::infinity();
  EXPECT_EQ(director->secondsUntilDue(), never);
  scene_->schedule([](float) {}, 1.0f, "slow");
  scene_->scheduleOnce([](float) {}, 2.5f, "once");
  // The earliest timer decides: 1.0 from "slow", not 2.5 from "once".
  EXPECT_NEAR(director->secondsUntilDue(), 1.0, 1e-6);
  engine_.frames().advanceSeconds(0.5);
  EXPECT_NEAR(director->secondsUntilDue(), 0.5, 1e-4);
  engine_.frames().advanceSeconds(0.5);
  // "slow" has just fired and is due again in 1 second, while "once" has 1.5 seconds left.
  // Unscheduling "slow" then leaves 1.5.
  EXPECT_NEAR(director->secondsUntilDue(), 1.0, 1e-4);
  scene_->unschedule("slow");
  EXPECT_NEAR(director->secondsUntilDue(), 1.5, 1e-4);
  // A node that does not run, or is paused, has nothing due.
  Node* idle = Node::create();
  idle->schedule([](float) {}, 0.f, "every frame");
  EXPECT_NEAR(director->secondsUntilDue(), 1.5, 1e-4);
  // Pausing the scene holds back "once", the last timer that was waiting, so nothing is due at
  // all.
  scene_->pause();
  EXPECT_EQ(director->secondsUntilDue(), never);
  scene_->resume();

  struct Case {
    const char* what;
    std::function<void()> make_due;
  };
  Node* child = Node::create();
  scene_->addChild(child);
  // The scene change stands last because the clean-up in the loop doesn't undo it. The frame
  // stepped after the loop carries it out.
  const std::vector<Case> due_now = {
      {"a frame timer", [&] { child->schedule([](float) {}, 0.f, "every frame"); }},
      {"a frame update", [&] { child->scheduleUpdate(); }},
      {"a running action", [&] { child->runAction(MoveBy::create(1, Vec2(5, 0))); }},
      {"a queued function", [&] { scheduler()->performFunctionInMainThread([] {}); }},
      {"a scene change", [&] { director->replaceScene(Scene::create()); }},
  };
  for (const Case& c : due_now) {
    SCOPED_TRACE(c.what);
    c.make_due();
    EXPECT_EQ(director->secondsUntilDue(), 0);
    // Each cause is taken away again, so the next case must bring the answer to 0 by itself.
    child->unscheduleAllCallbacks();
    child->stopAllActions();
    scheduler()->runFunctionsToPerform();
  }
  engine_.frames().stepFrame();
  // Stopped, or paused (the queue still drains), the director has no timers due.
  director->stopAnimation();
  scheduler()->performFunctionInMainThread([] {});
  // While stopped, even the function just queued doesn't count as due. The same function makes the
  // answer 0 once the director is started and paused.
  EXPECT_EQ(director->secondsUntilDue(), never);
  director->startAnimation();
  director->pause();
  EXPECT_EQ(director->secondsUntilDue(), 0);
  engine_.frames().stepFrame();
  EXPECT_EQ(director->secondsUntilDue(), never);
  director->resume();
}

TEST_F(SchedulerTest, AQueuedFunctionCallsTheWakeOnTheQueuingThread) {
  std::atomic<int> wakes{0};
  scheduler()->setQueueWake([&wakes] { ++wakes; });
  std::thread other([this] { scheduler()->performFunctionInMainThread([] {}); });
  // The join makes sure the wake has run before it is counted. No frame is stepped, so the wake
  // comes from queuing, not from draining the queue.
  other.join();
  EXPECT_EQ(wakes.load(), 1);
  // A null function must not wake the loop, so the count stays at 1.
  scheduler()->performFunctionInMainThread(nullptr);
  EXPECT_EQ(wakes.load(), 1);
  // The wake refers to a local counter, so it is taken out before the test ends.
  scheduler()->setQueueWake(nullptr);
  scheduler()->performFunctionInMainThread([] {});
  EXPECT_EQ(wakes.load(), 1);
}

TEST_F(SchedulerTest, SecondScheduleOfTheSameCallbackUpdatesIt) {
  int calls = 0;
  scene_->schedule([&](float) { ++calls; }, 1.0f, "t");
  // The same key replaces both callback and interval: two firings in one second give 200. A
  // surviving first timer would give 201, and the old interval 100.
  scene_->schedule([&](float) { calls += 100; }, 0.5f, "t");
  engine_.frames().advanceSeconds(1);
  EXPECT_EQ(calls, 200);

  Ticker* ticker = new Ticker(false);
  int destroyed = 0;
  ticker->destroyed = &destroyed;
  // The constructor already scheduled tick once a second. Four ticks show that the interval was
  // replaced, as a second timer beside the first would make five.
  scheduler()->schedule(&Ticker::tick, ticker, 0.25f, false);
  engine_.frames().advanceSeconds(1);
  EXPECT_EQ(ticker->ticks, 4);
  delete ticker;
}

TEST_F(SchedulerTest, RepeatAndDelay) {
  std::vector<int64_t> frames;
  // A repeat of 2 means two calls after the first, three in all. The delay of 1 second holds back
  // just the first, and the rest follow every 0.5 seconds, or 30 frames.
  scene_->schedule([&](float) { frames.push_back(engine_.frames().framesStepped()); }, 0.5f, 2, 1.0f,
                   "r");
  int once = 0;
  scene_->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
  engine_.frames().advanceSeconds(5);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1] - frames[0], 30);
  EXPECT_EQ(frames[2] - frames[1], 30);
  EXPECT_EQ(once, 1);
  // A timer that has used up its calls is dropped, so its key no longer counts as scheduled.
  EXPECT_FALSE(scene_->isScheduled("r"));
  EXPECT_FALSE(scene_->isScheduled("once"));
}

TEST_F(SchedulerTest, PausedDirectorSkipsTimersAndTheirTimeButDrainsTheQueue) {
  int ticks = 0;
  int posted = 0;
  scene_->schedule([&](float) { ++ticks; }, 1.0f, "t");
  engine_.frames().advanceSeconds(0.5);
  Director::getInstance()->pause();
  scheduler()->performFunctionInMainThread([&] { ++posted; });
  engine_.frames().advanceSeconds(10);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(posted, 1);
  Director::getInstance()->resume();
  // Half a second had passed before the pause, so this reaches 0.99. Had the ten paused seconds
  // counted, the timer would already have fired.
  engine_.frames().advanceSeconds(0.49);
  EXPECT_EQ(ticks, 0);
  engine_.frames().advanceSeconds(0.05);
  EXPECT_EQ(ticks, 1);
}

TEST_F(SchedulerTest, PausedNodeAndNodeNotRunningDoNotTick) {
  int running_ticks = 0;
  int detached_ticks = 0;
  Node* child = Node::create();
  scene_->addChild(child);
  child->schedule([&](float) { ++running_ticks; }, "t");
  Node* detached = Node::create();
  // Without a parent the node has no owner, so this reference keeps it alive while frames are
  // stepped.
  detached->retain();
  detached->schedule([&](float) { ++detached_ticks; }, "t");

  child->pause();
  engine_.frames().stepFrames(10);
  EXPECT_EQ(running_ticks, 0);
  child->resume();
  engine_.frames().stepFrames(10);
  EXPECT_EQ(running_ticks, 10);
  EXPECT_EQ(detached_ticks, 0);

  // Joining a running scene starts the node, and the timer set up earlier begins to tick without
  // being scheduled again.
  scene_->addChild(detached);
  engine_.frames().stepFrames(2);
  EXPECT_EQ(detached_ticks, 2);
  detached->release();
}

TEST_F(SchedulerTest, TargetDeletedInsideItsOwnCallbackStopsCleanly) {
  int destroyed = 0;
  Ticker* ticker = new Ticker(true);
  ticker->destroyed = &destroyed;
  int after = 0;
  // A second timer due in the same frames. Its five calls show that the scheduler goes on
  // correctly after a target vanishes in the middle of a pass.
  scene_->schedule([&](float) { ++after; }, 1.0f, "after");
  engine_.frames().advanceSeconds(5);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(after, 5);
}

TEST_F(SchedulerTest, DeletingAScheduledTargetDirectlyDropsItsTimers) {
  int destroyed = 0;
  Ticker* ticker = new Ticker(false);
  ticker->destroyed = &destroyed;
  // The destructor unschedules tick but knows nothing of this timer, which must be dropped along
  // with the target.
  scheduler()->schedule([](float) {}, ticker, 0.1f, false, "extra");
  engine_.frames().advanceSeconds(2);
  EXPECT_EQ(ticker->ticks, 2);
  Model* as_model = ticker;
  delete as_model;
  engine_.frames().advanceSeconds(2);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(SchedulerTest, NodeRemovedAndReleasedInsideItsCallback) {
  Node* node = Node::create();
  scene_->addChild(node);
  int calls = 0;
  int other = 0;
  node->schedule(
      [&, node](float) {
        ++calls;
        // The timer is removed while the node surely exists. After the next line the node may be
        // gone, so nothing may follow that uses it.
        node->unschedule("self");
        node->removeFromParentAndCleanup(true);  // the last reference goes here
      },
      "self");
  scene_->schedule([&](float) { ++other; }, "other");
  engine_.frames().stepFrames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(other, 3);
  // The removed node is no longer counted. The one child left is not one that this test added.
  EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

TEST_F(SchedulerTest, CallbackUnschedulesALaterTimerOfTheSameFrame) {
  Node* node = Node::create();
  scene_->addChild(node);
  int second = 0;
  // Scheduled first, so it runs first. The removal must take effect within the same frame, or the
  // second callback would run once.
  node->schedule([node](float) { node->unschedule("second"); }, "first");
  node->schedule([&](float) { ++second; }, "second");
  engine_.frames().stepFrames(3);
  EXPECT_EQ(second, 0);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
  std::vector<std::string> order;
  Node* a = Node::create();
  Node* b = Node::create();
  scene_->addChild(a);
  scene_->addChild(b);
  scene_->schedule([&](float) { order.push_back("timer"); }, "timer");
  // The calls are made in the opposite order to the expected one, so the result can come only from
  // priority: -5, then 5, then the timer.
  scheduler()->scheduleUpdate([&](float) { order.push_back("b"); }, b, 5, false);
  scheduler()->scheduleUpdate([&](float) { order.push_back("a"); }, a, -5, false);
  engine_.frames().stepFrame();
  EXPECT_EQ((std::vector<std::string>{"a", "b", "timer"}), order);
}

TEST_F(SchedulerTest, CleanupStopsTheSubtreesSchedules) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  scene_->addChild(parent);
  int ticks = 0;
  child->schedule([&](float) { ++ticks; }, "t");
  // The child must outlive its removal so that it can be asked about its timer afterwards.
  child->retain();
  // The cleanup is asked for on the parent and must reach the child below it, whose timer would
  // otherwise stay registered.
  scene_->removeChild(parent, true);
  engine_.frames().stepFrames(3);
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(child->isScheduled("t"));
  child->release();
}

}  // namespace
}  // namespace vistrel
