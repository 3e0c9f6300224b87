// Event listeners.
#include "platform/engine/event_listener.h"

#include <algorithm>

namespace vistrel {

EventListener::EventListener(Type type, const std::string& listener_id)
    : type_(type), listener_id_(listener_id) {}

EventListenerCustom::EventListenerCustom(const std::string& name)
    : EventListener(Type::CUSTOM, name) {}

EventListenerCustom* EventListenerCustom::create(const std::string& name,
                                                 std::function<void(EventCustom*)> callback) {
  EventListenerCustom* listener = createAutoreleased<EventListenerCustom>(name);
  listener->onCustomEvent = std::move(callback);
  return listener;
}

EventListenerKeyboard::EventListenerKeyboard() : EventListener(Type::KEYBOARD, kListenerID) {}

EventListenerKeyboard* EventListenerKeyboard::create() {
  return createAutoreleased<EventListenerKeyboard>();
}

EventListenerTouchOneByOne::EventListenerTouchOneByOne()
    : EventListener(Type::TOUCH_ONE_BY_ONE, kListenerID) {}

EventListenerTouchOneByOne::~EventListenerTouchOneByOne() {
  for (Touch* touch : claimed_) touch->release();
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return createAutoreleased<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::owns(const Touch* touch) const {
  return std::find(claimed_.begin(), claimed_.end(), touch) != claimed_.end();
}

void EventListenerTouchOneByOne::forget(const Touch* touch) {
  auto it = std::find(claimed_.begin(), claimed_.end(), touch);
  if (it == claimed_.end()) return;
  Touch* owned = *it;
  claimed_.erase(it);
  owned->release();
}

}  // namespace vistrel
