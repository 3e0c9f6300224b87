// Reference counting and the autorelease pool.
#include "platform/engine/ref.h"

#include <algorithm>

#include "platform/engine/engine_log.h"
#include "platform/engine/scheduler.h"

namespace vistrel {

Ref::Ref() = default;

Ref::~Ref() {
  if (autorelease_count_ > 0) AutoreleasePool::getInstance()->removeObject(this);
  if (scheduled_ > 0) Scheduler::forgetDestroyedTarget(this);
}

void Ref::retain() { ++reference_count_; }

void Ref::release() {
  if (reference_count_ == 0) {
    log("release of an object without references");
    return;
  }
  if (--reference_count_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance()->addObject(this);
  return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
  static AutoreleasePool* pool = new AutoreleasePool();
  return pool;
}

void AutoreleasePool::addObject(Ref* object) {
  if (object == nullptr) return;
  ++object->autorelease_count_;
  objects_.push_back(object);
}

void AutoreleasePool::clear() {
  // A release may delete objects whose destructors autorelease others or
  // delete further pooled objects: the drain works on a private list, and a
  // deleted object's remaining entries in it are nulled by removeObject().
  std::vector<Ref*> pending;
  pending.swap(objects_);
  draining_ = &pending;
  for (Ref*& entry : pending) {
    Ref* object = entry;
    if (object == nullptr) continue;
    entry = nullptr;
    --object->autorelease_count_;
    object->release();
  }
  draining_ = nullptr;
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

void AutoreleasePool::removeObject(Ref* object) {
  std::erase(objects_, object);
  if (draining_ != nullptr) std::replace(draining_->begin(), draining_->end(), object, static_cast<Ref*>(nullptr));
  object->autorelease_count_ = 0;
}

}  // namespace vistrel
