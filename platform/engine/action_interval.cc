// Actions over time.
#include "platform/engine/action_interval.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/node.h"
#include "platform/engine/progress_timer.h"

namespace vistrel {

namespace {

// Moves node properties, and other actions, along a fraction of elapsed time. For most leaf
// actions startWithTarget captures the current value and update computes the new one from it, so a
// run must be started before it is updated. Sequence and Spawn turn their fraction back into
// seconds and give each child a fraction of its own, while RepeatForever overrides step and passes
// on the seconds themselves. The compositions hold a reference to each child, and a cleared
// target_ tells them that they were stopped, even in the middle of an update.
constexpr double kEndTolerance = 1e-6;

Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }

}  // namespace

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createAutoreleased<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at the start and not at creation, so a move inside a sequence begins where the previous
  // action left the node.
  start_ = target->getPosition();
}

void MoveTo::update(float t) {
  // The end is set directly because start + (end - start) can miss it by a rounding error.
  if (target_ != nullptr) target_->setPosition(t >= 1 ? end_ : lerp(start_, end_, t));
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveBy::update(float t) {
  // Computed from the start each time, so rounding does not build up over the frames. It also
  // overwrites any other position change made to the node during the run.
  if (target_ != nullptr) target_->setPosition(start_ + delta_ * t);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void JumpTo::update(float t) {
  if (target_ == nullptr) return;
  if (t >= 1) {
    target_->setPosition(end_);
    return;
  }
  // The fraction within the current arc: with 3 jumps, t = 0.5 gives 1.5, so phase 0.5, the top of
  // the second arc.
  const float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  // A parabola that is 0 at both ends of an arc and reaches height_ at phase 0.5. With height 80,
  // phase 0.25 lifts by 80 * 4 * 0.25 * 0.75 = 60.
  const float lift = height_ * 4 * phase * (1 - phase);
  target_->setPosition(lerp(start_, end_, t) + Vec2(0, lift));
}

ScaleTo* ScaleTo::create(float duration, float scale) { return createAutoreleased<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scale_x, float scale_y) {
  return createAutoreleased<ScaleTo>(duration, scale_x, scale_y);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_x_ = target->getScaleX();
  start_y_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (target_ == nullptr) return;
  if (t >= 1) {
    target_->setScaleX(end_x_);
    target_->setScaleY(end_y_);
    return;
  }
  target_->setScaleX(start_x_ + (end_x_ - start_x_) * t);
  target_->setScaleY(start_y_ + (end_y_ - start_y_) * t);
}

RotateTo* RotateTo::create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough to land in
  // -180..180. From 350 to 10 the difference is -340, which becomes +20.
  delta_ = std::fmod(end_ - start_, 360.0f);
  if (delta_ > 180) delta_ -= 360;
  if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
  // Ends at start_ + delta_, which may differ from end_ by whole turns: going from 350 to 10
  // leaves the rotation at 370.
  if (target_ != nullptr) target_->setRotation(t >= 1 ? start_ + delta_ : start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float delta) { return createAutoreleased<RotateBy>(duration, delta); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_ != nullptr) target_->setRotation(start_ + delta_ * t);
}

OrbitCamera::OrbitCamera(float duration, float radius, float delta_radius, float angle_z, float delta_angle_z,
                         float angle_x, float delta_angle_x)
    : ActionInterval(duration),
      start_radius_(radius),
      delta_radius_(delta_radius),
      start_z_(angle_z),
      delta_z_(delta_angle_z),
      start_x_(angle_x),
      delta_x_(delta_angle_x),
      radius_(radius),
      angle_z_(angle_z),
      angle_x_(angle_x) {}

OrbitCamera* OrbitCamera::create(float duration, float radius, float delta_radius, float angle_z,
                                 float delta_angle_z, float angle_x, float delta_angle_x) {
  return createAutoreleased<OrbitCamera>(duration, radius, delta_radius, angle_z, delta_angle_z, angle_x,
                                         delta_angle_x);
}

void OrbitCamera::update(float t) {
  radius_ = start_radius_ + delta_radius_ * t;
  angle_z_ = start_z_ + delta_z_ * t;
  angle_x_ = start_x_ + delta_x_ * t;
}

ProgressTo* ProgressTo::create(float duration, float percent) {
  return createAutoreleased<ProgressTo>(duration, percent);
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* timer = dynamic_cast<ProgressTimer*>(target);
  start_ = timer != nullptr ? timer->getPercentage() : 0;
}

void ProgressTo::update(float t) {
  // The cast gives null both for a cleared target and for a node that is not a progress timer; in
  // either case nothing changes.
  auto* timer = dynamic_cast<ProgressTimer*>(target_);
  if (timer != nullptr) timer->setPercentage(t >= 1 ? end_ : start_ + (end_ - start_) * t);
}

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

float Sequence::total(const std::vector<FiniteTimeAction*>& actions) {
  float sum = 0;
  for (FiniteTimeAction* a : actions) sum += a->getDuration();
  return sum;
}

// The base is initialised before the members, so total reads the list before it is moved into
// actions_.
Sequence::Sequence(std::vector<FiniteTimeAction*> actions)
    : ActionInterval(total(actions)), actions_(std::move(actions)) {
  // One reference per entry, so an action listed twice is retained twice and released twice.
  for (FiniteTimeAction* a : actions_) a->retain();
}

Sequence::~Sequence() {
  for (FiniteTimeAction* a : actions_) a->release();
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return createWithVector(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<FiniteTimeAction*> kept;
  for (FiniteTimeAction* a : actions) {
    if (a != nullptr) kept.push_back(a);
  }
  return createAutoreleased<Sequence>(std::move(kept));
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  current_started_ = false;
}

void Sequence::stop() {
  if (current_ < actions_.size() && current_started_) actions_[current_]->stop();
  current_started_ = false;
  // Past the end, so update finds nothing to run until the next start.
  current_ = actions_.size();
  ActionInterval::stop();
}

// With children of 1, 0 and 2 seconds, t = 0.5 means 1.5 seconds: the first two end in this call
// and the third gets 0.5 / 2 = 0.25.
void Sequence::update(float t) {
  const double now = static_cast<double>(t) * getDuration();
  double start = 0;
  for (size_t i = 0; i < current_ && i < actions_.size(); ++i) start += actions_[i]->getDuration();
  while (current_ < actions_.size() && target_ != nullptr) {
    FiniteTimeAction* action = actions_[current_];
    const double duration = action->getDuration();
    // Each child starts only after the one before it has ended, so it captures the values that one
    // left behind.
    if (!current_started_) {
      action->startWithTarget(target_);
      current_started_ = true;
    }
    // At t = 1 every remaining child is finished, whatever rounding did to the sums.
    if (t >= 1 || now + kEndTolerance >= start + duration) {
      action->update(1);
      // The action may have stopped this sequence (a call that removed the
      // node with cleanup): then nothing more runs.
      if (target_ == nullptr) return;
      action->stop();
      start += duration;
      ++current_;
      current_started_ = false;
      continue;
    }
    // A child of zero duration ends in the branch above, so the divisor is not 0.
    action->update(static_cast<float>((now - start) / duration));
    return;
  }
}

float Spawn::longest(const std::vector<FiniteTimeAction*>& actions) {
  float most = 0;
  for (FiniteTimeAction* a : actions) most = std::max(most, a->getDuration());
  return most;
}

Spawn::Spawn(std::vector<FiniteTimeAction*> actions) : ActionInterval(longest(actions)), actions_(std::move(actions)) {
  for (FiniteTimeAction* a : actions_) a->retain();
}

Spawn::~Spawn() {
  for (FiniteTimeAction* a : actions_) a->release();
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  std::vector<FiniteTimeAction*> kept;
  for (FiniteTimeAction* a : actions) {
    if (a != nullptr) kept.push_back(a);
  }
  return createAutoreleased<Spawn>(std::move(kept));
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  ended_.assign(actions_.size(), false);
  for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i) {
    // Children that already ended were stopped in update. Before the first start ended_ is empty,
    // so nothing is stopped.
    if (i < ended_.size() && !ended_[i]) actions_[i]->stop();
  }
  ended_.assign(actions_.size(), true);
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const double now = static_cast<double>(t) * getDuration();
  // target_ is checked on every pass because a child's update may stop this spawn.
  for (size_t i = 0; i < actions_.size() && target_ != nullptr; ++i) {
    if (ended_[i]) continue;
    const double d = actions_[i]->getDuration();
    // With children of 1 and 2 seconds, t = 0.5 means 1 second: the first ends and the second gets
    // 0.5.
    if (t >= 1 || d <= 0 || now + kEndTolerance >= d) {
      ended_[i] = true;
      actions_[i]->update(1);
      if (target_ == nullptr) return;
      actions_[i]->stop();
    } else {
      actions_[i]->update(static_cast<float>(now / d));
    }
  }
}

// The base duration is 0, so a Sequence or Spawn holding this action would end it at once; the
// repetition works only through step.
RepeatForever::RepeatForever(ActionInterval* action) : ActionInterval(0), inner_(action) {
  if (inner_ != nullptr) inner_->retain();
}

RepeatForever::~RepeatForever() {
  if (inner_ != nullptr) inner_->release();
}

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAutoreleased<RepeatForever>(action); }

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  if (target_ != nullptr) inner_->stop();
  ActionInterval::stop();
}

void RepeatForever::step(float dt) {
  if (target_ == nullptr) return;
  inner_->step(dt);
  // Several short rounds may end in one long frame; a round of no time ends
  // once a frame.
  while (target_ != nullptr && inner_->isDone()) {
    // Must be read before the restart, which sets the elapsed time back to 0. For a round of 0.1
    // seconds, a step of 0.25 leaves 0.15, then 0.05, which goes into the third round.
    const double over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    if (target_ == nullptr) return;
    // A full restart makes the inner action capture its start values again, so a repeated MoveBy
    // carries on from where the last round ended.
    inner_->startWithTarget(target_);
    // A zero-length round would be done again after every step, so without this return the loop
    // would not end.
    if (inner_->getDuration() <= 0 || over <= 0) return;
    inner_->step(static_cast<float>(over));
  }
}

}  // namespace vistrel
