// The one clock: every delay, time-out, frame time and wall-clock reading.
#ifndef TALK_BASE_TIMEUTILS_H_
#define TALK_BASE_TIMEUTILS_H_

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace talk_base {

constexpr int64_t kNumMillisecsPerSec = 1000;
constexpr int64_t kNumMicrosecsPerSec = 1000000;
constexpr int64_t kNumNanosecsPerSec = 1000000000;
constexpr int64_t kNumMicrosecsPerMillisec = 1000;
constexpr int64_t kNumNanosecsPerMillisec = 1000000;

// A source of time. The process has one; tests replace it with a FakeClock.
class ClockInterface {
 public:
  virtual ~ClockInterface() = default;
  // Monotonic time in nanoseconds from an arbitrary origin.
  virtual int64_t TimeNanos() const = 0;
  // Wall-clock time in microseconds since 1970-01-01 UTC.
  virtual int64_t WallClockMicros() const = 0;
};

// Installs |clock| as the process clock (nullptr restores the system clock).
// Returns the clock that was installed before.
ClockInterface* SetClockForTesting(ClockInterface* clock);
// The installed test clock, or nullptr when the system clock is in use.
ClockInterface* GetClockForTesting();

// Monotonic time.
int64_t TimeNanos();
int64_t TimeMicros();
int64_t TimeMillis();
// Monotonic milliseconds, wrapping at 32 bits.
uint32_t Time();
// Time() plus |elapsed| milliseconds, with 32-bit wrap.
uint32_t TimeAfter(int32_t elapsed);
// |later| - |earlier| in 32-bit wrapping arithmetic.
int32_t TimeDiff(uint32_t later, uint32_t earlier);
// True when |later| is after |earlier| under 32-bit wrap.
bool TimeIsLater(uint32_t earlier, uint32_t later);
bool TimeIsLaterOrEqual(uint32_t earlier, uint32_t later);
// Milliseconds from now until |later| (negative when it has passed).
int32_t TimeUntil(uint32_t later);
int32_t TimeSince(uint32_t earlier);

// Wall clock.
int64_t WallClockMicros();
// Seconds since 1970 as a double, with microsecond resolution.
double WallClockSeconds();

// A virtual clock that only moves when told to. Listeners registered with
// AddAdvanceListener run after every advance (threads use this to re-check
// their delayed messages and time-outs).
class FakeClock : public ClockInterface {
 public:
  // Starts at monotonic 0 and at |wall_start_micros| on the wall clock.
  explicit FakeClock(int64_t wall_start_micros = 1767225600LL * kNumMicrosecsPerSec);
  ~FakeClock() override = default;

  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  int64_t TimeNanos() const override;
  int64_t WallClockMicros() const override;

  void AdvanceTimeNanos(int64_t nanos);
  void AdvanceTimeMillis(int64_t millis) { AdvanceTimeNanos(millis * kNumNanosecsPerMillisec); }
  void AdvanceTimeSeconds(double seconds) {
    AdvanceTimeNanos(static_cast<int64_t>(seconds * kNumNanosecsPerSec));
  }
  // Sets the wall clock without moving the monotonic clock.
  void SetWallClockMicros(int64_t micros);

  using AdvanceListener = std::function<void()>;
  // Returns an id for RemoveAdvanceListener.
  int AddAdvanceListener(AdvanceListener listener);
  void RemoveAdvanceListener(int id);

 private:
  mutable std::mutex mutex_;
  int64_t nanos_ = 0;
  int64_t wall_offset_micros_;
  int next_listener_id_ = 1;
  std::vector<std::pair<int, AdvanceListener>> listeners_;
};

// The system clock run |rate| times as fast from the moment it is made: a
// whole game on it keeps its pacing, only faster. Monotonic and wall clock
// go on from their current readings. Waits measured on it take
// RealWaitMillis of real time.
class ScaledClock : public ClockInterface {
 public:
  // |rate| > 0; 1 runs as the system clock.
  explicit ScaledClock(double rate);
  ~ScaledClock() override = default;

  ScaledClock(const ScaledClock&) = delete;
  ScaledClock& operator=(const ScaledClock&) = delete;

  int64_t TimeNanos() const override;
  int64_t WallClockMicros() const override;
  double rate() const { return rate_; }

 private:
  int64_t ScaledNanosSinceStart() const;

  const double rate_;
  const int64_t start_nanos_;
  const int64_t start_wall_micros_;
};

// The real milliseconds that |clock_ms| of the installed clock take: fewer
// on a ScaledClock running fast (rounded up, so that a wait never ends
// early), the same otherwise. Negative values (kForever) pass unchanged.
int RealWaitMillis(int clock_ms);

// Installs a FakeClock for the lifetime of the object.
class ScopedFakeClock : public FakeClock {
 public:
  ScopedFakeClock();
  ~ScopedFakeClock() override;

 private:
  ClockInterface* previous_;
};

// Installs a ScaledClock for the lifetime of the object.
class ScopedScaledClock : public ScaledClock {
 public:
  explicit ScopedScaledClock(double rate);
  ~ScopedScaledClock() override;

 private:
  ClockInterface* previous_;
};

}  // namespace talk_base

#endif  // TALK_BASE_TIMEUTILS_H_
