// UI widgets.
#include "platform/engine/widget.h"

#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"

namespace vistrel {
namespace ui {

Widget* Widget::create() { return createAutoreleased<Widget>(); }

Widget::Widget() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setCascadeOpacityEnabled(true);
}

Widget::~Widget() {
  if (listener_ != nullptr) listener_->release();
}

void Widget::registerListener() {
  if (listener_ == nullptr) {
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
  }
  if (!listener_->isRegistered()) getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::onEnter() {
  Node::onEnter();
  // A clean-up drops the listener: register it again on each entry.
  if (touch_enabled_) registerListener();
}

void Widget::setTouchEnabled(bool enabled) {
  touch_enabled_ = enabled;
  if (enabled) {
    registerListener();
  } else if (listener_ != nullptr && listener_->isRegistered()) {
    getEventDispatcher()->removeEventListener(listener_);
  }
}

void Widget::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  if (listener_ != nullptr) listener_->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
  enabled_ = enabled;
  bright_ = enabled;
  if (!enabled) highlighted_ = false;
}

bool Widget::isShown() const {
  for (const Node* n = this; n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

bool Widget::hitTest(const Vec2& world) const {
  const Vec2 local = convertToNodeSpace(world);
  const Size& size = getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(local);
}

void Widget::report(TouchEventType type) {
  // The callbacks may remove the widget: keep it until they return.
  retain();
  ccWidgetTouchCallback touch = touch_callback_;
  if (touch) touch(this, type);
  if (type == TouchEventType::ENDED && click_callback_) {
    ccWidgetClickCallback click = click_callback_;
    click(this);
  }
  release();
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
  if (!enabled_ || !touch_enabled_ || !isRunning() || !isShown() || !hitTest(touch->getLocation())) return false;
  setHighlighted(true);
  report(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  setHighlighted(hitTest(touch->getLocation()));
  report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
  const bool inside = hitTest(touch->getLocation());
  setHighlighted(false);
  report(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch*, Event*) {
  setHighlighted(false);
  report(TouchEventType::CANCELED);
}

void Widget::describeContent(std::string& out) const {
  if (!enabled_) out += " enabled=0";
  if (touch_enabled_) out += " touch=1";
  if (highlighted_) out += " highlighted=1";
  Node::describeContent(out);
}

}  // namespace ui
}  // namespace vistrel
