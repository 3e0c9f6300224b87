// Turns the touches on a scrolling view into drags and taps.
#ifndef PLATFORM_ENGINE_SCROLL_TOUCH_TRACKER_H_
#define PLATFORM_ENGINE_SCROLL_TOUCH_TRACKER_H_

#include <functional>

#include "platform/engine/event_listener.h"
#include "platform/engine/geometry.h"

namespace vistrel {

class Node;

// True when |node| runs in the scene and neither it nor an ancestor is hidden.
bool isNodeShown(const Node* node);

// Watches the touches that begin inside the host's box. A touch that moves
// more than kDragThreshold points from where it began drags the view, and
// the nodes inside the view that hold it get a touch cancel; a shorter one
// is a tap. The host reaches the touch either itself (its own listener, of
// scene-graph priority, which swallows unless told otherwise) or through a
// node inside it that claimed it: a button that swallows still lets its
// view scroll. Owned by the host node; main thread only.
class ScrollTouchTracker {
 public:
  static constexpr float kDragThreshold = 10;

  struct Callbacks {
    // The finger moved |moved| points since the drag began (the first call
    // comes with the move that passed the threshold).
    std::function<void(const Vec2& moved)> onDragBegan;
    std::function<void(const Vec2& moved)> onDragMoved;
    std::function<void()> onDragEnded;
    // A touch that began and ended within the threshold, on the host itself.
    std::function<void(Touch*)> onTap;
  };

  ScrollTouchTracker(Node* host, Callbacks callbacks);
  ~ScrollTouchTracker();
  ScrollTouchTracker(const ScrollTouchTracker&) = delete;
  ScrollTouchTracker& operator=(const ScrollTouchTracker&) = delete;

  // The host calls these from its own onEnter and onExit.
  void onHostEnter();
  void onHostExit();

  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const;
  // A disabled tracker takes no new touches.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isDragging() const { return dragging_; }

 private:
  bool insideHost(const Touch* touch) const;
  // True when the host's own listener or a node inside the host holds |touch|.
  bool reachesHost(Touch* touch) const;
  void watchMoved(Touch* touch);
  void watchEnded(Touch* touch, bool cancelled);
  void reset();

  Node* host_;
  Callbacks callbacks_;
  // Of scene-graph priority on the host: decides whether a touch reaches it.
  EventListenerTouchOneByOne* own_ = nullptr;
  // Of fixed priority, registered while the host runs: sees every touch
  // first, swallows none.
  EventListenerTouchOneByOne* watch_ = nullptr;
  bool watching_registered_ = false;
  bool enabled_ = true;
  // The one touch being followed.
  Touch* touch_ = nullptr;
  bool own_holds_ = false;
  bool dragging_ = false;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_SCROLL_TOUCH_TRACKER_H_
