// Events delivered by the event dispatcher: touches, keys and custom events.
#ifndef PLATFORM_ENGINE_EVENT_H_
#define PLATFORM_ENGINE_EVENT_H_

#include <string>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

namespace vistrel {

class Node;

// One finger. Locations are in world (design-resolution) coordinates with
// the origin at the lower left.
class Touch : public Ref {
 public:
  explicit Touch(int id, const Vec2& location);

  int getID() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  // Moves the finger; the old location becomes the previous one.
  void moveTo(const Vec2& location);

 private:
  int id_;
  Vec2 start_;
  Vec2 previous_;
  Vec2 location_;
};

class Event {
 public:
  enum class Type { TOUCH, KEYBOARD, CUSTOM };

  explicit Event(Type type) : type_(type) {}
  virtual ~Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Type getType() const { return type_; }
  // No further listener receives this event.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  // The node of the scene-graph listener being called; null for a
  // fixed-priority listener.
  Node* getCurrentTarget() const { return current_target_; }

 private:
  friend class EventDispatcher;
  Type type_;
  bool stopped_ = false;
  Node* current_target_ = nullptr;
};

class EventCustom : public Event {
 public:
  explicit EventCustom(const std::string& name) : Event(Type::CUSTOM), name_(name) {}

  const std::string& getEventName() const { return name_; }
  void setUserData(void* data) { user_data_ = data; }
  void* getUserData() const { return user_data_; }

 private:
  std::string name_;
  void* user_data_ = nullptr;
};

class EventKeyboard : public Event {
 public:
  // Key codes of the keys a phone has. The back key is code 6.
  enum class KeyCode {
    KEY_NONE = 0,
    KEY_BACK = 6,
    KEY_ESCAPE = 6,
    KEY_MENU = 15,
    KEY_ENTER = 35,
    KEY_SPACE = 59,
  };

  EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), code_(code), pressed_(pressed) {}
  KeyCode getKeyCode() const { return code_; }
  bool isPressed() const { return pressed_; }

 private:
  KeyCode code_;
  bool pressed_;
};

class EventTouch : public Event {
 public:
  enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

  EventTouch(EventCode code, std::vector<Touch*> touches)
      : Event(Type::TOUCH), code_(code), touches_(std::move(touches)) {}
  EventCode getEventCode() const { return code_; }
  const std::vector<Touch*>& getTouches() const { return touches_; }

 private:
  EventCode code_;
  std::vector<Touch*> touches_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_EVENT_H_
