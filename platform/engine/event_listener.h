// Event listeners: custom, keyboard and one-by-one touch.
#ifndef PLATFORM_ENGINE_EVENT_LISTENER_H_
#define PLATFORM_ENGINE_EVENT_LISTENER_H_

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace vistrel {

class Node;

// Base of the listeners. A listener is registered either with a fixed
// priority or with the scene-graph priority of a node (topmost node first).
class EventListener : public Ref {
 public:
  enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

  Type getType() const { return type_; }
  // Events are matched to listeners by this id (the name for custom events).
  const std::string& getListenerID() const { return listener_id_; }
  // A disabled listener receives nothing.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isRegistered() const { return registered_; }
  bool isPaused() const { return paused_; }
  int getFixedPriority() const { return fixed_priority_; }
  // The node of a scene-graph listener; null otherwise.
  Node* getAssociatedNode() const { return node_; }

 protected:
  EventListener(Type type, const std::string& listener_id);

 private:
  friend class EventDispatcher;
  Type type_;
  std::string listener_id_;
  bool enabled_ = true;
  bool registered_ = false;
  bool paused_ = false;
  int fixed_priority_ = 0;
  Node* node_ = nullptr;
  uint64_t arrival_ = 0;
};

class EventListenerCustom : public EventListener {
 public:
  // An autoreleased listener for the custom event |name|.
  static EventListenerCustom* create(const std::string& name,
                                     std::function<void(EventCustom*)> callback);
  bool init() { return true; }

  explicit EventListenerCustom(const std::string& name);

  std::function<void(EventCustom*)> onCustomEvent;
};

class EventListenerKeyboard : public EventListener {
 public:
  static constexpr const char* kListenerID = "__keyboard";
  static EventListenerKeyboard* create();
  bool init() { return true; }

  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

  EventListenerKeyboard();
};

// Touches one at a time. A touch belongs to the listeners whose
// onTouchBegan answered true; with swallowing on, the first of them keeps
// it from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static constexpr const char* kListenerID = "__touch_one_by_one";
  static EventListenerTouchOneByOne* create();
  bool init() { return true; }
  EventListenerTouchOneByOne();
  ~EventListenerTouchOneByOne() override;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  friend class EventDispatcher;
  bool owns(const Touch* touch) const;
  void forget(const Touch* touch);

  bool swallow_ = false;
  // Touches claimed in onTouchBegan, retained until they end.
  std::vector<Touch*> claimed_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_EVENT_LISTENER_H_
