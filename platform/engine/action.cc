// Action base classes.
#include "platform/engine/action.h"

#include <algorithm>

namespace vistrel {

namespace {
// Turns frame seconds into the fraction that update receives; startWithTarget resets this clock,
// so it must come before the steps of each run.
constexpr double kEndTolerance = 1e-6;
}  // namespace

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  stepped_ = false;
}

void ActionInterval::step(float dt) {
  stepped_ = true;
  elapsed_ += std::max(0.f, dt);
  const double d = getDuration();
  if (d <= 0 || elapsed_ + kEndTolerance >= d) {
    update(1);
  } else {
    update(static_cast<float>(elapsed_ / d));
  }
}

bool ActionInterval::isDone() const {
  const double d = getDuration();
  // Without stepped_, an action of zero duration would count as done before its update(1) had run.
  return stepped_ && (d <= 0 || elapsed_ + kEndTolerance >= d);
}

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  // Set before update, which may drop the last reference to this action.
  done_ = true;
  update(1);
}

}  // namespace vistrel
