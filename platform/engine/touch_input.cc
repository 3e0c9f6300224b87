// Fingers on the screen, delivered through the director's dispatcher.
#include "platform/engine/touch_input.h"

#include <vector>

#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"

namespace vistrel {

namespace {

// Keeps one Touch per finger that is down and sends its changes to the dispatcher as single-touch
// events, synchronously. The map holds a reference from began() until finish() or reset() gives it
// up. Listeners may call back in here during a send, which governs the order of steps in the
// methods below.
void send(EventTouch::EventCode code, Touch* touch) {
  EventTouch event(code, {touch});
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace

TouchInput* TouchInput::getInstance() {
  static TouchInput* instance = new TouchInput();
  return instance;
}

void TouchInput::began(int id, const Vec2& world) {
  if (touches_.count(id) > 0) cancelled(id, world);
  Touch* touch = new Touch(id, world);
  touches_[id] = touch;
  send(EventTouch::EventCode::BEGAN, touch);
}

void TouchInput::moved(int id, const Vec2& world) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Touch* touch = it->second;
  // A listener may end the finger while it is being delivered.
  touch->retain();
  touch->moveTo(world);
  send(EventTouch::EventCode::MOVED, touch);
  touch->release();
}

void TouchInput::ended(int id, const Vec2& world) {
  finish(EventTouch::EventCode::ENDED, id, world);
}

void TouchInput::cancelled(int id, const Vec2& world) {
  finish(EventTouch::EventCode::CANCELLED, id, world);
}

void TouchInput::cancelAll() {
  std::vector<std::pair<int, Vec2>> down;
  // Ids and places are copied first, because cancelled() erases from touches_ and would invalidate
  // a running iteration.
  for (const auto& [id, touch] : touches_) down.emplace_back(id, touch->getLocation());
  for (const auto& [id, where] : down) cancelled(id, where);
}

void TouchInput::reset() {
  for (auto& [id, touch] : touches_) touch->release();
  touches_.clear();
}

void TouchInput::finish(EventTouch::EventCode code, int id, const Vec2& world) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Touch* touch = it->second;
  // Erased before the send, so listeners already see the finger as up and may begin the same id
  // again. The map's reference now belongs to this call and is released after delivery.
  touches_.erase(it);
  touch->moveTo(world);
  send(code, touch);
  touch->release();
}

}  // namespace vistrel
