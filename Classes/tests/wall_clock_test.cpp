// The wall clock on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/MainApp.h"
#include "talk/base/timeutils.h"

namespace {

// Checks that the app's time moves in whole milliseconds and that the distance to a time is
// signed, on a fake clock moved by hand and then on the system's.
TEST(WallClock, HasMillisecondResolution) {
  talk_base::ScopedFakeClock clock;
  clock.SetWallClockMicros(1767225600123456LL);
  const double now = MainApp::GetUTCTimeIntervalSince1970();
  EXPECT_DOUBLE_EQ(now, 1767225600.123);
  clock.AdvanceTimeNanos(400 * 1000);  // 0.4 ms: still the same millisecond
  EXPECT_EQ(MainApp::GetUTCTimeIntervalSince1970(), now);
  // The microseconds go from 123856 to 124056, which crosses into the next millisecond.
  clock.AdvanceTimeNanos(200 * 1000);
  EXPECT_DOUBLE_EQ(MainApp::GetUTCTimeIntervalSince1970(), 1767225600.124);
}

TEST(WallClock, DistanceToATime) {
  talk_base::ScopedFakeClock clock;
  const double now = MainApp::GetUTCTimeIntervalSince1970();
  EXPECT_NEAR(MainApp::GetUTCTimeIntervalSinceCurrent(now + 5.0), 5.0, 0.001);
  clock.AdvanceTimeSeconds(7);
  // The target lay 5 s ahead and 7 s have passed, so a past time gives a negative distance.
  EXPECT_NEAR(MainApp::GetUTCTimeIntervalSinceCurrent(now + 5.0), -2.0, 0.001);
}

TEST(WallClock, ReadsTheSystemClockWithoutAFake) {
  const double now = MainApp::GetUTCTimeIntervalSince1970();
  const double system = talk_base::WallClockSeconds();
  EXPECT_NEAR(now, system, 1.0);
  // Rounding to milliseconds changes nothing, so the real clock's reading carries no finer part.
  EXPECT_EQ(std::round(now * 1000) / 1000, now);
}

}  // namespace
