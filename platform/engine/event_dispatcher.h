// The event dispatcher: registers listeners and delivers touches, keys and
// custom events to them in priority order.
#ifndef PLATFORM_ENGINE_EVENT_DISPATCHER_H_
#define PLATFORM_ENGINE_EVENT_DISPATCHER_H_

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/event_listener.h"

namespace vistrel {

class Node;

// Order of delivery: fixed priorities below 0 (lowest first), then the
// scene-graph listeners of the running scene from the topmost node down,
// then fixed priorities above 0 (lowest first); equal priorities in the
// order of registration. Listeners may be added or removed, their own
// included, while an event is being delivered: a listener removed during a
// delivery receives nothing more, one added receives the next event.
// Main thread only.
class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Registers |listener| for |node|; it is paused while the node is not
  // running. Returns false (and registers nothing) for a null argument or a
  // listener that is already registered.
  bool addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // Registers |listener| with |priority|, which must not be 0.
  bool addEventListenerWithFixedPriority(EventListener* listener, int priority);
  // Registers a custom listener for |name| with fixed priority 1.
  EventListenerCustom* addCustomEventListener(const std::string& name,
                                              std::function<void(EventCustom*)> callback);

  void removeEventListener(EventListener* listener);
  // Removes every listener of the custom event |name|.
  void removeCustomEventListeners(const std::string& name);
  void removeEventListenersForType(EventListener::Type type);
  // Removes the listeners of |node| (and of its descendants when recursive).
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeAllEventListeners();

  void pauseEventListenersForTarget(Node* node, bool recursive = false);
  void resumeEventListenersForTarget(Node* node, bool recursive = false);

  // Delivers |event| to the listeners of its kind.
  void dispatchEvent(Event* event);
  // Delivers a custom event |name| carrying |user_data|.
  void dispatchCustomEvent(const std::string& name, void* user_data = nullptr);

  // The registered touch listeners that hold |touch|, in order of registration.
  std::vector<EventListenerTouchOneByOne*> getTouchOwners(const Touch* touch) const;
  // Takes |touch| from each listener that holds it and for which |which|
  // answers true; each gets its touch-cancelled callback. A scroll view
  // takes a dragged touch from the nodes inside it this way.
  void cancelTouch(Touch* touch, const std::function<bool(EventListenerTouchOneByOne*)>& which);

  // Number of registered listeners with |listener_id|.
  size_t countListeners(const std::string& listener_id) const;

  // Called by ~Node: every live dispatcher drops the node's listeners.
  static void forgetDestroyedNode(Node* node);

 private:
  bool registerListener(EventListener* listener);
  void unregister(EventListener* listener);
  void setPausedForTarget(Node* node, bool recursive, bool paused);
  // The registered, enabled, unpaused listeners for |listener_id| in order of delivery.
  std::vector<EventListener*> listenersInOrder(const std::string& listener_id) const;
  void dispatchTouch(EventTouch* event);
  // Calls |deliver| for each listener in order until the event stops.
  void deliver(Event* event, const std::vector<EventListener*>& order,
               const std::function<bool(EventListener*)>& deliver_one);

  // Retained; in order of registration.
  std::vector<EventListener*> listeners_;
  uint64_t next_arrival_ = 0;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_EVENT_DISPATCHER_H_
