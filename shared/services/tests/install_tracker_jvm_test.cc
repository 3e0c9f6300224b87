// The install tracker against the Java notifier stand-in and a hub logged in to the scripted
// service: install and login reports, the kept referral, and the full native query.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/log/PlatformLog.h"
#include "platform/android/testing/JavaStandIn.h"
#include "platform/android/testing/Jvm.h"
#include "platform/engine/http_client.h"
#include "platform/engine/settings_store.h"
#include "shared/foundation/config.h"
#include "shared/foundation/device_helper.h"
#include "shared/foundation/md5.h"
#include "shared/services/analytics_handler.h"
#include "shared/services/device_web_bridge.h"
#include "shared/services/endpoints.h"
#include "shared/services/facebook_handler.h"
#include "shared/services/hub_services.h"
#include "shared/services/install_tracker.h"
#include "shared/services/web_manager.h"
#include "shared/session/tests/hub_test_support.h"
#include "talk/base/urlencode.h"
#include "tools/http_peer/http_peer.h"

namespace ravlen {
namespace {

using fenn::android::testing::JavaCall;
using fenn::android::testing::JavaStandIn;
using fenn::android::testing::Jvm;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kNotifier = "com/ravlen/installreferernotifier/InstallReferrerNotifier";
const std::string kHelper = "com/ravlen/DeviceHelper/Helper";

class InstallTrackerJvmTest : public buzz::testing_support::HubTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Jvm::start());
    JavaStandIn::reset();
    fenn::android::PlatformLog::clear();
    outputStart_ = Jvm::outputSize();
    // Reports go to the loopback peer, never to the deployment's endpoints.
    ASSERT_TRUE(peer_.Start());
    endpoints::SetForTesting(peer_.Url("/analytics.php"), peer_.Url("/it.php"));
  }
  void TearDown() override {
    // Every report the tracker sent is answered and the transfer thread ended before the
    // engine goes.
    RunMainUntil([] { return vistrel::network::HttpClient::getInstance()->pendingRequestCount() == 0; });
    vistrel::network::HttpClient::destroyInstance();
    peer_.Stop();
    EXPECT_TRUE(JavaStandIn::awaitReplies());
    EXPECT_THAT(JavaStandIn::replyErrors(), IsEmpty());
    EXPECT_THAT(Jvm::jniFaultsSince(outputStart_), IsEmpty());
    AnalyticsHandler::destroyInstanceForTesting();
    FacebookHandler::destroyInstance();
    WebManager::destroyInstance();
    InstallTracker::destroyInstanceForTesting();
    DeviceHelper::destroyInstanceForTesting();
  }
  void LogIn(bool facebook) {
    StartHub(WriteScenario("attribution_login", R"({"login": {"domain": "game.test"}})"));
    if (facebook) {
      hub_->LoginFacebook("fb_123", "token-1");
    } else {
      hub_->LoginGuest("guest-7", "secret-7");
    }
    ASSERT_TRUE(WaitLoggedIn());
    ASSERT_TRUE(hub_->IsLoggedIn());
  }
  static std::vector<std::vector<std::string>> Logins() {
    std::vector<std::vector<std::string>> out;
    for (const JavaCall& call : JavaStandIn::callsOf(kNotifier + ".notifyLogin")) out.push_back(call.args);
    return out;
  }
  InstallTracker* Tracker() { return InstallTracker::getInstance(); }

  size_t outputStart_ = 0;
  http_peer::HttpPeer peer_;
};

TEST_F(InstallTrackerJvmTest, InstallsAreReportedUntilNotified) {
  Tracker()->notify_server(AnalyticsLink::kInstall, "ignored");
  ASSERT_EQ(JavaStandIn::callsOf(kNotifier + ".notifyInstall").size(), 1u);
  EXPECT_THAT(JavaStandIn::callsOf(kNotifier + ".notifyInstall")[0].args,
              ElementsAre("PlayStore", "", "2.0"));
  Tracker()->onInstallNotified();
  EXPECT_TRUE(Tracker()->is_install_notified());
  Tracker()->notify_server(AnalyticsLink::kInstall, "");
  EXPECT_EQ(JavaStandIn::callsOf(kNotifier + ".notifyInstall").size(), 1u);
  // A missing notifier is skipped.
  Tracker()->set_install_notified(false);
  JavaStandIn::setMissing(kNotifier + ".notifyInstall");
  Tracker()->notify_server(AnalyticsLink::kInstall, "");
  EXPECT_EQ(JavaStandIn::callsOf(kNotifier + ".notifyInstall").size(), 1u);
}

