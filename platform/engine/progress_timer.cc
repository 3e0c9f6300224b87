// Progress timers.
#include "platform/engine/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/engine/renderer.h"
#include "platform/engine/sprite.h"

namespace vistrel {

// Shows a sprite in part, uncovered by a percentage as a sweep around a midpoint or as a bar
// spreading from it. The sprite is retained but not added as a child: draw() reads its picture,
// colour, flips and opacity, and hands the renderer a point test built on isShown().
ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  if (sprite == nullptr) return nullptr;
  ProgressTimer* timer = new ProgressTimer();
  timer->initWithSprite(sprite);
  timer->autorelease();
  return timer;
}

ProgressTimer::ProgressTimer() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

ProgressTimer::~ProgressTimer() {
  if (sprite_ != nullptr) sprite_->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  setSprite(sprite);
  return sprite != nullptr;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  if (sprite == sprite_) return;
  // Retained before the old sprite is released, in case the old one held the last reference to the
  // new one. A null sprite leaves the content size as it was.
  if (sprite != nullptr) sprite->retain();
  if (sprite_ != nullptr) sprite_->release();
  sprite_ = sprite;
  if (sprite_ != nullptr) setContentSize(sprite_->getContentSize());
}

void ProgressTimer::setPercentage(float percent) {
  // std::clamp would let a NaN through, since its comparisons with NaN are false.
  if (std::isnan(percent)) percent = 0;
  percentage_ = std::clamp(percent, 0.f, 100.f);
}

bool ProgressTimer::isShown(const Vec2& p) const {
  const Size& size = getContentSize();
  const float fraction = percentage_ / 100;
  // At zero the tests below would still pass points exactly on the midpoint or the twelve o'clock
  // line.
  if (fraction <= 0) return false;
  if (fraction >= 1) return true;
  if (type_ == Type::RADIAL) {
    const float dx = p.x - midpoint_.x * size.width;
    const float dy = p.y - midpoint_.y * size.height;
    // Clockwise from twelve o'clock, in turns (0..1).
    float turn = std::atan2(dx, dy) / (2 * std::numbers::pi_v<float>);
    // atan2 gives -0.5..0.5 here. A point straight left of the midpoint yields -0.25 and becomes
    // 0.75, so it shows from 75 percent, or from 25 when reversed.
    if (turn < 0) turn += 1;
    if (reverse_) turn = 1 - turn;
    return turn <= fraction;
  }
  // A bar spreads from the midpoint by the fraction of the room on each
  // side, along each axis whose change rate is set.
  auto within = [fraction](float at, float length, float mid, float rate) {
    // The rate is only a switch: any positive value limits the axis in the same way.
    if (rate <= 0 || length <= 0) return true;
    const float m = mid * length;
    // With length 100, mid 0.25 and fraction 0.4, m is 25 and the shown span runs from 15 to 55.
    const float lo = m - fraction * m;
    const float hi = m + fraction * (length - m);
    return at >= lo && at <= hi;
  };
  return within(p.x, size.width, midpoint_.x, bar_rate_.x) && within(p.y, size.height, midpoint_.y, bar_rate_.y);
}

void ProgressTimer::draw(Renderer& renderer, const DrawState& state) {
  if (sprite_ == nullptr || percentage_ <= 0) return;
  const std::function<bool(const Vec2&)> keep = [this](const Vec2& p) { return isShown(p); };
  // The sprite's picture in the timer's box, with the sprite's own look.
  const Size& own = getContentSize();
  const Size& size = sprite_->getContentSize();
  Rect dest = sprite_->getPictureRect();
  if (size.width > 0 && size.height > 0) {
    // The timer's content size may differ from the sprite's: 200 wide over a sprite 100 wide
    // doubles the picture's x and width.
    const float sx = own.width / size.width, sy = own.height / size.height;
    dest = Rect(dest.origin.x * sx, dest.origin.y * sy, dest.size.width * sx, dest.size.height * sy);
  }
  DrawState tinted = state;
  tinted.opacity = static_cast<uint8_t>(uint32_t{state.opacity} * sprite_->getOpacity() / 255);
  // What isShown() answers from, for a renderer that compares frames.
  uint64_t shape = 0x51ed270b;
  for (float f : {percentage_, midpoint_.x, midpoint_.y, bar_rate_.x, bar_rate_.y, own.width, own.height,
                  static_cast<float>(type_ == Type::RADIAL), static_cast<float>(reverse_)}) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    shape = (shape ^ bits) * 1099511628211ull;
  }
  // A full timer passes no filter. |keep| is a local, so its pointer is valid only until draw()
  // returns. The low bit keeps the key from being zero.
  renderer.drawTexture(tinted, dest, sprite_->getTextureSource(), sprite_->isFlippedX(), sprite_->isFlippedY(),
                       sprite_->getColor(), percentage_ < 100 ? &keep : nullptr, shape | 1);
}

void ProgressTimer::describeContent(std::string& out) const {
  char text[64];
  std::snprintf(text, sizeof(text), " type=%s percent=%g", type_ == Type::RADIAL ? "radial" : "bar", percentage_);
  out += text;
  if (sprite_ != nullptr) out += " image=\"" + sprite_->getImageName() + "\"";
  Node::describeContent(out);
}

}  // namespace vistrel
