// Actions on the virtual clock: timelines of sequences, calls, delays and
// repeats, zero durations, easing, pauses, clean-up, and calls that remove
// their own node.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"

namespace vistrel {
namespace {

// Runs actions on nodes of a live scene and checks positions, counts and call times after whole
// frames of virtual time. SetUp starts a scene and steps one frame, because a scene starts running
// only at a frame; the node added after that enters at once, so its actions advance from the next
// step. Tests move time with engine_ and then read the node. Where an action must end exactly on
// its target, the checks use equality instead of a tolerance.
class ActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = Scene::create();
    Director::getInstance()->runWithScene(scene_);
    engine_.frames().stepFrame();
    node_ = Node::create();
    scene_->addChild(node_);
  }
  // Virtual time at 60 frames a second: 90 stepped frames read as 1.5. Tests use only differences,
  // so the frame spent in SetUp drops out.
  double now() { return static_cast<double>(engine_.frames().framesStepped()) / 60; }

  // Built before SetUp and destroyed after the test body, so the director is there throughout. The
  // two raw pointers below hold no reference; the running scene keeps both objects alive.
  testing::ScopedEngine engine_;
  Scene* scene_ = nullptr;
  Node* node_ = nullptr;
};

TEST_F(ActionTest, FiveShortMovesEndAtOneSecondExactly) {
  std::vector<FiniteTimeAction*> moves;
  for (int i = 1; i <= 5; ++i) moves.push_back(MoveTo::create(0.2f, Vec2(10.0f * i, 3.3f * i)));
  // Negative means the call has not run, which the check one frame before the end relies on.
  double ended = -1;
  moves.push_back(CallFunc::create([&] { ended = now(); }));
  const double start = now();
  node_->runAction(Sequence::createWithVector(moves));
  engine_.frames().stepFrames(12);  // 0.2 s: the first move has ended on its value
  EXPECT_EQ(node_->getPosition(), Vec2(10, 3.3f));
  // 12 + 47 = 59 frames, one short of a second, so the last move is still on its way.
  engine_.frames().stepFrames(47);
  EXPECT_LT(ended, 0);
  EXPECT_NE(node_->getPosition(), Vec2(50, 16.5f));
  // Frame 60 ends the fifth move and runs the call as well. 0.2f is not exactly a fifth, so
  // careless summing of the durations could shift this end by a frame.
  engine_.frames().stepFrame();
  EXPECT_NEAR(ended - start, 1.0, 1e-9);
  EXPECT_EQ(node_->getPosition(), Vec2(50, 16.5f));
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ACallTwoSecondsAndACall) {
  std::vector<double> calls;
  const double start = now();
  // The closing nullptr ends the variable argument list and must stay last.
  node_->runAction(Sequence::create(CallFunc::create([&] { calls.push_back(now() - start); }), DelayTime::create(2),
                                    CallFunc::create([&] { calls.push_back(now() - start); }), nullptr));
  engine_.frames().advanceSeconds(3);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NEAR(calls[0], 1.0 / 60, 1e-9);  // the first frame after the run
  // The delay counts from the start of the sequence, not from the frame that made the first call:
  // the end falls on frame 120, not 121.
  EXPECT_NEAR(calls[1], 2.0, 1e-9);
}