TEST_F(InstallTrackerJvmTest, AReferralIsKeptUntilALoginCanBeReportedOnline) {
  Tracker()->notify_server(AnalyticsLink::kLogin, "ref-A");  // no hub session yet
  LogIn(false);
  JavaStandIn::setAnswer(kHelper + ".isNetworkAvailable", "false");
  Tracker()->notify_server(AnalyticsLink::kLogin, "");
  EXPECT_THAT(Logins(), IsEmpty());
  EXPECT_EQ(Tracker()->referral(), "ref-A");

  JavaStandIn::setAnswer(kHelper + ".isNetworkAvailable", "true");
  Tracker()->notify_server(AnalyticsLink::kLogin, "");
  Tracker()->notify_server(AnalyticsLink::kLogin, "");
  const std::string user = DeviceHelper::getInstance()->getUserID();
  ASSERT_FALSE(user.empty());
  EXPECT_THAT(Logins(), ElementsAre(ElementsAre("PlayStore", user, "", "guest", "", "2.0", "ref-A"),
                                    ElementsAre("PlayStore", user, "", "guest", "", "2.0", "")));
  EXPECT_EQ(Tracker()->referral(), "");

  // A missing Java method still clears the referral.
  JavaStandIn::setMissing(kNotifier + ".notifyLogin");
  Tracker()->notify_server(AnalyticsLink::kLogin, "ref-B");
  EXPECT_EQ(Tracker()->referral(), "");
}

// The web layer's reachability is the Java side's answer, through the device bridge.
TEST_F(InstallTrackerJvmTest, TheWebLayersReachabilityIsTheJavaAnswer) {
  DeviceWebBridge::Install();
  for (const char* answer : {"false", "true", "false"}) {
    JavaStandIn::setAnswer(kHelper + ".isNetworkAvailable", answer);
    EXPECT_EQ(WebDeviceBridge::networkAvailable(), std::string(answer) == "true") << answer;
  }
}

class LoginTokenTest : public InstallTrackerJvmTest, public ::testing::WithParamInterface<bool> {};

