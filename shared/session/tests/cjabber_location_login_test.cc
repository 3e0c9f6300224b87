// The hub's login that first asks for the device's position, against the scripted service.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "shared/foundation/location_retriever.h"
#include "shared/session/cjabber.h"
#include "shared/session/tests/hub_test_support.h"
#include "xmpp/xmppclientsettings.h"

namespace buzz {
namespace {

using testing_support::HubTest;

class LocationLoginTest : public HubTest {
 protected:
  ~LocationLoginTest() override { ravlen::LocationRetriever::destruct(); }

  // The position arrives on a thread of its own, as from the Java side.
  static void Answer(const std::string& latitude, const std::string& longitude) {
    std::thread java([&] {
      ravlen::LocationRetriever::getInstance()->onLocationUpdated(true, latitude, longitude);
    });
    java.join();
  }
};

TEST_F(LocationLoginTest, TheSessionStartsOnceThePositionIsKnownAndKeepsTheTlsSetting) {
  StartHub(WriteScenario("location", R"({"login": {"domain": "game.test"}})"));
  hub_->GetSettings()->set_user("alice");
  hub_->GetSettings()->set_pass(talk_base::CryptString(talk_base::InsecureCryptStringImpl("pw")));
  hub_->TrackLocationAndLogin();
  RunMainFor(50);
  EXPECT_FALSE(hub_->isMainThreadActive());
  Answer("12.5", "77.25");
  ASSERT_TRUE(WaitLoggedIn());
  EXPECT_TRUE(hub_->IsLoggedIn());
  EXPECT_EQ(hub_->GetSettings()->location().latitude, "12.5");
  EXPECT_EQ(hub_->GetSettings()->location().longitude, "77.25");
  EXPECT_FALSE(hub_->GetSettings()->use_tls());
  EXPECT_EQ(services_.Count("iap-load iap-key"), 1);
  EXPECT_EQ(hub_->getLoginTypeValue(), "none");

  // Like the other logins it does nothing while a session thread exists.
  hub_->TrackLocationAndLogin();
  Answer("1.0", "2.0");
  RunMainFor(100);
  EXPECT_EQ(hub_->GetSettings()->location().latitude, "12.5");
  EXPECT_EQ(recorder_.Count("in "), 1);
  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  hub_->Clear(false);
  EXPECT_EQ(service_.Events("login").size(), 1u);
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(LocationLoginTest, TlsStaysOnWhenTheSettingsSaySo) {
  StartHub(WriteScenario("location_tls", R"({"login": {"domain": "game.test"}})"));
  hub_->GetSettings()->set_use_tls(true);
  hub_->TrackLocationAndLogin();
  Answer("0.0", "0.0");
  // The plain service cannot speak TLS: the attempt fails, the setting stays.
  ASSERT_TRUE(WaitLoggedOut());
  EXPECT_TRUE(hub_->GetSettings()->use_tls());
  EXPECT_TRUE(service_.Events("logged-in").empty());
  hub_->Clear(false);
}

}  // namespace
}  // namespace buzz
