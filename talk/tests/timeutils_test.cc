#include "talk/base/timeutils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

namespace talk_base {
namespace {

TEST(TimeUtils, WrappingArithmetic) {
  struct Case {
    uint32_t later, earlier;
    int32_t diff;
  } cases[] = {
      {10, 5, 5},
      {5, 10, -5},
      {3, 0xFFFFFFFEu, 5},   // wrapped past zero
      {0xFFFFFFFEu, 3, -5},
      {0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeDiff(c.later, c.earlier), c.diff) << c.later << " - " << c.earlier;
    EXPECT_EQ(TimeIsLater(c.earlier, c.later), c.diff > 0);
  }
}

TEST(TimeUtils, FakeClockDrivesEveryReading) {
  ScopedFakeClock clock;
  const uint32_t start = Time();
  const int64_t wall = WallClockMicros();
  clock.AdvanceTimeMillis(1500);
  EXPECT_EQ(TimeDiff(Time(), start), 1500);
  EXPECT_EQ(WallClockMicros() - wall, 1500 * 1000);
  EXPECT_EQ(TimeUntil(TimeAfter(200)), 200);
  clock.SetWallClockMicros(42 * kNumMicrosecsPerSec);
  EXPECT_DOUBLE_EQ(WallClockSeconds(), 42.0);
  EXPECT_EQ(TimeDiff(Time(), start), 1500);  // monotonic clock unchanged
}

TEST(TimeUtils, AdvanceListenersRunAfterEachAdvance) {
  ScopedFakeClock clock;
  int calls = 0;
  int64_t seen = -1;
  int id = clock.AddAdvanceListener([&] {
    ++calls;
    seen = TimeMillis();
  });
  clock.AdvanceTimeMillis(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, 5);
  clock.RemoveAdvanceListener(id);
  clock.AdvanceTimeMillis(5);
  EXPECT_EQ(calls, 1);
}

int64_t SystemNanos() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * kNumNanosecsPerSec + ts.tv_nsec;
}

// Each reading of the scaled clock lies between the system readings around
// it, run |rate| times as fast: the bounds hold however slow the machine.
TEST(TimeUtils, ScaledClockRunsItsRateTimesAsFast) {
  for (double rate : {1.0, 4.0, 25.0}) {
    SCOPED_TRACE(rate);
    const int64_t real_before = SystemNanos();
    ScopedScaledClock clock(rate);
    const int64_t real_made = SystemNanos();
    const int64_t wall_start = WallClockMicros();
    const int64_t mono_start = TimeNanos();
    const int64_t real_started = SystemNanos();
    while (SystemNanos() - real_made < 3 * kNumNanosecsPerMillisec) {
    }
    const int64_t real_first = SystemNanos();
    const int64_t mono = TimeNanos();
    const int64_t wall = WallClockMicros();
    const int64_t real_last = SystemNanos();
    const double slack = rate;  // rounding of the scaled nanoseconds
    EXPECT_GE(static_cast<double>(mono - mono_start), rate * static_cast<double>(real_first - real_started) - slack);
    EXPECT_LE(static_cast<double>(mono - mono_start), rate * static_cast<double>(real_last - real_made) + slack);
    EXPECT_GE(static_cast<double>(wall - wall_start) * 1000,
              rate * static_cast<double>(real_first - real_started) - 2000);
    EXPECT_LE(static_cast<double>(wall - wall_start) * 1000,
              rate * static_cast<double>(real_last - real_made) + 2000);
    // The clock goes on from the system's readings.
    EXPECT_GE(mono_start, real_before);
    EXPECT_GT(WallClockSeconds(), 1.6e9);
  }
  EXPECT_EQ(GetClockForTesting(), nullptr);
}

TEST(TimeUtils, RealWaitsOnAScaledClockAreShorterAndNeverEarly) {
  struct Case {
    int clock_ms, real_ms;
  } cases[] = {{1000, 250}, {1001, 251}, {1, 1}, {0, 0}, {-1, -1}};
  {
    ScopedScaledClock clock(4);
    for (const Case& c : cases) EXPECT_EQ(RealWaitMillis(c.clock_ms), c.real_ms) << c.clock_ms;
  }
  {
    ScopedScaledClock slow(0.5);
    EXPECT_EQ(RealWaitMillis(1000), 2000);
  }
  // The system clock and a virtual clock wait what they are asked.
  EXPECT_EQ(RealWaitMillis(1000), 1000);
  ScopedFakeClock fake;
  EXPECT_EQ(RealWaitMillis(1000), 1000);
}

TEST(TimeUtils, SystemClockRestoredAfterScope) {
  {
    ScopedFakeClock clock;
    EXPECT_EQ(GetClockForTesting(), &clock);
  }
  EXPECT_EQ(GetClockForTesting(), nullptr);
  EXPECT_GT(WallClockSeconds(), 1.6e9);
}

}  // namespace
}  // namespace talk_base