// The login token is a credential: it never goes to attribution, neither to the notifier nor
// into the native query, for guest and for Facebook logins.
TEST_P(LoginTokenTest, TheLoginTokenNeverGoesToAttribution) {
  const bool facebook = GetParam();
  LogIn(facebook);
  const std::string password = facebook ? "token-1" : "secret-7";
  ASSERT_EQ(DeviceHelper::getInstance()->getToken(), password);
  Tracker()->notify_server(AnalyticsLink::kLogin, "");
  ASSERT_EQ(Logins().size(), 1u);
  EXPECT_EQ(Logins()[0][2], "");
  EXPECT_EQ(Logins()[0][3], facebook ? "facebook" : "guest");
  const std::string query = Tracker()->getAllParams(AnalyticsLink::kLogin, true);
  EXPECT_EQ(query.find(password), std::string::npos);
  const std::string guest = Tracker()->generate_guest_token(DeviceHelper::getInstance()->getUserID());
  if (facebook) {
    EXPECT_NE(query.find("&fbToken=&guestToken=&operator="), std::string::npos);
    EXPECT_NE(query.find("&token=&token_type=facebook&"), std::string::npos);
  } else {
    EXPECT_NE(query.find("&fbToken=&guestToken=" + guest + "&operator="), std::string::npos);
    EXPECT_NE(query.find("&token=" + guest + "&token_type=guest&"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(GuestAndFacebook, LoginTokenTest, ::testing::Bool());

TEST_F(InstallTrackerJvmTest, TheNativeQueryCarriesTwentyFourStepsInOrder) {
  JavaStandIn::setAnswer(kHelper + ".getAndroidId", "A1");
  JavaStandIn::setAnswer(kHelper + ".getApplicationName", "Fenn Cards");
  JavaStandIn::setAnswer(kHelper + ".getOperator", "op/1");
  JavaStandIn::setAnswer(kHelper + ".getAppVersionName", "1.2");
  JavaStandIn::setAnswer(kHelper + ".getDeviceModel", "M-9");
  JavaStandIn::setAnswer(kHelper + ".getDeviceOEM", "OEM");
  JavaStandIn::setAnswer(kHelper + ".getDeviceOSVersion", "14");
  JavaStandIn::setAnswer(kHelper + ".getNetworkType", "wifi");
  DeviceHelper* device = DeviceHelper::getInstance();
  device->setAdvertisingId("ad-1");
  LogIn(false);
  Tracker()->notify_login(AnalyticsLink::kLogin, "");
  JavaStandIn::setAnswer(kHelper + ".isNetworkAvailable", "false");
  Tracker()->notify_login(AnalyticsLink::kLogin, "r&1 x");
  const std::string user = device->getUserID();
  const std::string guest = Tracker()->generate_guest_token(user);
  EXPECT_EQ(guest, md5(std::string(config::GuestTokenPrefix()) + user + config::GuestTokenSuffix()));
  const std::string head = "deviceId=" + talk_base::UrlEncodeString(device->getNormalizedDeviceId()) +
                           "&dev_id_2=A1&dev_id_type=androidId&allPermissions=&referral=r%261+x"
                           "&app=Fenn+Cards&user=" + talk_base::UrlEncodeString(user) +
                           "&fbToken=&guestToken=" + guest + "&operator=op%2F1&token=" + guest +
                           "&token_type=guest&platform=android&source=PlayStore&version=1.2"
                           "&device_model=M-9&device_oem=OEM&device_osver=14&ntype=wifi&advid=ad-1";
  const std::string tail = "&user_ids=&installed_apps=&it_version=2.0";
  const std::string without = head + "&lat=0.0&long=0.0" + tail;
  EXPECT_EQ(Tracker()->getAllParams(AnalyticsLink::kLogin, true), without + "&sig=" + md5(without + "A1"));
  // Without the token flag, and for an install, the pair stays with no guest token.
  const std::string untokened = Tracker()->getAllParams(AnalyticsLink::kLogin, false);
  EXPECT_NE(untokened.find("&fbToken=&guestToken=&operator=op%2F1&token=&token_type=guest&"),
            std::string::npos);
  EXPECT_NE(Tracker()->getAllParams(AnalyticsLink::kInstall, true).find("&user=&fbToken=&guestToken=&"),
            std::string::npos);

  Tracker()->setRequestType(AnalyticsLink::kLogin);
  Tracker()->location_callback("12.5", "-7.25");
  const std::string with = head + "&lat=12.5&long=-7.25" + tail;
  EXPECT_EQ(Tracker()->getAllParams(AnalyticsLink::kLogin, true), with + "&sig=" + md5(with + "A1"));
  // The report went out to the attribution endpoint with that query.
  ASSERT_TRUE(RunMainUntil([this] { return peer_.RequestCount("/it.php") == 1; }));
  EXPECT_EQ(peer_.Requests().back().query, with + "&sig=" + md5(with + "A1"));
}

TEST_F(InstallTrackerJvmTest, AttributionFromAJavaThreadReachesTheTrackerOnTheMainThread) {
  LogIn(false);
  AnalyticsHandler::getInstance();
  const auto result = JavaStandIn::deliverOnJavaThread(kHelper + ".attributionTrack", R"(["ref-J"])");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_THAT(Logins(), IsEmpty());  // moved to the main thread first
  ASSERT_TRUE(RunMainUntil([] { return !Logins().empty(); }));
  EXPECT_EQ(Logins()[0][6], "ref-J");
  EXPECT_EQ(Logins()[0][0], "PlayStore");
}

TEST_F(InstallTrackerJvmTest, TheHubsNoticesReachTheTrackerThroughTheRouter) {
  LogIn(false);
  HubServices services;
  services.NotifyInstall();
  services.NotifyLogin();
  EXPECT_THAT(JavaStandIn::callsOf(kNotifier + ".notifyInstall"), IsEmpty());
  ASSERT_TRUE(RunMainUntil([] { return !Logins().empty(); }));
  EXPECT_EQ(JavaStandIn::callsOf(kNotifier + ".notifyInstall").size(), 1u);
  EXPECT_EQ(Logins()[0][3], "guest");
}

// The router at a real login: the hub's listener signal starts the parameter listener, whose
// pushes reach the router on the main thread; the login type names the session's kind.
class RouterSessionTest : public InstallTrackerJvmTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RouterSessionTest, ALoginStartsTheParameterListenerAndNamesTheLoginType) {
  const bool facebook = GetParam();
  StartHub(WriteScenario("analytics_push", R"({"login": {"domain": "game.test"}, "after_login": [
    {"do": "push", "delay_ms": 50, "ns": "game:iq:analyticsparameters", "id": "a1",
     "payload": "<level>9</level><chips>250</chips><keys_ini_url>http://cdn.game.test/keys.ini</keys_ini_url>"}]})"));
  AnalyticsHandler* router = AnalyticsHandler::getInstance();
  if (facebook) {
    hub_->LoginFacebook("fb_123", "token-1");
  } else {
    hub_->LoginGuest("guest-7", "secret-7");
  }
  ASSERT_TRUE(WaitLoggedIn());
  GeneralParams& params = router->generalParams();
  ASSERT_TRUE(RunMainUntil([&] { return params.at(GeneralParams::kLevel) == "9"; }));
  EXPECT_EQ(params.at(GeneralParams::kInitialChips), "250");
  EXPECT_EQ(vistrel::SettingsStore::getInstance()->getStringForKey("keysUrl"), "");
  router->fillGeneralParams();
  EXPECT_EQ(params.at(GeneralParams::kUserId), DeviceHelper::getInstance()->getUserID());
  EXPECT_EQ(params.at(GeneralParams::kLoginType), facebook ? "Facebook" : "Guest");
}

INSTANTIATE_TEST_SUITE_P(GuestAndFacebook, RouterSessionTest, ::testing::Bool());

}  // namespace
}  // namespace ravlen
