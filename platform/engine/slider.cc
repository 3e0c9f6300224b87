// ui::Slider.
#include "platform/engine/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/event_dispatcher.h"
#include "platform/engine/scroll_touch_tracker.h"

namespace vistrel {
namespace ui {

Slider* Slider::create() { return createAutoreleased<Slider>(); }

Slider::Slider() {
  listener_ = new EventListenerTouchOneByOne();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* touch, Event*) {
    if (!enabled_ || !isNodeShown(this)) return false;
    if (!getTouchArea().containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    slideTo(touch->getLocation());
    return true;
  };
  listener_->onTouchMoved = [this](Touch* touch, Event*) { slideTo(touch->getLocation()); };
  listener_->onTouchEnded = [this](Touch* touch, Event*) { slideTo(touch->getLocation()); };
}

Slider::~Slider() {
  if (listener_->isRegistered()) getEventDispatcher()->removeEventListener(listener_);
  listener_->release();
}

bool Slider::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void Slider::describeContent(std::string& out) const {
  out += " percent=" + std::to_string(percent_);
  out += " bar=\"" + bar_file_ + "\" ball=\"" + ball_file_ + "\" progress=\"" + progress_file_ + "\"";
}

void Slider::loadBarTexture(const std::string& file) { bar_file_ = file; }

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled) {
  ball_file_ = normal;
  ball_pressed_file_ = pressed;
  ball_disabled_file_ = disabled;
}

void Slider::loadProgressBarTexture(const std::string& file) { progress_file_ = file; }

void Slider::setPercent(int percent) { percent_ = std::clamp(percent, 0, 100); }

Rect Slider::getTouchArea() const {
  const Size& size = getContentSize();
  const float height = ball_size_.height > 0 ? ball_size_.height : size.height;
  return Rect(0, (size.height - height) / 2, size.width, height);
}

void Slider::slideTo(const Vec2& world) {
  const float width = getContentSize().width;
  if (!(width > 0)) return;
  const float x = convertToNodeSpace(world).x;
  const int percent = static_cast<int>(std::lround(std::clamp(x / width, 0.0f, 1.0f) * 100));
  if (percent == percent_) return;
  percent_ = percent;
  if (!callback_) return;
  // The listener may remove the slider.
  retain();
  callback_(this, EventType::ON_PERCENTAGE_CHANGED);
  release();
}

void Slider::onEnter() {
  Node::onEnter();
  // A clean-up took the listener; a slider that enters again slides again.
  if (!listener_->isRegistered()) getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

}  // namespace ui
}  // namespace vistrel
