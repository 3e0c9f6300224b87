// Test support for code that runs on the engine: frames on the virtual
// clock, a scoped engine with a temporary writable directory, synthetic
// touches and keys, and the node-tree dump.
#ifndef PLATFORM_ENGINE_TESTING_ENGINE_TEST_SUPPORT_H_
#define PLATFORM_ENGINE_TESTING_ENGINE_TEST_SUPPORT_H_

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "talk/base/timeutils.h"

namespace vistrel {

class Node;

namespace testing {

// Steps the director in frames of exactly 1/60 s of the virtual clock: the
// frame boundaries are whole nanoseconds chosen so that 60 frames make one
// second exactly.
class FrameDriver {
 public:
  explicit FrameDriver(talk_base::FakeClock& clock) : clock_(clock) {}

  // Advances the clock by one frame and runs the director's frame.
  void stepFrame();
  void stepFrames(int frames);
  // Advances by |seconds| (rounded to whole frames).
  void advanceSeconds(double seconds);
  // Steps frames until |condition| holds (checked before each frame) or
  // |limit_seconds| have passed. True when the condition holds.
  bool runUntil(const std::function<bool()>& condition, double limit_seconds);
  int64_t framesStepped() const { return frames_; }

 private:
  talk_base::FakeClock& clock_;
  int64_t frames_ = 0;
};

// A fresh engine for one test: a virtual clock, a temporary writable
// directory, a GL view of |frame| size given to the director and a first
// frame already stepped. The destructor tears the director and the settings
// store down and deletes the directory.
class ScopedEngine {
 public:
  explicit ScopedEngine(const Size& frame = Size(1280, 720));
  ~ScopedEngine();
  ScopedEngine(const ScopedEngine&) = delete;
  ScopedEngine& operator=(const ScopedEngine&) = delete;

  talk_base::FakeClock& clock() { return *clock_; }
  FrameDriver& frames() { return *frames_; }
  const std::string& writablePath() const { return writable_path_; }

 private:
  std::unique_ptr<talk_base::ScopedFakeClock> clock_;
  std::unique_ptr<FrameDriver> frames_;
  std::string writable_path_;
  std::string previous_writable_path_;
};

// Synthetic touches in world coordinates, delivered at once through the
// director's event dispatcher. Each id is one finger.
void touchBegan(int id, const Vec2& world);
void touchMoved(int id, const Vec2& world);
void touchEnded(int id, const Vec2& world);
void touchCancelled(int id, const Vec2& world);
// A touch that begins and ends at |world|.
void tap(const Vec2& world, int id = 0);

// Synthetic keys.
void keyPressed(EventKeyboard::KeyCode code);
void keyReleased(EventKeyboard::KeyCode code);
// Press and release, as a phone reports the back key.
void pressKey(EventKeyboard::KeyCode code);

// The on-screen keyboard of the box being edited: characters one at a time
// (each a text change), backspace, and the Done key.
void typeText(const std::string& utf8);
void pressBackspace();
void pressDone();

// Runs the main-thread queue until every web view's page thread has
// answered and its answer has been handled, without advancing the clock.
// False when that took more than ten seconds of real time.
bool settleWebViews();

// The subtree of |root|, one node a line, children indented by two blanks:
//   Layer tag=3211 name="" pos=(0,0) size=(960,640) z=5000 visible=1 opacity=255
// followed by the node's own fields (text, image) where it has them.
std::string dumpNodeTree(const Node* root);

}  // namespace testing
}  // namespace vistrel

#endif  // PLATFORM_ENGINE_TESTING_ENGINE_TEST_SUPPORT_H_