TEST_F(ActionTest, LeftoverTimeGoesToTheNextActionAndZeroDurationsRunAtOnce) {
  node_->runAction(Sequence::create(MoveTo::create(0.25f, Vec2(100, 0)), MoveTo::create(0.25f, Vec2(100, 100)), nullptr));
  Director::getInstance()->step(0.4f);  // one long frame
  EXPECT_FLOAT_EQ(node_->getPositionX(), 100);
  // The first move uses 0.25 s of the 0.4 s and hands on 0.15 s, which is 0.6 of the second move,
  // hence 60 of 100.
  EXPECT_NEAR(node_->getPositionY(), 60, 1e-3);

  Node* other = Node::create();
  scene_->addChild(other);
  int calls = 0;
  other->runAction(Sequence::create(MoveTo::create(0, Vec2(7, 7)), CallFunc::create([&] { ++calls; }),
                                    ScaleTo::create(0, 2, 3), DelayTime::create(0), Hide::create(), nullptr));
  // None of the five actions takes time, so one frame runs them all in order and also removes the
  // finished sequence.
  engine_.frames().stepFrame();
  EXPECT_EQ(other->getPosition(), Vec2(7, 7));
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(other->getScaleX(), 2);
  EXPECT_FLOAT_EQ(other->getScaleY(), 3);
  EXPECT_FALSE(other->isVisible());
  EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ForeverActionsCarryTheirOverflow) {
  node_->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  engine_.frames().advanceSeconds(2.5);
  EXPECT_NEAR(node_->getRotation(), 225, 1e-2);
  engine_.frames().advanceSeconds(100);
  // 100 more seconds add 9000 degrees. Both sides are reduced by 360 so that the check holds
  // whether or not the node wraps its rotation; the wide tolerance allows for float error over
  // 6000 frames.
  EXPECT_NEAR(std::fmod(node_->getRotation(), 360.0f), std::fmod(225.0f + 9000.0f, 360.0f), 0.5);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  // A round of no time runs once a frame, never in a loop.
  int calls = 0;
  node_->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }), nullptr)));
  engine_.frames().stepFrames(3);
  EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, ShapesOfTheIntervalActions) {
  node_->setPosition(0, 0);
  node_->runAction(JumpTo::create(1, Vec2(100, 0), 40, 1));
  engine_.frames().advanceSeconds(0.5);
  EXPECT_NEAR(node_->getPositionX(), 50, 0.01);
  EXPECT_NEAR(node_->getPositionY(), 40, 0.01);  // the top of the arc
  engine_.frames().advanceSeconds(0.5);
  EXPECT_EQ(node_->getPosition(), Vec2(100, 0));

  node_->setRotation(350);
  node_->runAction(RotateTo::create(1, 10));  // the short way, through 360
  engine_.frames().advanceSeconds(0.5);
  // The short way from 350 to 10 is +20, so halfway is 360 and not 0. The rotation may pass 360,
  // which is why the end is compared modulo 360.
  EXPECT_NEAR(node_->getRotation(), 360, 0.01);
  engine_.frames().advanceSeconds(0.5);
  EXPECT_NEAR(std::fmod(node_->getRotation(), 360.0f), 10, 1e-3);

  OrbitCamera* orbit = OrbitCamera::create(1, 1, 0, 0, 180, 0, 0);
  // The test reads the angle through this pointer after frames have run, so it holds its own
  // reference.
  orbit->retain();
  node_->runAction(orbit);
  engine_.frames().advanceSeconds(0.5);
  EXPECT_NEAR(orbit->getAngleZ(), 90, 0.01);
  orbit->release();

  ProgressTimer* timer = ProgressTimer::create(Sprite::create());
  scene_->addChild(timer);
  timer->setPercentage(20);
  timer->runAction(ProgressTo::create(2, 100));
  engine_.frames().advanceSeconds(1);
  // Progress starts from the timer's current 20, not from zero: half of the remaining 80 makes 60.
  EXPECT_NEAR(timer->getPercentage(), 60, 0.01);
  engine_.frames().advanceSeconds(1);
  EXPECT_EQ(timer->getPercentage(), 100);
}

TEST_F(ActionTest, EasingTables) {
  struct Case {
    float t;
    float in;
    float out;
  };
  // The inner values follow 2^(10(t-1)) for in and 1 - 2^(-10t) for out: at 0.5 these are 1/32 and
  // 31/32. At t = 0 the first formula would give about 0.001, and the second misses 1 by as much
  // at t = 1, so the ends must be exactly 0 and 1 for an action to start and finish in place.
  const Case cases[] = {{0, 0, 0}, {0.25f, 0.0055243f, 0.8232233f}, {0.5f, 0.03125f, 0.96875f}, {0.9f, 0.5f, 0.9980469f},
                        {1, 1, 1}};
  ActionInterval* inner = MoveTo::create(1, Vec2());
  EaseExponentialIn* in = EaseExponentialIn::create(inner);
  EaseExponentialOut* out = EaseExponentialOut::create(inner);
  for (const Case& c : cases) {
    EXPECT_NEAR(in->ease(c.t), c.in, 1e-5) << c.t;
    EXPECT_NEAR(out->ease(c.t), c.out, 1e-5) << c.t;
  }
  node_->setPosition(0, 0);
  node_->runAction(EaseExponentialOut::create(MoveTo::create(1, Vec2(100, 0))));
  engine_.frames().advanceSeconds(0.5);
  EXPECT_NEAR(node_->getPositionX(), 96.875, 0.01);
  engine_.frames().advanceSeconds(0.5);
  EXPECT_EQ(node_->getPositionX(), 100);
}

