// Runs the engine's pending main-thread functions while the main loop is paused in the
// background, from the Java activity's handler.
#ifndef SHARED_FOUNDATION_BACKGROUND_RUNNER_H_
#define SHARED_FOUNDATION_BACKGROUND_RUNNER_H_

#include <atomic>

#include "talk/base/messagehandler.h"

namespace talk_base {
class Thread;
}

namespace ravlen {

// One per process, made on first use and never destroyed. Nothing sets a runner thread, so
// Start and Stop have no effect and draining depends on the Java handler's calls alone.
class BackgroundRunner : public talk_base::MessageHandler {
 public:
  static BackgroundRunner* getInstance();
  ~BackgroundRunner() override;

  // Takes the scheduler's queued main-thread functions and runs them, in order, on the calling
  // thread; functions queued meanwhile wait for the next flush or frame. Each function runs
  // once, whichever takes it. Returns how many ran.
  static size_t FlushAllEvents();

  void Start() {}
  // Tears the runner thread down when one is set.
  void Stop();
  // Flushes and posts itself again to the runner thread after 100 ms.
  void OnMessage(talk_base::Message* msg) override;

 private:
  BackgroundRunner() = default;

  static std::atomic<BackgroundRunner*> instance_;

  std::atomic<talk_base::Thread*> thread_{nullptr};
};

}  // namespace ravlen

#endif  // SHARED_FOUNDATION_BACKGROUND_RUNNER_H_
