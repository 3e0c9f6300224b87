// Eased actions.
#include "platform/engine/action_ease.h"

#include <cmath>

namespace vistrel {

// Passes its own clock through a curve to an inner action, which it holds a reference to and
// starts and stops along with itself. The inner action is driven through update alone, so its own
// elapsed time stays at 0.
ActionEase::ActionEase(ActionInterval* inner)
    : ActionInterval(inner != nullptr ? inner->getDuration() : 0), inner_(inner) {
  if (inner_ != nullptr) inner_->retain();
}

ActionEase::~ActionEase() {
  if (inner_ != nullptr) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  // Must precede the base stop, which clears target_; a second stop then leaves the inner action
  // alone.
  if (target_ != nullptr) inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(t >= 1 ? 1 : ease(t)); }

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
  return createAutoreleased<EaseExponentialIn>(action);
}

float EaseExponentialIn::ease(float t) const {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // Half time gives 2^-5, about 0.03. At t = 0 the formula would give about 0.001, hence the early
  // return.
  return std::pow(2.0f, 10 * (t - 1));
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
  return createAutoreleased<EaseExponentialOut>(action);
}

float EaseExponentialOut::ease(float t) const {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return 1 - std::pow(2.0f, -10 * t);
}

}  // namespace vistrel
