// Actions that happen at once: calls, removal, placement, hiding.
#ifndef PLATFORM_ENGINE_ACTION_INSTANT_H_
#define PLATFORM_ENGINE_ACTION_INSTANT_H_

#include <functional>

#include "platform/engine/action.h"
#include "platform/engine/geometry.h"

namespace vistrel {

// Calls a function. The function may remove the running node, or an
// ancestor, with cleanup: the node stays valid until the function returns.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn);
  void update(float t) override;
  const char* getTypeName() const override { return "CallFunc"; }
  bool init() { return true; }
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

 private:
  std::function<void()> fn_;
};

// Removes the target from its parent (with cleanup unless told otherwise).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  void update(float t) override;
  const char* getTypeName() const override { return "RemoveSelf"; }
  bool init() { return true; }
  explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

 private:
  bool cleanup_;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  void update(float t) override;
  const char* getTypeName() const override { return "Place"; }
  bool init() { return true; }
  explicit Place(const Vec2& position) : position_(position) {}

 private:
  Vec2 position_;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
  const char* getTypeName() const override { return "Hide"; }
  bool init() { return true; }
};

class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
  const char* getTypeName() const override { return "Show"; }
  bool init() { return true; }
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_ACTION_INSTANT_H_
