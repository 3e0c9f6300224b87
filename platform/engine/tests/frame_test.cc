// Frame order of the director and its scene changes.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"

namespace vistrel {
namespace {

// Steps the director and checks the order of work inside a frame, when scene changes take effect
// and how frame time is measured. Scenes and a traced object write their entry, exit and deletion
// to this list, which lives outside the fixture so that they need no link to the test and can
// still log while the engine is torn down. SetUp empties it for each test. A scene request is only
// noted when made and carried out at the start of the next frame, so tests step a frame before
// they look at the running scene.
std::vector<std::string> g_log;

// A scene that logs its entry and exit.
class LoggingScene : public Scene {
 public:
  static LoggingScene* create(const std::string& name) {
    LoggingScene* scene = createAutoreleased<LoggingScene>();
    scene->setName(name);
    return scene;
  }
  void onEnter() override {
    // The base class goes first on entry and last on exit, so both lines are logged while the
    // scene counts as entered.
    Scene::onEnter();
    g_log.push_back("enter " + getName());
  }
  void onExit() override {
    g_log.push_back("exit " + getName());
    Scene::onExit();
  }
};

// An object that logs its deletion.
class Tracer : public Ref {
 public:
  explicit Tracer(std::string name) : name_(std::move(name)) {}
  ~Tracer() override { g_log.push_back("deleted " + name_); }

 private:
  std::string name_;
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  Director* director() { return Director::getInstance(); }

