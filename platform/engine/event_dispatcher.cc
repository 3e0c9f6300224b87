// Event delivery.
#include "platform/engine/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/director.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/node.h"

namespace vistrel {

namespace {

std::vector<EventDispatcher*>& liveDispatchers() {
  static std::vector<EventDispatcher*> dispatchers;
  return dispatchers;
}

// Draw order of the running scene: children below z 0 first, then the node,
// then the other children. Later means nearer the player.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, size_t>* order) {
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    numberInDrawOrder(children[i], order);
  }
  order->emplace(node, order->size());
  for (; i < children.size(); ++i) numberInDrawOrder(children[i], order);
}

}  // namespace

EventDispatcher::EventDispatcher() { liveDispatchers().push_back(this); }

EventDispatcher::~EventDispatcher() {
  std::erase(liveDispatchers(), this);
  removeAllEventListeners();
}

void EventDispatcher::forgetDestroyedNode(Node* node) {
  for (EventDispatcher* dispatcher : liveDispatchers()) dispatcher->removeEventListenersForTarget(node);
}

bool EventDispatcher::registerListener(EventListener* listener) {
  if (listener == nullptr || listener->registered_) {
    log("listener is null or already registered");
    return false;
  }
  listener->retain();
  listener->registered_ = true;
  listener->arrival_ = next_arrival_++;
  listeners_.push_back(listener);
  return true;
}

bool EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (node == nullptr || !registerListener(listener)) return false;
  listener->node_ = node;
  listener->fixed_priority_ = 0;
  listener->paused_ = !node->isRunning();
  return true;
}

bool EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (priority == 0) {
    log("fixed priority 0 is reserved for the scene graph");
    return false;
  }
  if (!registerListener(listener)) return false;
  listener->node_ = nullptr;
  listener->fixed_priority_ = priority;
  listener->paused_ = false;
  return true;
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& name, std::function<void(EventCustom*)> callback) {
  EventListenerCustom* listener = EventListenerCustom::create(name, std::move(callback));
  addEventListenerWithFixedPriority(listener, 1);
  return listener;
}

void EventDispatcher::unregister(EventListener* listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  listeners_.erase(it);
  listener->registered_ = false;
  listener->node_ = nullptr;
  listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) { unregister(listener); }

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
  std::vector<EventListener*> doomed;
  for (EventListener* l : listeners_) {
    if (l->type_ == EventListener::Type::CUSTOM && l->listener_id_ == name) doomed.push_back(l);
  }
  for (EventListener* l : doomed) unregister(l);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
  std::vector<EventListener*> doomed;
  for (EventListener* l : listeners_) {
    if (l->type_ == type) doomed.push_back(l);
  }
  for (EventListener* l : doomed) unregister(l);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  if (node == nullptr) return;
  std::vector<EventListener*> doomed;
  for (EventListener* l : listeners_) {
    if (l->node_ == node) doomed.push_back(l);
  }
  for (EventListener* l : doomed) unregister(l);
  if (recursive) {
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
  }
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<EventListener*> doomed = listeners_;
  for (EventListener* l : doomed) unregister(l);
}

void EventDispatcher::setPausedForTarget(Node* node, bool recursive, bool paused) {
  if (node == nullptr) return;
  for (EventListener* l : listeners_) {
    if (l->node_ == node) l->paused_ = paused;
  }
  if (recursive) {
    for (Node* child : node->getChildren()) setPausedForTarget(child, true, paused);
  }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
  setPausedForTarget(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
  setPausedForTarget(node, recursive, false);
}

size_t EventDispatcher::countListeners(const std::string& listener_id) const {
  return std::count_if(listeners_.begin(), listeners_.end(),
                       [&](const EventListener* l) { return l->listener_id_ == listener_id; });
}

std::vector<EventListener*> EventDispatcher::listenersInOrder(const std::string& listener_id) const {
  std::vector<EventListener*> low, graph, high;
  for (EventListener* l : listeners_) {
    if (l->listener_id_ != listener_id || !l->enabled_ || l->paused_) continue;
    if (l->fixed_priority_ < 0) low.push_back(l);
    else if (l->fixed_priority_ > 0) high.push_back(l);
    else graph.push_back(l);
  }
  auto byPriority = [](const EventListener* a, const EventListener* b) {
    return a->fixed_priority_ < b->fixed_priority_;
  };
  std::stable_sort(low.begin(), low.end(), byPriority);
  std::stable_sort(high.begin(), high.end(), byPriority);

  // Only nodes of the running scene take part; the topmost comes first.
  std::unordered_map<const Node*, size_t> draw_order;
  if (Scene* scene = Director::getInstance()->getRunningScene()) numberInDrawOrder(scene, &draw_order);
  std::erase_if(graph, [&](const EventListener* l) { return draw_order.count(l->node_) == 0; });
  std::stable_sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
    return draw_order.at(a->node_) > draw_order.at(b->node_);
  });

  std::vector<EventListener*> order = std::move(low);
  order.insert(order.end(), graph.begin(), graph.end());
  order.insert(order.end(), high.begin(), high.end());
  return order;
}

