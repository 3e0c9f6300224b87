// Design resolution policies and the visible size for a few frames.
#include <gtest/gtest.h>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"

namespace vistrel {
namespace {

// The launch's rule: fixed width below a 1.5 aspect, fixed height from it on.
ResolutionPolicy policyFor(const Size& frame) {
  // An aspect of exactly 1.5, such as 1440 x 960, goes to FIXED_HEIGHT.
  return frame.width / frame.height < 1.5f ? ResolutionPolicy::FIXED_WIDTH : ResolutionPolicy::FIXED_HEIGHT;
}

// A frame, the policy the rule has to pick for it, and the visible size in design units. For 1920
// x 1080 the height is fixed: 1080 / 640 = 1.6875 pixels a unit, and 1920 / 1.6875 = 1137.78 units
// across.
struct PolicyCase {
  Size frame;
  ResolutionPolicy policy;
  Size visible;
};

TEST(GLViewTest, VisibleSizeFollowsThePolicy) {
  const PolicyCase cases[] = {
      {Size(1440, 960), ResolutionPolicy::FIXED_HEIGHT, Size(960, 640)},
      {Size(1280, 960), ResolutionPolicy::FIXED_WIDTH, Size(960, 720)},
      {Size(1920, 1080), ResolutionPolicy::FIXED_HEIGHT, Size(1137.7778f, 640)},
      {Size(2048, 1536), ResolutionPolicy::FIXED_WIDTH, Size(960, 720)},
      {Size(480, 320), ResolutionPolicy::FIXED_HEIGHT, Size(960, 640)},
  };
  for (const PolicyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frame.width << "x" << c.frame.height);
    // A new engine for each row, so that no policy or frame carries over from the row before.
    testing::ScopedEngine engine(c.frame);
    GLView* view = Director::getInstance()->getOpenGLView();
    ASSERT_EQ(policyFor(c.frame), c.policy);
    view->setDesignResolutionSize(960, 640, c.policy);
    EXPECT_NEAR(Director::getInstance()->getVisibleSize().width, c.visible.width, 1e-3);
    EXPECT_NEAR(Director::getInstance()->getVisibleSize().height, c.visible.height, 1e-3);
    EXPECT_EQ(Director::getInstance()->getWinSize(), view->getDesignResolutionSize());
    EXPECT_EQ(Director::getInstance()->getVisibleOrigin(), Vec2());
    // The frame's top-left pixel is the world's upper-left corner.
    const Vec2 corner = view->convertFrameToWorld(Vec2(0, 0));
    // World y grows upwards, so the frame's row 0 maps to the full visible height.
    EXPECT_NEAR(corner.y, c.visible.height, 1e-3);
  }
}

TEST(GLViewTest, FrameChangeReappliesThePolicyAndDegenerateInputIsSafe) {
  testing::ScopedEngine engine(Size(1280, 960));
  GLView* view = Director::getInstance()->getOpenGLView();
  view->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_WIDTH);
  // The policy is not set again here: 1920 / 960 is 2 pixels a unit, so the height becomes 960 / 2
  // = 480.
  view->setFrameSize(1920, 960);
  EXPECT_EQ(view->getVisibleSize(), Size(960, 480));
  view->setFrameSize(0, 0);
  // An empty frame yields an empty visible size, not the result of a division by zero.
  EXPECT_EQ(view->getVisibleSize(), Size(0, 0));
  view->setFrameSize(1280, 720);
  view->setDesignResolutionSize(0, 640, ResolutionPolicy::FIXED_HEIGHT);
  // A zero design width drops the policy, and the visible size falls back to the frame's own
  // pixels.
  EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::NONE);
  EXPECT_EQ(view->getVisibleSize(), Size(1280, 720));
}

TEST(GLViewTest, TitleAndDefaultFrame) {
  // The default frame size is static and outlives this test, so it is put back below.
  const Size saved = GLView::getDefaultFrameSize();
  GLView::setDefaultFrameSize(Size(2340, 1080));
  GLView* view = GLView::create("Fenn");
  EXPECT_EQ(view->getViewName(), "Fenn");
  EXPECT_EQ(view->getFrameSize(), Size(2340, 1080));
  GLView::setDefaultFrameSize(saved);
  AutoreleasePool::getInstance()->clear();
}

}  // namespace
}  // namespace vistrel
