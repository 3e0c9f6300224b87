// The scheduler: per-target timers and frame updates, and the queue of
// functions that other threads hand to the main thread.
#ifndef PLATFORM_ENGINE_SCHEDULER_H_
#define PLATFORM_ENGINE_SCHEDULER_H_

#include <atomic>
#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/ref.h"

namespace vistrel {

// Timers belong to a target (any Ref). Everything except the main-thread
// queue runs on the main thread. The scheduler does not retain targets; a
// target that is deleted loses its timers at once, also from inside one of
// its own callbacks.
class Scheduler {
 public:
  // A repeat count meaning "until unscheduled".
  static constexpr unsigned int kRepeatForever = UINT_MAX - 1;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls |callback| for |target| every |interval| seconds (0: every
  // frame), first after |delay|, then |repeat| more times (kRepeatForever:
  // always), with the seconds since its last call. |key| names the callback
  // within the target: a second schedule of the same key for the same target
  // updates its callback, interval, repeat and delay. |paused| applies when
  // the target is new.
  void schedule(std::function<void(float)> callback, Ref* target, float interval,
                unsigned int repeat, float delay, bool paused, const std::string& key);
  void schedule(std::function<void(float)> callback, Ref* target, float interval, bool paused,
                const std::string& key);
  void unschedule(const std::string& key, Ref* target);
  bool isScheduled(const std::string& key, Ref* target) const;

  // The same for a member function of the target, which is its own key:
  //   scheduler->schedule(&Server::tick, server, 1.0f, false);
  template <class T>
  void schedule(void (T::*method)(float), T* target, float interval, unsigned int repeat,
                float delay, bool paused) {
    static_assert(std::is_base_of_v<Ref, T>, "a scheduled target is a Ref");
    if (method == nullptr || target == nullptr) return;
    schedule([target, method](float dt) { (target->*method)(dt); }, target, interval, repeat, delay,
             paused, methodKey(method));
  }
  template <class T>
  void schedule(void (T::*method)(float), T* target, float interval, bool paused) {
    schedule(method, target, interval, kRepeatForever, 0, paused);
  }
  template <class T>
  void unschedule(void (T::*method)(float), T* target) {
    if (method != nullptr && target != nullptr) unschedule(methodKey(method), target);
  }
  template <class T>
  bool isScheduled(void (T::*method)(float), T* target) const {
    return method != nullptr && target != nullptr && isScheduled(methodKey(method), target);
  }
  // The key under which |method| is scheduled; it cannot clash with a
  // caller's key, which never starts with a control character.
  template <class T>
  static std::string methodKey(void (T::*method)(float)) {
    std::string key = std::string("\x01") + typeid(T).name() + ":";
    key.append(reinterpret_cast<const char*>(&method), sizeof(method));
    return key;
  }

  // Calls |update| once per frame before the timers; lower priorities first,
  // equal priorities in the order they were scheduled. One per target.
  void scheduleUpdate(std::function<void(float)> update, Ref* target, int priority, bool paused);
  void unscheduleUpdate(Ref* target);

  // Drops every timer and the update of |target|.
  void unscheduleAllForTarget(Ref* target);
  void unscheduleAll();

  // A paused target's timers and update do not run and do not advance.
  void pauseTarget(Ref* target);
  void resumeTarget(Ref* target);
  bool isTargetPaused(Ref* target) const;

  // Runs the updates and the due timers of one frame of |dt| seconds.
  void update(float dt);
  // Seconds until update() next has something to run: 0 with a frame
  // update or a per-frame timer, infinity with nothing scheduled. Paused
  // targets do not count.
  double secondsUntilDue() const;

  // Queues |fn| for the main thread. Safe from any thread; first in, first
  // out; an empty function is ignored.
  void performFunctionInMainThread(std::function<void()> fn);
  // Takes every queued function, in order, under the queue's lock, leaving
  // the queue empty. Returns at once without locking when it is empty.
  std::vector<std::function<void()>> takeFunctionsToPerform();
  // Takes the queue and runs it on the calling thread. Functions queued
  // meanwhile wait for the next call. Returns how many ran.
  size_t runFunctionsToPerform();
  // Number of queued functions.
  size_t pendingFunctionCount() const;
  // Called on the queuing thread after each function is queued, so that a
  // main loop waiting for work wakes; empty for none.
  void setQueueWake(std::function<void()> wake);

  // Called by ~Ref: every live scheduler forgets |target|.
  static void forgetDestroyedTarget(Ref* target);

 private:
  struct Timer;
  struct Target;

  Target* findTarget(Ref* target) const;
  Target* findOrAddTarget(Ref* target, bool paused);
  Timer* findTimer(Ref* target, const std::string& key) const;
  void removeTimer(Timer* timer);
  void removeTargetIfIdle(Ref* target);

  std::unordered_map<Ref*, std::shared_ptr<Target>> by_target_;
  // Targets in the order they were first scheduled.
  std::vector<std::shared_ptr<Target>> targets_;
  uint64_t next_update_order_ = 0;

  mutable std::mutex queue_mutex_;
  std::vector<std::function<void()>> queue_;  // guarded by queue_mutex_
  std::atomic<size_t> queue_size_{0};
  mutable std::mutex wake_mutex_;
  std::function<void()> wake_;  // guarded by wake_mutex_
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_SCHEDULER_H_
