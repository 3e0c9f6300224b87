// Actions over time: moves, jumps, scales, rotations, the orbit tilt,
// progress, delays, and the sequence, spawn and repeat compositions.
#ifndef PLATFORM_ENGINE_ACTION_INTERVAL_H_
#define PLATFORM_ENGINE_ACTION_INTERVAL_H_

#include <initializer_list>
#include <vector>

#include "platform/engine/action.h"
#include "platform/engine/geometry.h"

namespace vistrel {

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  const char* getTypeName() const override { return "MoveTo"; }

 bool init() { return true; }
  MoveTo(float duration, const Vec2& end) : ActionInterval(duration), end_(end) {}

 private:
  Vec2 start_;
  Vec2 end_;
};

// Moves by |delta| from wherever the target is when it starts.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  const char* getTypeName() const override { return "MoveBy"; }
  bool init() { return true; }
  MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}

 private:
  Vec2 start_;
  Vec2 delta_;
};

// Moves to |position| in |jumps| arcs of |height|.
class JumpTo : public ActionInterval {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  const char* getTypeName() const override { return "JumpTo"; }
  bool init() { return true; }
  JumpTo(float duration, const Vec2& end, float height, int jumps)
      : ActionInterval(duration), end_(end), height_(height), jumps_(jumps > 0 ? jumps : 1) {}

 private:
  Vec2 start_;
  Vec2 end_;
  float height_;
  int jumps_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scale_x, float scale_y);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  const char* getTypeName() const override { return "ScaleTo"; }
  bool init() { return true; }
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), end_x_(sx), end_y_(sy) {}

 private:
  float start_x_ = 1, start_y_ = 1;
  float end_x_, end_y_;
};

// Turns to |degrees| the short way round.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  const char* getTypeName() const override { return "RotateTo"; }
  bool init() { return true; }
  RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

 private:
  float start_ = 0;
  float delta_ = 0;
  float end_;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float delta_degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  const char* getTypeName() const override { return "RotateBy"; }
  bool init() { return true; }
  RotateBy(float duration, float delta) : ActionInterval(duration), delta_(delta) {}

 private:
  float start_ = 0;
  float delta_;
};

// A camera orbit about the node: the angles are kept for whoever asks, and
// the node is drawn flat.
class OrbitCamera : public ActionInterval {
 public:
  static OrbitCamera* create(float duration, float radius, float delta_radius, float angle_z, float delta_angle_z,
                             float angle_x, float delta_angle_x);
  void update(float t) override;
  const char* getTypeName() const override { return "OrbitCamera"; }
  bool init() { return true; }
  OrbitCamera(float duration, float radius, float delta_radius, float angle_z, float delta_angle_z, float angle_x,
              float delta_angle_x);

  float getRadius() const { return radius_; }
  float getAngleZ() const { return angle_z_; }
  float getAngleX() const { return angle_x_; }

 private:
  float start_radius_, delta_radius_, start_z_, delta_z_, start_x_, delta_x_;
  float radius_, angle_z_, angle_x_;
};

// Runs a progress timer from its percentage at the start to |percent|.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percent);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  const char* getTypeName() const override { return "ProgressTo"; }
  bool init() { return true; }
  ProgressTo(float duration, float percent) : ActionInterval(duration), end_(percent) {}

 private:
  float start_ = 0;
  float end_;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  void update(float) override {}
  const char* getTypeName() const override { return "DelayTime"; }
  bool init() { return true; }
  explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Runs its actions one after the other. Time left over when one ends goes
// to the next, and several may end in one frame.
class Sequence : public ActionInterval {
 public:
  // Null entries are skipped; with no action the sequence is an empty delay.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
  // The engine-style list ending in nullptr.
  template <class... Rest>
  static Sequence* create(FiniteTimeAction* first, Rest... rest) {
    return create({first, static_cast<FiniteTimeAction*>(rest)...});
  }
  ~Sequence() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  const char* getTypeName() const override { return "Sequence"; }
  bool init() { return true; }
  explicit Sequence(std::vector<FiniteTimeAction*> actions);

 private:
  static float total(const std::vector<FiniteTimeAction*>& actions);
  std::vector<FiniteTimeAction*> actions_;
  // The action running now; those before it have ended.
  size_t current_ = 0;
  bool current_started_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  template <class... Rest>
  static Spawn* create(FiniteTimeAction* first, Rest... rest) {
    return create({first, static_cast<FiniteTimeAction*>(rest)...});
  }
  ~Spawn() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  const char* getTypeName() const override { return "Spawn"; }
  bool init() { return true; }
  explicit Spawn(std::vector<FiniteTimeAction*> actions);

 private:
  static float longest(const std::vector<FiniteTimeAction*>& actions);
  std::vector<FiniteTimeAction*> actions_;
  std::vector<bool> ended_;
};

// Repeats an action until stopped; the time over at each end starts the
// next round.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  ~RepeatForever() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  void update(float) override {}
  bool isDone() const override { return false; }
  const char* getTypeName() const override { return "RepeatForever"; }
  bool init() { return inner_ != nullptr; }
  explicit RepeatForever(ActionInterval* action);

 private:
  ActionInterval* inner_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_ACTION_INTERVAL_H_
