// ui::Slider.
#include "platform/engine/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/event_dispatcher.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/scroll_touch_tracker.h"
#include "platform/engine/sprite.h"

namespace vistrel {
namespace ui {

// Turns a finger's position into a whole percent and draws that percent as a bar, a progress strip
// and a thumb, all held as child nodes. The touch callbacks go through slideTo(), which calls
// setPercent() and then reports the change to the callback. Changes of picture, size or percent
// end in layoutParts(), which places the parts again from the content size and the percent. The
// listener is made in the constructor, registered in onEnter() and let go in the destructor, so a
// slider answers touches only after it has entered.
Slider* Slider::create() { return createAutoreleased<Slider>(); }

Slider::Slider() {
  listener_ = new EventListenerTouchOneByOne();
  listener_->setSwallowTouches(true);
  // Returning false leaves the touch to other listeners. Only the start is tested against the
  // touch area, so a drag keeps moving the thumb after the finger leaves it.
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
  // The callbacks hold a bare pointer to this slider, so the listener must be off the dispatcher
  // before the slider is gone.
  if (listener_->isRegistered()) getEventDispatcher()->removeEventListener(listener_);
  listener_->release();
}

bool Slider::init() {
  // The pictures are child nodes, so the slider's opacity has to cascade to reach them.
  setCascadeOpacityEnabled(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void Slider::describeContent(std::string& out) const {
  out += " percent=" + std::to_string(percent_);
  out += " bar=\"" + bar_file_ + "\" ball=\"" + ball_file_ + "\" progress=\"" + progress_file_ + "\"";
}

// The part is passed by reference so that the member itself is replaced. It ends up null for an
// empty name or a failed load, and layoutParts() skips null parts.
void Slider::loadPart(Scale9Sprite*& part, const std::string& file, const Rect& insets, int local_z) {
  if (part != nullptr) part->removeFromParent();
  part = file.empty() ? nullptr : Scale9Sprite::create(file, Rect::ZERO, insets);
  if (part == nullptr) return;
  part->setScale9Enabled(scale9_);
  part->setAnchorPoint(Vec2());
  addChild(part, local_z);
}

void Slider::loadBarTexture(const std::string& file) {
  bar_file_ = file;
  // The depths -3, -2 and -1 stack bar, progress and thumb in that order, below children added at
  // 0.
  loadPart(bar_, file, bar_insets_, -3);
  // Without nine-slicing the slider takes the bar's own size.
  if (bar_ != nullptr && !scale9_) Node::setContentSize(bar_->getOriginalSize());
  layoutParts();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled) {
  ball_file_ = normal;
  ball_pressed_file_ = pressed;
  ball_disabled_file_ = disabled;
  if (ball_ != nullptr) ball_->removeFromParent();
  ball_ = normal.empty() ? nullptr : Sprite::create(normal);
  if (ball_ != nullptr) addChild(ball_, -1);
  layoutParts();
}

void Slider::loadProgressBarTexture(const std::string& file) {
  progress_file_ = file;
  loadPart(progress_, file, progress_insets_, -2);
  layoutParts();
}

void Slider::setScale9Enabled(bool enabled) {
  scale9_ = enabled;
  for (Scale9Sprite* part : {bar_, progress_}) {
    if (part != nullptr) part->setScale9Enabled(enabled);
  }
  // The base class call sets the size without a layout, which then runs once below.
  if (bar_ != nullptr && !scale9_) Node::setContentSize(bar_->getOriginalSize());
  layoutParts();
}

void Slider::setCapInsets(const Rect& insets) {
  setCapInsetsBarRenderer(insets);
  setCapInsetProgressBarRenderer(insets);
}

void Slider::setCapInsetsBarRenderer(const Rect& insets) {
  bar_insets_ = insets;
  if (bar_ != nullptr) bar_->setCapInsets(insets);
}

void Slider::setCapInsetProgressBarRenderer(const Rect& insets) {
  progress_insets_ = insets;
  if (progress_ != nullptr) progress_->setCapInsets(insets);
}

void Slider::setContentSize(const Size& size) {
  Node::setContentSize(size);
  layoutParts();
}

void Slider::setBallSize(const Size& size) {
  ball_size_ = size;
  layoutParts();
}

Size Slider::getBallSize() const {
  // One positive side is enough for the set size to win over the picture's.
  if (ball_size_.width > 0 || ball_size_.height > 0 || ball_ == nullptr) return ball_size_;
  return ball_->getContentSize();
}

void Slider::setPercent(int percent) {
  percent_ = std::clamp(percent, 0, 100);
  layoutParts();
}

void Slider::layoutParts() {
  const Size& size = getContentSize();
  // With a width of 200 and 25 percent, x is 50: the progress is 50 wide and the thumb's centre
  // sits at 50.
  const float x = size.width * static_cast<float>(percent_) / 100;
  if (bar_ != nullptr) {
    bar_->setPosition(Vec2());
    bar_->setContentSize(size);
  }
  if (progress_ != nullptr) {
    progress_->setPosition(Vec2());
    progress_->setContentSize(Size(x, size.height));
    progress_->setVisible(percent_ > 0);
  }
  if (ball_ != nullptr) {
    ball_->setPosition(x, size.height / 2);
    const Size ball = getBallSize();
    if (ball.width > 0 && ball.height > 0) ball_->setContentSize(ball);
  }
}

Rect Slider::getTouchArea() const {
  const Size& size = getContentSize();
  const Size ball = getBallSize();
  // A slider 200 by 10 with a thumb 40 high gives Rect(0, -15, 200, 40), reaching 15 beyond the
  // bar on both sides.
  const float height = ball.height > 0 ? ball.height : size.height;
  return Rect(0, (size.height - height) / 2, size.width, height);
}

void Slider::slideTo(const Vec2& world) {
  const float width = getContentSize().width;
  // Written as a negation so that NaN is turned away as well as zero, before the division below.
  if (!(width > 0)) return;
  const float x = convertToNodeSpace(world).x;
  // With a width of 300, x = 100 gives 33, and x = -20 is clamped to 0.
  const int percent = static_cast<int>(std::lround(std::clamp(x / width, 0.0f, 1.0f) * 100));
  // Movement within the same whole percent reports nothing, so the callback sees real changes
  // only.
  if (percent == percent_) return;
  setPercent(percent);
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
