// Instant actions.
#include "platform/engine/action_instant.h"

#include "platform/engine/node.h"

namespace vistrel {

// Applies a single change to the target, or makes a single call, when the base step runs
// update(1). Each update does nothing once stop has cleared target_.
CallFunc* CallFunc::create(std::function<void()> fn) { return createAutoreleased<CallFunc>(std::move(fn)); }

void CallFunc::update(float) {
  if (!fn_ || target_ == nullptr) return;
  // The function may stop this action and drop the last reference to it.
  retain();
  // Kept in a local because stopping this action inside the call clears target_, and the release
  // below still needs the node.
  Node* target = target_;
  target->retain();
  std::function<void()> fn = fn_;
  fn();
  target->release();
  // Comes last, as it may destroy this action.
  release();
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }

void RemoveSelf::update(float) {
  if (target_ == nullptr) return;
  Node* target = target_;
  // Removal may drop the parent's reference to the node, so this one keeps it valid until the call
  // returns.
  target->retain();
  target->removeFromParentAndCleanup(cleanup_);
  target->release();
}

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }

void Place::update(float) {
  if (target_ != nullptr) target_->setPosition(position_);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }

void Hide::update(float) {
  if (target_ != nullptr) target_->setVisible(false);
}

Show* Show::create() { return createAutoreleased<Show>(); }

void Show::update(float) {
  if (target_ != nullptr) target_->setVisible(true);
}

}  // namespace vistrel