void EventDispatcher::deliver(Event* event, const std::vector<EventListener*>& order,
                              const std::function<bool(EventListener*)>& deliver_one) {
  // The callbacks may remove or release any listener: each stays alive until
  // the delivery ends, and one that left the registry is skipped.
  for (EventListener* l : order) l->retain();
  for (EventListener* l : order) {
    if (event->isStopped()) break;
    if (!l->registered_ || !l->enabled_ || l->paused_) continue;
    event->current_target_ = l->node_;
    if (deliver_one(l)) break;
  }
  event->current_target_ = nullptr;
  for (EventListener* l : order) l->release();
}

void EventDispatcher::dispatchEvent(Event* event) {
  if (event == nullptr) return;
  switch (event->getType()) {
    case Event::Type::CUSTOM: {
      auto* custom = static_cast<EventCustom*>(event);
      deliver(event, listenersInOrder(custom->getEventName()), [custom](EventListener* l) {
        if (l->type_ != EventListener::Type::CUSTOM) return false;
        auto* listener = static_cast<EventListenerCustom*>(l);
        if (listener->onCustomEvent) listener->onCustomEvent(custom);
        return false;
      });
      break;
    }
    case Event::Type::KEYBOARD: {
      auto* key = static_cast<EventKeyboard*>(event);
      deliver(event, listenersInOrder(EventListenerKeyboard::kListenerID), [key](EventListener* l) {
        auto* listener = static_cast<EventListenerKeyboard*>(l);
        auto& callback = key->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) callback(key->getKeyCode(), key);
        return false;
      });
      break;
    }
    case Event::Type::TOUCH:
      dispatchTouch(static_cast<EventTouch*>(event));
      break;
  }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* user_data) {
  EventCustom event(name);
  event.setUserData(user_data);
  dispatchEvent(&event);
}

std::vector<EventListenerTouchOneByOne*> EventDispatcher::getTouchOwners(const Touch* touch) const {
  std::vector<EventListenerTouchOneByOne*> owners;
  for (EventListener* l : listeners_) {
    if (l->type_ != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
    auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
    if (listener->owns(touch)) owners.push_back(listener);
  }
  return owners;
}

void EventDispatcher::cancelTouch(Touch* touch,
                                  const std::function<bool(EventListenerTouchOneByOne*)>& which) {
  if (touch == nullptr) return;
  // The callbacks may remove or release listeners, and the touch with them.
  touch->retain();
  std::vector<EventListenerTouchOneByOne*> owners = getTouchOwners(touch);
  for (EventListenerTouchOneByOne* l : owners) l->retain();
  for (EventListenerTouchOneByOne* l : owners) {
    if (!l->registered_ || !l->owns(touch) || !which(l)) continue;
    l->forget(touch);
    EventTouch event(EventTouch::EventCode::CANCELLED, {touch});
    event.current_target_ = l->node_;
    if (l->onTouchCancelled) l->onTouchCancelled(touch, &event);
  }
  for (EventListenerTouchOneByOne* l : owners) l->release();
  touch->release();
}

void EventDispatcher::dispatchTouch(EventTouch* event) {
  const std::vector<EventListener*> order = listenersInOrder(EventListenerTouchOneByOne::kListenerID);
  const EventTouch::EventCode code = event->getEventCode();
  for (Touch* touch : event->getTouches()) {
    deliver(event, order, [event, touch, code](EventListener* l) {
      auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
      if (code == EventTouch::EventCode::BEGAN) {
        if (!listener->onTouchBegan || !listener->onTouchBegan(touch, event)) return false;
        if (!listener->registered_) return true;
        touch->retain();
        listener->claimed_.push_back(touch);
        return listener->swallow_;
      }
      if (!listener->owns(touch)) return false;
      const bool swallow = listener->swallow_;
      // Ended and cancelled touches are given up before the callback, which
      // may remove or release the listener.
      switch (code) {
        case EventTouch::EventCode::MOVED:
          if (listener->onTouchMoved) listener->onTouchMoved(touch, event);
          break;
        case EventTouch::EventCode::ENDED:
          listener->forget(touch);
          if (listener->onTouchEnded) listener->onTouchEnded(touch, event);
          break;
        case EventTouch::EventCode::CANCELLED:
          listener->forget(touch);
          if (listener->onTouchCancelled) listener->onTouchCancelled(touch, event);
          break;
        case EventTouch::EventCode::BEGAN:
          break;
      }
      return swallow;
    });
    // Each touch gets its own chance at every listener.
    event->stopped_ = false;
  }
}

}  // namespace vistrel