TEST_F(ActionTest, ActionsPauseWithTheirNodeAndTheDirector) {
  node_->runAction(MoveBy::create(1, Vec2(60, 0)));
  engine_.frames().advanceSeconds(0.25);
  const float at = node_->getPositionX();
  node_->pause();
  engine_.frames().advanceSeconds(1);
  EXPECT_EQ(node_->getPositionX(), at);
  node_->resume();
  Director::getInstance()->pause();
  engine_.frames().advanceSeconds(1);
  EXPECT_EQ(node_->getPositionX(), at);
  Director::getInstance()->resume();
  // The first frame after a resume has no time.
  engine_.frames().stepFrames(46);
  // 15 frames ran before the pauses, and the first of these 46 carries no time, so the remaining
  // 45 complete the 60 frames of the move.
  EXPECT_FLOAT_EQ(node_->getPositionX(), 60);

  // A node that is not running holds its actions until it enters.
  Node* waiting = Node::create();
  waiting->runAction(MoveTo::create(0.5f, Vec2(5, 5)));
  engine_.frames().advanceSeconds(1);
  // The node has no parent for these 60 frames; the action manager's hold on its target keeps it
  // alive.
  EXPECT_EQ(waiting->getPosition(), Vec2());
  scene_->addChild(waiting);
  engine_.frames().advanceSeconds(0.5);
  EXPECT_EQ(waiting->getPosition(), Vec2(5, 5));
}

TEST_F(ActionTest, CleanupStopsActionsAndTagsFindThem) {
  Action* move = node_->runAction(MoveBy::create(5, Vec2(100, 0)));
  move->setTag(7);
  node_->runAction(RotateBy::create(5, 90))->setTag(8);
  EXPECT_EQ(node_->getActionByTag(7), move);
  EXPECT_EQ(node_->getActionByTag(9), nullptr);
  node_->stopActionByTag(8);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);

  // Removal drops the parent's reference, so the test needs its own to use the detached node and
  // add it again.
  node_->retain();
  node_->removeFromParentAndCleanup(false);  // kept without clean-up
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  scene_->addChild(node_);
  node_->removeFromParentAndCleanup(true);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
  node_->release();
  EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ACallMayRemoveItsOwnNodeOrAnAncestor) {
  Node* parent = Node::create();
  scene_->addChild(parent);
  Node* child = Node::create();
  parent->addChild(child);
  bool after = false;
  bool valid = false;
  // The call removes the parent, and so cleans up the child, while the child's own sequence is
  // being stepped. The manager must cope with an action that is stopped in the middle of its step.
  child->runAction(Sequence::create(CallFunc::create([&] {
                                      parent->removeFromParentAndCleanup(true);
                                      // Still valid here: the node lives until the call returns.
                                      valid = child->getParent() == parent && !child->isRunning();
                                    }),
                                    CallFunc::create([&] { after = true; }), nullptr));
  Node* self = Node::create();
  scene_->addChild(self);
  self->runAction(Sequence::create(CallFunc::create([self] { self->removeFromParentAndCleanup(true); }),
                                   MoveTo::create(1, Vec2(5, 5)), nullptr));
  // Due in the same frame as the sequence above, whose call already removes the node.
  self->runAction(RemoveSelf::create());
  engine_.frames().stepFrames(90);
  EXPECT_TRUE(valid);
  EXPECT_FALSE(after);  // the clean-up stopped the rest of the sequence
  EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace vistrel
