// The one clock and its virtual replacement.
#include "talk/base/timeutils.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace talk_base {
namespace {

// Serves monotonic and wall-clock time through one atomic pointer: null means the system clocks,
// otherwise each reading goes to the installed clock. The coarser monotonic readings derive from
// TimeNanos, so a replacement clock moves them together. The pointer owns nothing, so an installed
// clock has to stay alive until it is replaced. The scoped clocks swap themselves in and put the
// previous one back, and so must end in reverse order of creation.
std::atomic<ClockInterface*> g_clock{nullptr};

int64_t SystemTimeNanos() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * kNumNanosecsPerSec + ts.tv_nsec;
}

int64_t SystemWallClockMicros() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * kNumMicrosecsPerSec + ts.tv_nsec / 1000;
}

}  // namespace

ClockInterface* SetClockForTesting(ClockInterface* clock) {
  return g_clock.exchange(clock);
}

ClockInterface* GetClockForTesting() { return g_clock.load(); }

int64_t TimeNanos() {
  ClockInterface* clock = g_clock.load();
  return clock ? clock->TimeNanos() : SystemTimeNanos();
}

int64_t TimeMicros() { return TimeNanos() / 1000; }
int64_t TimeMillis() { return TimeNanos() / kNumNanosecsPerMillisec; }
uint32_t Time() { return static_cast<uint32_t>(TimeMillis()); }

uint32_t TimeAfter(int32_t elapsed) { return Time() + static_cast<uint32_t>(elapsed); }

// Unsigned subtraction wraps, so the signed result holds across the 32-bit turnover as long as the
// times lie less than 2^31 ms apart: later 5 and earlier 0xFFFFFFFB give 10.
int32_t TimeDiff(uint32_t later, uint32_t earlier) {
  return static_cast<int32_t>(later - earlier);
}

bool TimeIsLater(uint32_t earlier, uint32_t later) { return TimeDiff(later, earlier) > 0; }
bool TimeIsLaterOrEqual(uint32_t earlier, uint32_t later) {
  return TimeDiff(later, earlier) >= 0;
}
int32_t TimeUntil(uint32_t later) { return TimeDiff(later, Time()); }
int32_t TimeSince(uint32_t earlier) { return TimeDiff(Time(), earlier); }

int64_t WallClockMicros() {
  ClockInterface* clock = g_clock.load();
  return clock ? clock->WallClockMicros() : SystemWallClockMicros();
}

double WallClockSeconds() {
  return static_cast<double>(WallClockMicros()) / kNumMicrosecsPerSec;
}

FakeClock::FakeClock(int64_t wall_start_micros) : wall_offset_micros_(wall_start_micros) {}

int64_t FakeClock::TimeNanos() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return nanos_;
}

int64_t FakeClock::WallClockMicros() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return wall_offset_micros_ + nanos_ / 1000;
}

void FakeClock::AdvanceTimeNanos(int64_t nanos) {
  // A copy, so that a listener can add or remove listeners, which takes the same non-recursive
  // mutex.
  std::vector<AdvanceListener> listeners;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A zero or negative step leaves the time alone, as the clock is monotonic, but the listeners
    // still run.
    if (nanos > 0) nanos_ += nanos;
    for (auto& entry : listeners_) listeners.push_back(entry.second);
  }
  // Run outside the lock: a listener may read the clock.
  for (auto& listener : listeners) listener();
}

void FakeClock::SetWallClockMicros(int64_t micros) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only the offset is kept, so the wall clock goes on with later advances: at 5 ms, setting 20000
  // stores 15000, and 1 ms later it reads 21000.
  wall_offset_micros_ = micros - nanos_ / 1000;
}

int FakeClock::AddAdvanceListener(AdvanceListener listener) {
  std::lock_guard<std::mutex> lock(mutex_);
  int id = next_listener_id_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void FakeClock::RemoveAdvanceListener(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if (it->first == id) {
      listeners_.erase(it);
      return;
    }
  }
}

ScaledClock::ScaledClock(double rate)
    : rate_(rate > 0 ? rate : 1.0),
      start_nanos_(SystemTimeNanos()),
      start_wall_micros_(SystemWallClockMicros()) {}

// Reads the system clock directly, because the process-wide TimeNanos would lead back here while
// this clock is installed.
int64_t ScaledClock::ScaledNanosSinceStart() const {
  return static_cast<int64_t>(static_cast<double>(SystemTimeNanos() - start_nanos_) * rate_);
}

int64_t ScaledClock::TimeNanos() const { return start_nanos_ + ScaledNanosSinceStart(); }

int64_t ScaledClock::WallClockMicros() const {
  return start_wall_micros_ + ScaledNanosSinceStart() / 1000;
}

int RealWaitMillis(int clock_ms) {
  const auto* scaled = dynamic_cast<const ScaledClock*>(g_clock.load());
  if (scaled == nullptr || clock_ms <= 0) return clock_ms;
  // At rate 4, 10 ms become 2.5 and round up to 3.
  return static_cast<int>(std::ceil(static_cast<double>(clock_ms) / scaled->rate()));
}

ScopedFakeClock::ScopedFakeClock() : previous_(SetClockForTesting(this)) {}
ScopedFakeClock::~ScopedFakeClock() { SetClockForTesting(previous_); }

ScopedScaledClock::ScopedScaledClock(double rate)
    : ScaledClock(rate), previous_(SetClockForTesting(this)) {}
ScopedScaledClock::~ScopedScaledClock() { SetClockForTesting(previous_); }

}  // namespace talk_base
