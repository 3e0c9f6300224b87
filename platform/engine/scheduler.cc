// Timers, frame updates and the main-thread queue.
#include "platform/engine/scheduler.h"

#include <algorithm>
#include <limits>

namespace vistrel {

namespace {

// Frame times are sums of float steps: a timer is due within this margin.
constexpr double kDueMargin = 1e-6;

// The list of schedulers that forgetDestroyedTarget() walks. As a function-local static it is
// built on first use, so even a scheduler with static lifetime can register in its constructor and
// still find the list in its destructor.
std::vector<Scheduler*>& liveSchedulers() {
  static std::vector<Scheduler*> schedulers;
  return schedulers;
}

}  // namespace

// One keyed callback of a target. The dead flag outlives removal from the target's list: update()
// may still hold the timer in its copy and must see that it was cancelled.
struct Scheduler::Timer {
  Ref* target = nullptr;
  std::string key;
  std::function<void(float)> callback;
  double interval = 0;
  double delay = 0;
  unsigned int repeat = kRepeatForever;
  // Time since the last firing, or since scheduling while the delay runs; it grows only in frames
  // where the target is not paused.
  double elapsed = 0;
  unsigned int times_fired = 0;
  bool waiting_delay = false;
  bool dead = false;
};

// Everything scheduled for one object: its timers, at most one frame update, and a pause flag
// covering both. An entry lives in both targets_, which gives the order, and by_target_, for
// lookup, and the two must be edited together.
struct Scheduler::Target {
  Ref* target = nullptr;
  bool paused = false;
  bool dead = false;
  std::vector<std::shared_ptr<Timer>> timers;
  // The frame update, when one is scheduled.
  std::function<void(float)> update;
  int update_priority = 0;
  uint64_t update_order = 0;
};

Scheduler::Scheduler() { liveSchedulers().push_back(this); }

Scheduler::~Scheduler() {
  // Leaves the list first, so forgetDestroyedTarget() can no longer reach this scheduler while its
  // targets are being released.
  std::erase(liveSchedulers(), this);
  unscheduleAll();
}

void Scheduler::forgetDestroyedTarget(Ref* target) {
  for (Scheduler* scheduler : liveSchedulers()) scheduler->unscheduleAllForTarget(target);
}

Scheduler::Target* Scheduler::findTarget(Ref* target) const {
  auto it = by_target_.find(target);
  return it == by_target_.end() ? nullptr : it->second.get();
}

// The paused argument counts only when the entry is new; a target already known keeps its present
// state. The target's scheduled_ count rises once per entry, not per timer, and
// removeTargetIfIdle() takes it back.
Scheduler::Target* Scheduler::findOrAddTarget(Ref* target, bool paused) {
  if (Target* found = findTarget(target)) return found;
  auto entry = std::make_shared<Target>();
  entry->target = target;
  entry->paused = paused;
  by_target_[target] = entry;
  targets_.push_back(entry);
  ++target->scheduled_;
  return entry.get();
}

Scheduler::Timer* Scheduler::findTimer(Ref* target, const std::string& key) const {
  Target* entry = findTarget(target);
  if (entry == nullptr) return nullptr;
  for (const auto& timer : entry->timers) {
    if (!timer->dead && timer->key == key) return timer.get();
  }
  return nullptr;
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
  if (target == nullptr || !callback || key.empty()) return;
  const double every = std::max(0.0f, interval);
  const double wait = std::max(0.0f, delay);
  // Scheduling a live key again edits the timer in place. Its elapsed time and firing count carry
  // on: 0.4 s into a 1 s interval, a change to 0.5 s makes it due 0.1 s later.
  if (Timer* existing = findTimer(target, key)) {
    existing->interval = every;
    existing->repeat = repeat;
    existing->delay = wait;
    existing->callback = std::move(callback);
    return;
  }
  Target* entry = findOrAddTarget(target, paused);
  auto timer = std::make_shared<Timer>();
  timer->target = target;
  timer->key = key;
  timer->callback = std::move(callback);
  timer->interval = every;
  timer->repeat = repeat;
  timer->delay = wait;
  timer->waiting_delay = wait > 0;
  entry->timers.push_back(std::move(timer));
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, float interval,
                         bool paused, const std::string& key) {
  schedule(std::move(callback), target, interval, kRepeatForever, 0, paused, key);
}

void Scheduler::removeTimer(Timer* timer) {
  timer->dead = true;
  // Read before the erase, which may drop the last reference and free the timer.
  Ref* target = timer->target;
  Target* entry = findTarget(target);
  if (entry == nullptr) return;
  std::erase_if(entry->timers, [timer](const std::shared_ptr<Timer>& t) { return t.get() == timer; });
  removeTargetIfIdle(target);
}

// Drops the entry once it has neither timers nor an update. It writes to the target's count, so
// the target must still exist.
void Scheduler::removeTargetIfIdle(Ref* target) {
  auto it = by_target_.find(target);
  if (it == by_target_.end()) return;
  Target* entry = it->second.get();
  if (!entry->timers.empty() || entry->update) return;
  entry->dead = true;
  std::erase_if(targets_, [entry](const std::shared_ptr<Target>& t) { return t.get() == entry; });
  by_target_.erase(it);
  --target->scheduled_;
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
  if (Timer* timer = findTimer(target, key)) removeTimer(timer);
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const {
  return !key.empty() && findTimer(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(std::function<void(float)> update, Ref* target, int priority,
                               bool paused) {
  if (target == nullptr || !update) return;
  Target* entry = findOrAddTarget(target, paused);
  // A replacement at the same priority keeps its place among equals; a new update or a changed
  // priority goes behind them.
  if (!entry->update || entry->update_priority != priority) entry->update_order = next_update_order_++;
  entry->update = std::move(update);
  entry->update_priority = priority;
}

void Scheduler::unscheduleUpdate(Ref* target) {
  Target* entry = findTarget(target);
  if (entry == nullptr || !entry->update) return;
  entry->update = nullptr;
  removeTargetIfIdle(target);
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
  Target* entry = findTarget(target);
  if (entry == nullptr) return;
  // Marked before clearing, because a running update() may hold these timers in its copy and would
  // otherwise still fire them.
  for (auto& timer : entry->timers) timer->dead = true;
  entry->timers.clear();
  entry->update = nullptr;
  removeTargetIfIdle(target);
}

void Scheduler::unscheduleAll() {
  // Copy: removal edits targets_.
  std::vector<std::shared_ptr<Target>> all = targets_;
  for (const auto& entry : all) unscheduleAllForTarget(entry->target);
}

void Scheduler::pauseTarget(Ref* target) {
  if (Target* entry = findTarget(target)) entry->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
  if (Target* entry = findTarget(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
  Target* entry = findTarget(target);
  return entry != nullptr && entry->paused;
}

void Scheduler::update(float dt) {
  // Callbacks may schedule, unschedule, pause or delete any target, their
  // own included: the frame works on copies of the lists, each entry kept
  // alive by its shared pointer, and re-checks the dead and paused flags
  // before every call.
  std::vector<std::shared_ptr<Target>> frame = targets_;

  std::vector<std::shared_ptr<Target>> updates;
  for (const auto& entry : frame) {
    if (entry->update) updates.push_back(entry);
  }
  // Lower priorities run first, and equal ones in the order they were scheduled: -1 comes before
  // 0.
  std::stable_sort(updates.begin(), updates.end(), [](const auto& a, const auto& b) {
    if (a->update_priority != b->update_priority) return a->update_priority < b->update_priority;
    return a->update_order < b->update_order;
  });
  for (const auto& entry : updates) {
    if (entry->dead || entry->paused || !entry->update) continue;
    std::function<void(float)> update = entry->update;  // survives its own unscheduling
    update(dt);
  }

  for (const auto& entry : frame) {
    // Copied after the updates have run, so a timer that an update added to a target of this frame
    // already counts this dt. One added by a callback in this loop to the same target waits for
    // the next frame.
    std::vector<std::shared_ptr<Timer>> timers = entry->timers;
    for (const auto& timer : timers) {
      if (entry->dead || entry->paused || timer->dead) continue;
      timer->elapsed += dt;
      const double due = timer->waiting_delay ? timer->delay : timer->interval;
      if (timer->elapsed + kDueMargin < due) continue;
      const float passed = static_cast<float>(timer->elapsed);
      // The overshoot is carried over to keep the average rate. With an interval of 0.5, an
      // elapsed 0.6 leaves 0.1, while 1.3 would leave 0.8 and is reset to 0 below. An interval of
      // 0 fires every frame.
      timer->elapsed -= due;
      // After a long frame the timer fires once, not once per missed interval.
      if (timer->elapsed + kDueMargin >= timer->interval) timer->elapsed = 0;
      timer->waiting_delay = false;
      ++timer->times_fired;
      // The repeat count excludes the first firing: 0 fires once and 2 fires three times.
      const bool last = timer->repeat != kRepeatForever && timer->times_fired > timer->repeat;
      // A copy: the callback may replace itself by scheduling its key again.
      std::function<void(float)> callback = timer->callback;
      callback(passed);
      if (last && !timer->dead) removeTimer(timer.get());
    }
  }
}

// Returns 0 when an unpaused target has a frame update, and infinity when nothing is running.
// Overdue timers count as 0, not as negative time. Functions in the main-thread queue are not
// considered.
double Scheduler::secondsUntilDue() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& entry : targets_) {
    if (entry->dead || entry->paused) continue;
    if (entry->update) return 0;
    for (const auto& timer : entry->timers) {
      if (timer->dead) continue;
      const double due = timer->waiting_delay ? timer->delay : timer->interval;
      soonest = std::min(soonest, std::max(0.0, due - timer->elapsed));
    }
  }
  return soonest;
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
  if (!fn) return;
  {
    std::lock_guard<std::mutex> lock(queue_mutex_);
    queue_.push_back(std::move(fn));
    // Mirrors the queue's length, so the readers below can check for work without taking the lock.
    queue_size_.store(queue_.size(), std::memory_order_release);
  }
  // The wake runs after the function is queued and with queue_mutex_ released, so a woken thread
  // can take it at once. It runs under wake_mutex_, so setQueueWake() cannot return while the old
  // wake is still running, and the wake itself must not call either method.
  std::lock_guard<std::mutex> lock(wake_mutex_);
  if (wake_) wake_();
}

void Scheduler::setQueueWake(std::function<void()> wake) {
  std::lock_guard<std::mutex> lock(wake_mutex_);
  wake_ = std::move(wake);
}

std::vector<std::function<void()>> Scheduler::takeFunctionsToPerform() {
  std::vector<std::function<void()>> taken;
  if (queue_size_.load(std::memory_order_acquire) == 0) return taken;
  std::lock_guard<std::mutex> lock(queue_mutex_);
  // The swap empties the queue in one step and keeps the lock short; the functions run later
  // without it.
  taken.swap(queue_);
  queue_size_.store(0, std::memory_order_release);
  return taken;
}

size_t Scheduler::runFunctionsToPerform() {
  std::vector<std::function<void()>> taken = takeFunctionsToPerform();
  // Functions may queue more work, since no lock is held here. That work goes into the emptied
  // queue and waits for the next call, so a function that queues itself again cannot keep this
  // loop going.
  for (auto& fn : taken) fn();
  return taken.size();
}

size_t Scheduler::pendingFunctionCount() const { return queue_size_.load(std::memory_order_acquire); }

}  // namespace vistrel
