// ui::ScrollView: the inner container's bounds, timed scrolls on the virtual
// clock, drags against taps, and nodes inside that lose a dragged touch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/scroll_view.h"
#include "platform/engine/widget.h"
#include "platform/engine/tests/widget_fixture.h"

namespace vistrel {
namespace {

using testing::touchBegan;
using testing::touchEnded;
using testing::touchMoved;

class ScrollViewTest : public WidgetTest {
 protected:
  // A vertical view of 200 x 100 at (100, 100) over a container 200 x 400.
  ui::ScrollView* addVerticalView() {
    ui::ScrollView* view = ui::ScrollView::create();
    view->setDirection(ui::ScrollView::Direction::VERTICAL);
    view->setContentSize(Size(200, 100));
    view->setPosition(100, 100);
    view->setInnerContainerSize(Size(200, 400));
    layer_->addChild(view);
    return view;
  }
};

TEST_F(ScrollViewTest, StartsAtTheTopAndScrollsToItOverTheGivenTime) {
  ui::ScrollView* view = addVerticalView();
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));
  view->jumpToBottom();
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));

  view->scrollToTop(0.1f, false);
  EXPECT_TRUE(view->isAutoScrolling());
  engine_.frames().stepFrames(3);  // 0.05 s: half way, linearly
  EXPECT_NEAR(view->getInnerContainerPosition().y, -150, 0.5);
  engine_.frames().stepFrames(3);
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));
  EXPECT_FALSE(view->isAutoScrolling());

  // Attenuated: ahead of the linear path half way, on the target at the end.
  view->jumpToBottom();
  view->scrollToTop(0.1f, true);
  engine_.frames().stepFrames(3);
  EXPECT_LT(view->getInnerContainerPosition().y, -200);
  engine_.frames().stepFrames(3);
  EXPECT_EQ(view->getInnerContainerPosition().y, -300);
}

TEST_F(ScrollViewTest, InnerContainerCoversTheBoxAndKeepsItsTop) {
  ui::ScrollView* view = addVerticalView();
  view->setInnerContainerSize(Size(50, 60));  // smaller than the box
  EXPECT_EQ(view->getInnerContainerSize(), Size(200, 100));
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));

  view->setInnerContainerSize(Size(200, 250));
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -150));  // the top in view
  view->setInnerContainerPosition(Vec2(30, 40));
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));  // clamped
  view->setInnerContainerPosition(Vec2(0, -1000));
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -150));
  view->setInnerContainerSize(Size(NAN, INFINITY));
  EXPECT_EQ(view->getInnerContainerSize(), Size(200, 100));
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
  view->setInnerContainerSize(Size(200, 250));

  // Children go into the container and scroll with it.
  Node* child = Node::create();
  view->addChild(child, 3, 77);
  EXPECT_EQ(child->getParent(), view->getInnerContainer());
  EXPECT_EQ(view->getInnerContainer()->getChildByTag(77), child);
  view->removeChild(child);
  EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, HorizontalViewJumpsToItsRightEnd) {
  ui::ScrollView* view = ui::ScrollView::create();
  view->setDirection(ui::ScrollView::Direction::HORIZONTAL);
  view->setContentSize(Size(300, 100));
  view->setInnerContainerSize(Size(740, 100));
  layer_->addChild(view);
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
  view->jumpToRight();
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-440, 0));
  view->jumpToLeft();
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, DragFollowsTheFingerWithinBoundsAlongItsDirection) {
  ui::ScrollView* view = addVerticalView();
  view->jumpToBottom();
  touchBegan(1, Vec2(150, 120));
  touchMoved(1, Vec2(150, 110));  // 10 points: not yet a drag
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
  EXPECT_FALSE(view->isDragging());
  touchMoved(1, Vec2(170, 100));  // past the threshold, sideways part ignored
  EXPECT_TRUE(view->isDragging());
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -20));
  touchMoved(1, Vec2(150, -900));  // far beyond: stops at the top
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));
  touchEnded(1, Vec2(150, -900));
  EXPECT_FALSE(view->isDragging());

  // A drag stops a timed scroll.
  view->scrollToBottom(1.0f, false);
  engine_.frames().stepFrame();
  touchBegan(2, Vec2(150, 150));
  touchMoved(2, Vec2(150, 130));
  EXPECT_FALSE(view->isAutoScrolling());
  touchEnded(2, Vec2(150, 130));

  // Hidden or outside: no drag.
  const Vec2 before = view->getInnerContainerPosition();
  touchBegan(3, Vec2(50, 150));
  touchMoved(3, Vec2(50, 250));
  touchEnded(3, Vec2(50, 250));
  view->setVisible(false);
  touchBegan(4, Vec2(150, 150));
  touchMoved(4, Vec2(150, 190));
  touchEnded(4, Vec2(150, 190));
  EXPECT_EQ(view->getInnerContainerPosition(), before);
}

