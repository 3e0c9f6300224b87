// The stopwatch on the virtual clock.
#include <gtest/gtest.h>

#include "shared/foundation/otimer.h"
#include "talk/base/timeutils.h"

namespace {

// Drives a stopwatch with a fake clock, so elapsed times are exact and nothing sleeps. Each test
// creates the clock before the timer, so the timer never reads real time.
TEST(OTimerTest, CountsWallTimeNotProcessorTime) {
  talk_base::ScopedFakeClock clock;
  OTimer timer;
  EXPECT_EQ(timer.getTimeElapsed(), 0u);
  timer.start();
  clock.AdvanceTimeMillis(1500);
  EXPECT_EQ(timer.getTimeElapsed(), 1500u);
  EXPECT_TRUE(timer.isActive());
}

TEST(OTimerTest, PauseHoldsAndResumeGoesOn) {
  talk_base::ScopedFakeClock clock;
  OTimer timer;
  timer.start();
  clock.AdvanceTimeMillis(300);
  timer.pause();
  EXPECT_TRUE(timer.isPaused());
  EXPECT_FALSE(timer.isActive());
  clock.AdvanceTimeMillis(10000);
  EXPECT_EQ(timer.getTimeElapsed(), 300u);
  timer.pause();  // a second pause changes nothing
  // The 10000 ms spent paused are left out: 300 before plus 200 after gives 500.
  timer.resume();
  clock.AdvanceTimeMillis(200);
  EXPECT_EQ(timer.getTimeElapsed(), 500u);

  timer.start();  // already started: no restart
  EXPECT_EQ(timer.getTimeElapsed(), 500u);
  // Reset zeroes the count without stopping the timer.
  timer.reset();
  clock.AdvanceTimeMillis(40);
  EXPECT_EQ(timer.getTimeElapsed(), 40u);

  timer.stop();
  EXPECT_TRUE(timer.isStopped());
  EXPECT_EQ(timer.getTimeElapsed(), 0u);
}

}  // namespace