  // A new engine for each test, since gtest builds a new fixture each time; no scene or schedule
  // carries over.
  testing::ScopedEngine engine_;
};

TEST_F(FrameTest, FrameRunsSceneChangeQueueSchedulesThenPool) {
  director()->runWithScene(LoggingScene::create("A"));
  Node* holder = Node::create();
  // The holder has no parent and serves only as the target of the schedule, so without this
  // reference the pool would delete it.
  holder->retain();
  director()->getScheduler()->performFunctionInMainThread([] { g_log.push_back("queue"); });
  director()->getScheduler()->schedule(
      [](float) {
        g_log.push_back("timer");
        (new Tracer("pooled"))->autorelease();
      },
      holder, 0, false, "tick");
  // Nothing is running yet: runWithScene only queues the scene.
  EXPECT_EQ(director()->getRunningScene(), nullptr);

  engine_.frames().stepFrame();
  // The object autoreleased inside the timer dies in the same frame, after the timers. An
  // autoreleased object that nobody retains is therefore good only until its frame ends.
  EXPECT_EQ((std::vector<std::string>{"enter A", "queue", "timer", "deleted pooled"}), g_log);
  ASSERT_NE(director()->getRunningScene(), nullptr);
  EXPECT_EQ(director()->getRunningScene()->getName(), "A");
  holder->release();
}

TEST_F(FrameTest, ReplaceTakesEffectAtNextFrameAndLastRequestWins) {
  director()->runWithScene(LoggingScene::create("A"));
  engine_.frames().stepFrame();
  Scene* a = director()->getRunningScene();

  director()->replaceScene(LoggingScene::create("B"));
  director()->replaceScene(LoggingScene::create("C"));
  EXPECT_EQ(director()->getRunningScene(), a);
  engine_.frames().stepFrame();
  // B never enters: the second request replaced the first before a frame picked it up.
  EXPECT_EQ((std::vector<std::string>{"enter A", "exit A", "enter C"}), g_log);
  EXPECT_EQ(director()->getRunningScene()->getName(), "C");
  EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

TEST_F(FrameTest, ReplaceBeforeAnySceneRanStartsTheStack) {
  // With no scene to replace, the request starts the stack instead of failing.
  director()->replaceScene(LoggingScene::create("A"));
  director()->replaceScene(LoggingScene::create("B"));
  engine_.frames().stepFrame();
  EXPECT_EQ((std::vector<std::string>{"enter B"}), g_log);
}

TEST_F(FrameTest, ReplaceFromATimerWaitsForTheNextFrame) {
  director()->runWithScene(LoggingScene::create("A"));
  engine_.frames().stepFrame();
  Scene* a = director()->getRunningScene();
  Scene* seen_after_replace = nullptr;
  a->scheduleOnce(
      [&](float) {
        director()->replaceScene(LoggingScene::create("B"));
        seen_after_replace = director()->getRunningScene();
      },
      0.1f, "swap");
  // 0.1 s is six frames, and the timer fires in the last. Scene changes come before timers in a
  // frame, so A stays until one more frame is stepped.
  engine_.frames().advanceSeconds(0.1);
  EXPECT_EQ(seen_after_replace, a);
  EXPECT_EQ(director()->getRunningScene()->getName(), "A");
  engine_.frames().stepFrame();
  EXPECT_EQ(director()->getRunningScene()->getName(), "B");
}

TEST_F(FrameTest, ReplacedSceneIsCleanedUpButPushedOneKeepsItsSchedules) {
  director()->runWithScene(LoggingScene::create("A"));
  engine_.frames().stepFrame();
  Scene* a = director()->getRunningScene();
  // The replace below makes the director let go of this scene, and the test still looks at it
  // afterwards.
  a->retain();
  a->schedule([](float) {}, 1.0f, "a");

  director()->pushScene(LoggingScene::create("B"));
  engine_.frames().stepFrame();
  // A pushed-over scene leaves the stage but is not cleaned up, so its schedule is still there
  // when it returns.
  EXPECT_FALSE(a->isRunning());
  EXPECT_TRUE(a->isScheduled("a"));
  director()->popScene();
  engine_.frames().stepFrame();
  EXPECT_EQ(director()->getRunningScene(), a);
  EXPECT_TRUE(a->isScheduled("a"));

  director()->replaceScene(LoggingScene::create("C"));
  engine_.frames().stepFrame();
  EXPECT_FALSE(a->isScheduled("a"));
  // Only the test's own reference is left, so the director and the scheduler have both let go.
  EXPECT_EQ(a->getReferenceCount(), 1u);
  a->release();
}

TEST_F(FrameTest, StoppedAnimationRunsNoFrameAndEndEmptiesTheStack) {
  director()->runWithScene(LoggingScene::create("A"));
  engine_.frames().stepFrame();
  int posted = 0;
  director()->stopAnimation();
  director()->getScheduler()->performFunctionInMainThread([&] { ++posted; });
  engine_.frames().advanceSeconds(1);
  // The posted function is held back, not dropped: it runs in the first frame after the restart.
  EXPECT_EQ(posted, 0);
  director()->startAnimation();
  engine_.frames().stepFrame();
  EXPECT_EQ(posted, 1);

  director()->end();
  // The end is also put off to the next frame, so the code that asks for it can finish first.
  EXPECT_FALSE(director()->isEnded());
  engine_.frames().stepFrame();
  EXPECT_TRUE(director()->isEnded());
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  EXPECT_EQ(g_log.back(), "exit A");
  EXPECT_FALSE(director()->mainLoop());
}

TEST_F(FrameTest, FrameTimeComesFromTheClock) {
  // The clock is moved by hand and mainLoop called directly, so the frame's time is the clock's
  // difference: 250 ms gives 0.25.
  engine_.clock().AdvanceTimeMillis(250);
  director()->mainLoop();
  EXPECT_NEAR(director()->getDeltaTime(), 0.25f, 1e-6);
  // After a resume the first frame does not count the paused time.
  director()->pause();
  engine_.clock().AdvanceTimeMillis(5000);
  director()->mainLoop();
  director()->resume();
  engine_.clock().AdvanceTimeMillis(100);
  director()->mainLoop();
  // Neither the 5 s of the pause nor the 100 ms after the resume counts; the first frame only sets
  // a new starting point.
  EXPECT_EQ(director()->getDeltaTime(), 0.0f);
}

TEST_F(FrameTest, DriverKeepsTheVirtualClockExactAndRunUntilStopsAtTheLimit) {
  const int64_t start = talk_base::TimeNanos();
  engine_.frames().advanceSeconds(2.5);
  // 2.5 s is 150 frames of 16.67 ms. Rounding each to 17 ms would end at 2550, so the driver has
  // to carry the fractions.
  EXPECT_EQ(talk_base::TimeNanos() - start, 2500 * talk_base::kNumNanosecsPerMillisec);

  const uint32_t t0 = talk_base::Time();
  int posted = 0;
  std::thread poster([&] {
    director()->getScheduler()->performFunctionInMainThread([&] { posted = 1; });
  });
  // After the join the function is surely queued, yet it has not run. It runs on the main thread
  // during a frame, so posted needs no lock.
  poster.join();
  EXPECT_EQ(posted, 0);
  EXPECT_TRUE(engine_.frames().runUntil([&] { return posted == 1; }, 5));
  EXPECT_FALSE(engine_.frames().runUntil([] { return false; }, 3));
  // The failed wait used up its full limit of 3 seconds in virtual time, hence at least 3000 ms.
  EXPECT_GE(talk_base::TimeDiff(talk_base::Time(), t0), 3000);
}

TEST_F(FrameTest, SceneIsVisibleSizeAndItsLayerIsChildOne) {
  Scene* scene = Scene::create();
  Layer* layer = Layer::create();
  scene->addChild(layer);
  EXPECT_EQ(scene->getContentSize(), director()->getVisibleSize());
  EXPECT_EQ(layer->getContentSize(), director()->getVisibleSize());
  ASSERT_EQ(scene->getChildrenCount(), 2u);
  // The scene makes its own camera as child 0, so the first child added is at index 1. Code that
  // picks children by index must allow for it.
  EXPECT_STREQ(scene->getChildren()[0]->getTypeName(), "Camera");
  EXPECT_EQ(scene->getChildren()[1], layer);
  EXPECT_EQ(scene->getChildren()[0], scene->getDefaultCamera());
}

}  // namespace
}  // namespace vistrel
