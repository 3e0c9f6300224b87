#include "talk/base/timeutils.h"

#include <gtest/gtest.h>

#include <cstdint>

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
