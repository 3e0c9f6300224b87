// Fingers on the screen: turns touch reports by finger id into the touch
// events the director's dispatcher delivers.
#ifndef PLATFORM_ENGINE_TOUCH_INPUT_H_
#define PLATFORM_ENGINE_TOUCH_INPUT_H_

#include <map>

#include "platform/engine/event.h"
#include "platform/engine/geometry.h"

namespace vistrel {

// One per process, main thread only. Locations are in world coordinates.
// A finger that begins again while down is cancelled first; reports for a
// finger that is not down are ignored.
class TouchInput {
 public:
  static TouchInput* getInstance();
  TouchInput(const TouchInput&) = delete;
  TouchInput& operator=(const TouchInput&) = delete;

  void began(int id, const Vec2& world);
  void moved(int id, const Vec2& world);
  void ended(int id, const Vec2& world);
  void cancelled(int id, const Vec2& world);
  // Cancels every finger that is down, where it last was.
  void cancelAll();
  // Forgets every finger without an event (the engine is being torn down).
  void reset();
  bool isDown(int id) const { return touches_.count(id) > 0; }

 private:
  TouchInput() = default;
  void finish(EventTouch::EventCode code, int id, const Vec2& world);

  std::map<int, Touch*> touches_;  // each retained
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_TOUCH_INPUT_H_
