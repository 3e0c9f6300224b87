// Progress timers: a sprite shown in part, as a clock sweep or a bar.
#ifndef PLATFORM_ENGINE_PROGRESS_TIMER_H_
#define PLATFORM_ENGINE_PROGRESS_TIMER_H_

#include "platform/engine/node.h"

namespace vistrel {

class Sprite;

// Shows the part of its sprite that the percentage (0..100) uncovers.
// RADIAL sweeps clockwise from twelve o'clock around the midpoint (a
// fraction of the size); BAR grows from the midpoint along the axes whose
// change rate is 1. Its content size is the sprite's; anchor (0.5, 0.5).
class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  // Null for a null sprite.
  static ProgressTimer* create(Sprite* sprite);
  ProgressTimer();
  ~ProgressTimer() override;
  bool initWithSprite(Sprite* sprite);

  const char* getTypeName() const override { return "ProgressTimer"; }
  void describeContent(std::string& out) const override;
  void draw(Renderer& renderer, const DrawState& state) override;

  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  // Clamped to 0..100.
  void setPercentage(float percent);
  float getPercentage() const { return percentage_; }
  void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
  const Vec2& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const Vec2& rate) { bar_rate_ = rate; }
  const Vec2& getBarChangeRate() const { return bar_rate_; }
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }
  Sprite* getSprite() const { return sprite_; }
  void setSprite(Sprite* sprite);

  // True when the point |p| (node space) is uncovered at the present
  // percentage.
  bool isShown(const Vec2& p) const;

 private:
  Sprite* sprite_ = nullptr;
  Type type_ = Type::RADIAL;
  float percentage_ = 0;
  Vec2 midpoint_ = Vec2(0.5f, 0.5f);
  Vec2 bar_rate_ = Vec2(1, 1);
  bool reverse_ = false;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_PROGRESS_TIMER_H_
