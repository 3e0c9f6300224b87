// Drags and taps on scrolling views.
#include "platform/engine/scroll_touch_tracker.h"

#include <climits>

#include "platform/engine/event_dispatcher.h"
#include "platform/engine/node.h"

namespace vistrel {

namespace {

// Ahead of every listener an app registers.
constexpr int kWatchPriority = INT_MIN + 1;

bool isInside(const Node* node, const Node* ancestor) {
  for (const Node* n = node != nullptr ? node->getParent() : nullptr; n != nullptr; n = n->getParent()) {
    if (n == ancestor) return true;
  }
  return false;
}

}  // namespace

bool isNodeShown(const Node* node) {
  if (node == nullptr || !node->isRunning()) return false;
  for (const Node* n = node; n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

ScrollTouchTracker::ScrollTouchTracker(Node* host, Callbacks callbacks)
    : host_(host), callbacks_(std::move(callbacks)) {
  own_ = new EventListenerTouchOneByOne();
  own_->setSwallowTouches(true);
  own_->onTouchBegan = [this](Touch* touch, Event*) {
    if (touch != touch_) return false;
    own_holds_ = true;
    return true;
  };
  watch_ = new EventListenerTouchOneByOne();
  watch_->onTouchBegan = [this](Touch* touch, Event*) {
    if (touch_ != nullptr || !enabled_ || !isNodeShown(host_) || !insideHost(touch)) return false;
    touch_ = touch;
    touch_->retain();
    return true;
  };
  watch_->onTouchMoved = [this](Touch* touch, Event*) { watchMoved(touch); };
  watch_->onTouchEnded = [this](Touch* touch, Event*) { watchEnded(touch, false); };
  watch_->onTouchCancelled = [this](Touch* touch, Event*) { watchEnded(touch, true); };
}

ScrollTouchTracker::~ScrollTouchTracker() {
  // A delivery under way may still hold the listeners: they must not call back.
  for (EventListenerTouchOneByOne* l : {own_, watch_}) {
    l->onTouchBegan = nullptr;
    l->onTouchMoved = nullptr;
    l->onTouchEnded = nullptr;
    l->onTouchCancelled = nullptr;
  }
  if (watch_->isRegistered()) host_->getEventDispatcher()->removeEventListener(watch_);
  if (own_->isRegistered()) host_->getEventDispatcher()->removeEventListener(own_);
  reset();
  own_->release();
  watch_->release();
}

void ScrollTouchTracker::onHostEnter() {
  EventDispatcher* dispatcher = host_->getEventDispatcher();
  // A clean-up took the host's listeners; a host that enters again scrolls again.
  if (!own_->isRegistered()) dispatcher->addEventListenerWithSceneGraphPriority(own_, host_);
  if (!watch_->isRegistered()) dispatcher->addEventListenerWithFixedPriority(watch_, kWatchPriority);
}

void ScrollTouchTracker::onHostExit() {
  if (watch_->isRegistered()) host_->getEventDispatcher()->removeEventListener(watch_);
  const bool was_dragging = dragging_;
  reset();
  if (was_dragging && callbacks_.onDragEnded) callbacks_.onDragEnded();
}

void ScrollTouchTracker::setSwallowTouches(bool swallow) { own_->setSwallowTouches(swallow); }

bool ScrollTouchTracker::isSwallowTouches() const { return own_->isSwallowTouches(); }

bool ScrollTouchTracker::insideHost(const Touch* touch) const {
  const Vec2 local = host_->convertToNodeSpace(touch->getLocation());
  const Size& size = host_->getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool ScrollTouchTracker::reachesHost(Touch* touch) const {
  if (own_holds_) return true;
  for (EventListenerTouchOneByOne* owner : host_->getEventDispatcher()->getTouchOwners(touch)) {
    if (isInside(owner->getAssociatedNode(), host_)) return true;
  }
  return false;
}

void ScrollTouchTracker::watchMoved(Touch* touch) {
  if (touch != touch_) return;
  const Vec2 moved = touch->getLocation() - touch->getStartLocation();
  if (dragging_) {
    if (callbacks_.onDragMoved) callbacks_.onDragMoved(moved);
    return;
  }
  if (moved.distance(Vec2()) <= kDragThreshold || !reachesHost(touch)) return;
  dragging_ = true;
  // The nodes inside the view let the touch go: it scrolls now. Their
  // cancel handlers may remove the view, and this tracker with it.
  Node* host = host_;
  host->retain();
  host->getEventDispatcher()->cancelTouch(touch, [host](EventListenerTouchOneByOne* l) {
    return isInside(l->getAssociatedNode(), host);
  });
  if (dragging_ && host->isRunning() && callbacks_.onDragBegan) callbacks_.onDragBegan(moved);
  host->release();
}

void ScrollTouchTracker::watchEnded(Touch* touch, bool cancelled) {
  if (touch != touch_) return;
  const bool was_dragging = dragging_;
  const bool tap = !dragging_ && !cancelled && own_holds_;
  reset();
  if (was_dragging && callbacks_.onDragEnded) callbacks_.onDragEnded();
  if (tap && callbacks_.onTap) callbacks_.onTap(touch);
}

void ScrollTouchTracker::reset() {
  if (touch_ != nullptr) touch_->release();
  touch_ = nullptr;
  own_holds_ = false;
  dragging_ = false;
}

}  // namespace vistrel
