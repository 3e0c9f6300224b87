// ui::ScrollView: a box that shows part of a larger inner container and
// scrolls it by drags and on request.
#ifndef PLATFORM_ENGINE_SCROLL_VIEW_H_
#define PLATFORM_ENGINE_SCROLL_VIEW_H_

#include <memory>
#include <string>

#include "platform/engine/node.h"
#include "platform/engine/scroll_touch_tracker.h"

namespace vistrel {
namespace ui {

// The view's content size is its box; children go into the inner container,
// which is never smaller than the box and is placed by its lower-left corner
// (the inner position, always within bounds: no bounce). Drawing clips the
// children to the box. A new view shows the top left of its container.
// Main thread only.
class ScrollView : public Node {
 public:
  enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

  static ScrollView* create();
  ScrollView();
  ~ScrollView() override;
  bool init() override;
  const char* getTypeName() const override { return "ScrollView"; }
  void describeContent(std::string& out) const override;

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }

  // Children are added to and removed from the inner container.
  using Node::addChild;
  void addChild(Node* child, int local_z, int tag) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  Node* getInnerContainer() const { return inner_; }

  // The box. The inner container grows to cover it.
  void setContentSize(const Size& size) override;
  // At least the box's size on each axis. The top stays where it was.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  // Clamped to the bounds.
  void setInnerContainerPosition(const Vec2& position);
  Vec2 getInnerContainerPosition() const;

  // Moves the container over |seconds| of the clock (at once for 0);
  // |attenuated| slows down towards the end. A drag stops the move.
  void scrollToTop(float seconds, bool attenuated);
  void scrollToBottom(float seconds, bool attenuated);
  void scrollToLeft(float seconds, bool attenuated);
  void scrollToRight(float seconds, bool attenuated);
  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  bool isAutoScrolling() const { return auto_scrolling_; }

  // Touches: a drag of more than 10 points scrolls; see ScrollTouchTracker.
  void setTouchEnabled(bool enabled) { tracker_->setEnabled(enabled); }
  bool isTouchEnabled() const { return tracker_->isEnabled(); }
  void setSwallowTouches(bool swallow) { tracker_->setSwallowTouches(swallow); }
  bool isSwallowTouches() const { return tracker_->isSwallowTouches(); }
  bool isDragging() const { return tracker_->isDragging(); }
  // Children outside the box are cut off when drawn.
  void setClippingEnabled(bool clipping) { clipping_ = clipping; }
  bool isClippingEnabled() const { return clipping_; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void visit(Renderer& renderer, const AffineTransform& parent_transform, uint8_t parent_opacity) override;

 protected:
  // The lowest and highest inner positions.
  Vec2 minInnerPosition() const;
  Vec2 maxInnerPosition() const;
  // Called after every change of the inner position or size.
  virtual void onInnerContainerMoved() {}
  // A touch that tapped the view without dragging it.
  virtual void onTapped(Touch*) {}

 private:
  Vec2 clamp(const Vec2& position) const;
  // How far the container reaches above the box's top edge.
  float aboveTop() const;
  // Sets the container's size, keeping |above| of it above the top edge.
  void resizeInner(const Size& size, float above);
  void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
  void stopAutoScroll();
  void dragTo(const Vec2& moved);

  Direction direction_ = Direction::VERTICAL;
  Node* inner_ = nullptr;
  std::unique_ptr<ScrollTouchTracker> tracker_;
  bool clipping_ = true;
  Vec2 drag_origin_;

  bool auto_scrolling_ = false;
  Vec2 auto_from_;
  Vec2 auto_to_;
  double auto_duration_ = 0;
  double auto_elapsed_ = 0;
  bool auto_attenuated_ = false;
};

}  // namespace ui
}  // namespace vistrel

#endif  // PLATFORM_ENGINE_SCROLL_VIEW_H_