TEST_F(ScrollViewTest, ADragCancelsTheSwallowingNodeInsideAndATapReachesIt) {
  ui::ScrollView* view = addVerticalView();
  // A button-like node in the container, in view at (120..180, 320..380) of
  // the container, which starts scrolled to y = -300.
  addLoggingNode(view, Vec2(20, 320), Size(60, 60), "button");

  touchBegan(1, Vec2(150, 150));
  touchEnded(1, Vec2(155, 145));
  EXPECT_EQ((std::vector<std::string>{"button began", "button ended"}), log_);

  log_.clear();
  touchBegan(2, Vec2(150, 150));
  touchMoved(2, Vec2(150, 130));
  touchEnded(2, Vec2(150, 130));
  EXPECT_EQ((std::vector<std::string>{"button began", "button cancelled"}), log_);
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));  // already at the top
  touchBegan(3, Vec2(150, 130));
  touchMoved(3, Vec2(150, 190));
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -240));
  touchEnded(3, Vec2(150, 190));
}

TEST_F(ScrollViewTest, AButtonInsideReportsCanceledWhenTheTouchBecomesADrag) {
  ui::ScrollView* view = addVerticalView();
  ui::Widget* button = ui::Widget::create();
  button->setContentSize(Size(60, 60));
  button->setPosition(50, 350);  // world (120..180, 120..180) at the start
  button->setTouchEnabled(true);
  std::vector<int> events;
  button->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType type) { events.push_back(static_cast<int>(type)); });
  view->addChild(button);

  testing::tap(Vec2(150, 150));
  EXPECT_EQ((std::vector<int>{0, 2}), events);  // BEGAN, ENDED
  events.clear();
  touchBegan(1, Vec2(150, 150));
  touchMoved(1, Vec2(150, 155));
  touchMoved(1, Vec2(150, 165));
  touchMoved(1, Vec2(150, 175));
  touchEnded(1, Vec2(150, 175));
  // MOVED within the threshold, then CANCELED as the drag takes over.
  EXPECT_EQ((std::vector<int>{0, 1, 3}), events);
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -275));
  EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ScrollViewTest, ACancelHandlerMayRemoveTheViewItself) {
  ui::ScrollView* view = addVerticalView();
  ui::Widget* button = ui::Widget::create();
  button->setContentSize(Size(60, 60));
  button->setPosition(50, 350);
  button->setTouchEnabled(true);
  button->addTouchEventListener([view](Ref*, ui::Widget::TouchEventType type) {
    if (type == ui::Widget::TouchEventType::CANCELED) view->removeFromParent();
  });
  view->addChild(button);
  engine_.frames().stepFrame();  // the layer holds the only reference now
  touchBegan(1, Vec2(150, 150));
  touchMoved(1, Vec2(150, 180));  // the view goes with its button
  touchMoved(1, Vec2(150, 200));
  touchEnded(1, Vec2(150, 200));
  EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, SwallowingDecidesWhetherTheTouchGoesOnBelow) {
  addLoggingNode(layer_, Vec2(0, 0), Size(1280, 720), "below", false);
  ui::ScrollView* view = addVerticalView();
  touchBegan(1, Vec2(150, 150));
  touchEnded(1, Vec2(150, 150));
  EXPECT_TRUE(log_.empty());

  view->setSwallowTouches(false);
  touchBegan(2, Vec2(150, 150));
  touchMoved(2, Vec2(150, 170));
  touchEnded(2, Vec2(150, 170));
  EXPECT_EQ((std::vector<std::string>{"below began", "below ended"}), log_);
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -280));

  // A popup over the view that swallows keeps it from scrolling.
  log_.clear();
  addLoggingNode(layer_, Vec2(0, 0), Size(1280, 720), "popup");
  touchBegan(3, Vec2(150, 150));
  touchMoved(3, Vec2(150, 200));
  touchEnded(3, Vec2(150, 200));
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -280));
  EXPECT_EQ((std::vector<std::string>{"popup began", "popup ended"}), log_);
}

}  // namespace
}  // namespace vistrel
