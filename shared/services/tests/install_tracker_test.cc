// The install tracker's native request: its signed query and the endpoint's answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/android/log/PlatformLog.h"
#include "shared/foundation/config.h"
#include "shared/foundation/md5.h"
#include "shared/services/endpoints.h"
#include "shared/services/install_tracker.h"
#include "shared/services/tests/analytics_test_support.h"

namespace ravlen {
namespace testing {
namespace {

class InstallTrackerTest : public AnalyticsTest {
 protected:
  InstallTracker* Tracker() { return InstallTracker::getInstance(); }
  void SendAndWait(int requests) {
    Tracker()->build_http_request();
    EXPECT_TRUE(Drain([&] { return peer_.RequestCount("/it.php") >= requests; }));
    Settle(100);
  }
};

// The signature over the Android id is checked with a real one in the JVM test; here the
// query of a device without Java answers.
TEST_F(InstallTrackerTest, WithoutJavaTheQueryHasItsDefaultsAndNoToken) {
  const std::string query = Tracker()->getAllParams(AnalyticsLink::kLogin, true);
  const size_t sig = query.find("&sig=");
  ASSERT_NE(sig, std::string::npos);
  EXPECT_EQ(sig + 5 + 32, query.size());
  EXPECT_NE(query.find("&lat=0.0&long=0.0&user_ids=&installed_apps=&it_version=2.0&sig="),
            std::string::npos);
  // Nobody logged in: no user, so the guest token is empty, and no token at all.
  EXPECT_NE(query.find("&user=&fbToken=&guestToken=&operator="), std::string::npos);
  EXPECT_NE(query.find("&token=&token_type=none&platform=android&source=PlayStore&"),
            std::string::npos);
  EXPECT_EQ(Tracker()->build_request(AnalyticsLink::kInstall),
            endpoints::AttributionUrl() + "?" + Tracker()->getAllParams(AnalyticsLink::kInstall, true));
}

TEST_F(InstallTrackerTest, GuestTokensAreTheDigestOfTheWrappedId) {
  EXPECT_EQ(Tracker()->generate_guest_token(""), "");
  const std::string prefix = config::GuestTokenPrefix();
  const std::string suffix = config::GuestTokenSuffix();
  EXPECT_EQ(prefix.size(), 5u);
  EXPECT_EQ(suffix.size(), 5u);
  EXPECT_EQ(Tracker()->generate_guest_token("u1"), md5(prefix + "u1" + suffix));
}

TEST_F(InstallTrackerTest, InstallAnswersSetTheFlagOnlyOnSuccessAndAlwaysClearTheReferral) {
  struct Case {
    int status;  // 0: nothing listens
    bool notified;
    std::string line;
  };
  const Case cases[] = {
      {500, false, "Server install notified : 500"},
      {0, false, "Server install notification: Response NULL"},
      {200, true, "Server install notified : 200"},
  };
  int requests = 0;
  for (const Case& c : cases) {
    fenn::android::PlatformLog::clear();
    Tracker()->notify_login(AnalyticsLink::kLogin, "ref-1");  // kept: nobody is logged in
    ASSERT_EQ(Tracker()->referral(), "ref-1");
    if (c.status == 0) {
      endpoints::SetForTesting("", "https://localhost:1/it.php");
      Tracker()->build_http_request();
      EXPECT_TRUE(Drain([&] { return CountLog("InstallTracking", c.line) == 1; })) << c.status;
    } else {
      endpoints::SetForTesting("", TrustedUrl("/it.php"));
      peer_.Serve("/it.php", c.status, "x");
      SendAndWait(++requests);
      EXPECT_NE(peer_.Requests().back().query.find("&referral=ref-1&"), std::string::npos);
      EXPECT_EQ(CountLog("InstallTracking", c.line), 1) << c.status;
    }
    EXPECT_EQ(Tracker()->is_install_notified(), c.notified) << c.status;
    EXPECT_EQ(Tracker()->referral(), "") << c.status;
  }
}

TEST_F(InstallTrackerTest, LoginAnswersClearTheReferral) {
  Tracker()->setRequestType(AnalyticsLink::kLogin);
  Tracker()->notify_login(AnalyticsLink::kLogin, "ref-2");
  Tracker()->location_callback("12.5", "-7.25");
  EXPECT_TRUE(Drain([&] {
    return CountLog("InstallTracking", "Login notified with status : 404") == 1;
  }));
  EXPECT_EQ(Tracker()->referral(), "");
  ASSERT_EQ(peer_.RequestCount("/it.php"), 1);
  const std::string query = peer_.Requests().back().query;
  EXPECT_NE(query.find("&referral=ref-2&"), std::string::npos);
  EXPECT_NE(query.find("&lat=12.5&long=-7.25&"), std::string::npos);
  EXPECT_FALSE(Tracker()->is_install_notified());
}

}  // namespace
}  // namespace testing
}  // namespace ravlen
