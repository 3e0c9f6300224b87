// Actions: the base classes of everything a node can run over time.
#ifndef PLATFORM_ENGINE_ACTION_H_
#define PLATFORM_ENGINE_ACTION_H_

#include "platform/engine/ref.h"

namespace vistrel {

class Node;

// An action changes its target over time. The action manager starts it on
// its target, steps it every frame with the frame's seconds until it is
// done, then stops it. update(t) applies the state at the fraction t
// (0..1) of the action's time; update(1) leaves the exact end value.
// Main thread only.
class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // Binds the action to |target| and starts its time at 0.
  virtual void startWithTarget(Node* target);
  // Called once when the action leaves the manager, done or not.
  virtual void stop();
  // Advances by |dt| seconds.
  virtual void step(float dt) = 0;
  // Applies the fraction |t| of the action.
  virtual void update(float t) = 0;
  virtual bool isDone() const = 0;
  // The kind in the node-tree dump.
  virtual const char* getTypeName() const { return "Action"; }

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;

  Node* target_ = nullptr;

 private:
  int tag_ = kInvalidTag;
};

// An action that lasts a known time.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }

 protected:
  explicit FiniteTimeAction(float duration) : duration_(duration > 0 ? duration : 0) {}

 private:
  float duration_;
};

// An action spread over its duration. A zero duration ends at its first
// step. The action counts as done once the time stepped reaches its
// duration (to within a microsecond, so that frames that add up to the
// duration end it on the frame they reach it).
class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  // Seconds stepped since the start.
  double getElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

 private:
  double elapsed_ = 0;
  bool stepped_ = false;
};

// An action that happens at once, at its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }

 protected:
  ActionInstant() : FiniteTimeAction(0) {}

 private:
  bool done_ = false;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_ACTION_H_
