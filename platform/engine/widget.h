// UI widgets: the base that turns touches into widget touch events.
#ifndef PLATFORM_ENGINE_WIDGET_H_
#define PLATFORM_ENGINE_WIDGET_H_

#include <functional>

#include "platform/engine/node.h"

namespace vistrel {

class Event;
class EventListenerTouchOneByOne;

namespace ui {

// A node that can take touches. With touch on, a touch that begins inside
// its box (while it is enabled, shown through all its ancestors and
// running) is claimed, swallowed unless told otherwise, and reported:
// BEGAN, MOVED on each move, then ENDED when the touch lifts inside the box
// or CANCELED when it lifts outside (or the system cancels it). The widget
// is highlighted while the touch is inside. Widgets cascade their opacity.
// Anchor (0.5, 0.5).
class Widget : public Node {
 public:
  enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
  enum class TextureResType { LOCAL = 0, PLIST = 1 };
  using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
  using ccWidgetClickCallback = std::function<void(Ref*)>;

  static Widget* create();
  Widget();
  ~Widget() override;
  const char* getTypeName() const override { return "Widget"; }
  void describeContent(std::string& out) const override;
  void onEnter() override;

  // The callback may remove the widget or an ancestor with cleanup; the
  // widget stays valid until it returns.
  void addTouchEventListener(const ccWidgetTouchCallback& callback) { touch_callback_ = callback; }
  // Called after ENDED.
  void addClickEventListener(const ccWidgetClickCallback& callback) { click_callback_ = callback; }

  // A disabled widget takes no touch and shows its disabled look.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touch_enabled_; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallow_; }
  virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
  bool isHighlighted() const { return highlighted_; }
  void setBright(bool bright) { bright_ = bright; }
  bool isBright() const { return bright_; }

  // True when |world| lies in the widget's box.
  virtual bool hitTest(const Vec2& world) const;

 protected:
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // Reports |type| to the callbacks.
  void report(TouchEventType type);
  bool isShown() const;

 private:
  void registerListener();

  bool enabled_ = true;
  bool touch_enabled_ = false;
  bool swallow_ = true;
  bool highlighted_ = false;
  bool bright_ = true;
  ccWidgetTouchCallback touch_callback_;
  ccWidgetClickCallback click_callback_;
  EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace ui
}  // namespace vistrel

#endif  // PLATFORM_ENGINE_WIDGET_H_
