// Eased actions: an inner action run on a curved time.
#ifndef PLATFORM_ENGINE_ACTION_EASE_H_
#define PLATFORM_ENGINE_ACTION_EASE_H_

#include "platform/engine/action.h"

namespace vistrel {

// Runs |inner| over its own duration with the time bent by ease(t); ease
// keeps 0 at 0 and 1 at 1.
class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  bool init() { return inner_ != nullptr; }
  // The bent time.
  virtual float ease(float t) const = 0;

 protected:
  explicit ActionEase(ActionInterval* inner);

 private:
  ActionInterval* inner_;
};

// Slow start: 2^(10 (t - 1)).
class EaseExponentialIn : public ActionEase {
 public:
  static EaseExponentialIn* create(ActionInterval* action);
  float ease(float t) const override;
  const char* getTypeName() const override { return "EaseExponentialIn"; }
  explicit EaseExponentialIn(ActionInterval* action) : ActionEase(action) {}
};

// Slow end: 1 - 2^(-10 t).
class EaseExponentialOut : public ActionEase {
 public:
  static EaseExponentialOut* create(ActionInterval* action);
  float ease(float t) const override;
  const char* getTypeName() const override { return "EaseExponentialOut"; }
  explicit EaseExponentialOut(ActionInterval* action) : ActionEase(action) {}
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_ACTION_EASE_H_
