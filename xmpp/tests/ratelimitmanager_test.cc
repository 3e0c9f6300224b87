// Rate limits: a window of the last N events on the virtual clock.
#include "xmpp/ratelimitmanager.h"

#include <gtest/gtest.h>

#include <string>

#include "talk/base/timeutils.h"
#include "xmpp/xmpptask.h"

namespace buzz {
namespace {

TEST(RateLimitManagerTest, AFourthCallWithinTheWindowIsRefusedAndRecordsNothing) {
  talk_base::ScopedFakeClock clock;
  clock.AdvanceTimeMillis(100000);
  RateLimitManager manager;
  EXPECT_EQ(manager.GetRateLimit("invite"), nullptr);
  EXPECT_TRUE(manager.VerifyRateLimit("invite", 3, 10));  // slot 0 at 100 s
  clock.AdvanceTimeMillis(1000);
  EXPECT_TRUE(manager.VerifyRateLimit("invite", 3, 10));  // slot 1 at 101 s
  clock.AdvanceTimeMillis(1000);
  EXPECT_TRUE(manager.VerifyRateLimit("invite", 3, 10));  // slot 2 at 102 s
  clock.AdvanceTimeMillis(7999);
  EXPECT_FALSE(manager.VerifyRateLimit("invite", 3, 10));
  ASSERT_NE(manager.GetRateLimit("invite"), nullptr);
  EXPECT_EQ(manager.GetRateLimit("invite")->next_index, 0);
  // Ten seconds after the oldest of the three, the call takes its slot.
  clock.AdvanceTimeMillis(1);
  EXPECT_TRUE(manager.VerifyRateLimit("invite", 3, 10));
  EXPECT_EQ(manager.GetRateLimit("invite")->next_index, 1);
  EXPECT_EQ(manager.GetRateLimit("invite")->stamps[0], talk_base::Time());
  // The first call fixed the count and the interval.
  EXPECT_FALSE(manager.VerifyRateLimit("invite", 100, 1));
  // A forced call is recorded even when it is over the limit.
  EXPECT_FALSE(manager.VerifyRateLimit("invite", 3, 10, /*force=*/true));
  EXPECT_EQ(manager.GetRateLimit("invite")->next_index, 2);
  // Names are independent.
  EXPECT_TRUE(manager.IsWithinRateLimit("other"));
}

TEST(RateLimitManagerTest, UnwrittenSlotsCountAsTimeZero) {
  talk_base::ScopedFakeClock clock;
  clock.AdvanceTimeMillis(5000);
  RateLimitManager manager;
  EXPECT_TRUE(manager.VerifyRateLimit("ping", 2, 10));
  // The next slot still holds 0, and 0 + 10 s lies ahead of 5 s.
  EXPECT_FALSE(manager.VerifyRateLimit("ping", 2, 10));
}

TEST(RateLimitManagerTest, ACountBelowOneSetsNoLimit) {
  RateLimitManager manager;
  EXPECT_TRUE(manager.VerifyRateLimit("none", 0, 10));
  EXPECT_TRUE(manager.VerifyRateLimit("none", 0, 10));
  EXPECT_EQ(manager.GetRateLimit("none"), nullptr);
  // The process-wide instance keeps its records: a fresh name per run.
  static int run = 0;
  std::string name = "task-limit-test-" + std::to_string(run++);
  EXPECT_TRUE(XmppTask::VerifyTaskRateLimit(name, 1, 60));
  EXPECT_FALSE(XmppTask::VerifyTaskRateLimit(name, 1, 60));
}

}  // namespace
}  // namespace buzz
