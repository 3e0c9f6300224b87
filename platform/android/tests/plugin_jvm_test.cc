// The plugin layer against the Java stand-in plugins.
#include <thread>

#include "platform/android/jni/JniHelper.h"
#include "platform/android/plugin/FacebookAgent.h"
#include "platform/android/plugin/PluginFactory.h"
#include "platform/android/plugin/PluginManager.h"
#include "platform/android/plugin/PluginUtils.h"
#include "platform/android/plugin/ProtocolAds.h"
#include "platform/android/plugin/ProtocolAnalytics.h"
#include "platform/android/plugin/ProtocolIAP.h"
#include "platform/android/plugin/ProtocolUser.h"
#include "platform/android/tests/jvm_fixture.h"

namespace fenn::android::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace vistrel::plugin;

class PluginJvmTest : public JvmTest {
 protected:
  void TearDown() override {
    PluginManager::end();
    PluginFactory::getInstance()->setProtocolCreator(8, nullptr);
    JvmTest::TearDown();
  }
  static PluginManager* manager() { return PluginManager::getInstance(); }
};

// A protocol kind registered from above, as the system does for its own type numbers.
class ProtocolGenericStandIn : public PluginProtocol {};

TEST_F(PluginJvmTest, LoadsByNameAsTheKindItsTypeNumberSays) {
  PluginFactory::getInstance()->setProtocolCreator(
      8, [] { return std::make_unique<ProtocolGenericStandIn>(); });
  struct Case {
    const char* name;
    bool (*isKind)(PluginProtocol*);
  } cases[] = {
      {"AnalyticsFlurry", [](PluginProtocol* p) { return dynamic_cast<ProtocolAnalytics*>(p) != nullptr; }},
      {"UserFacebook", [](PluginProtocol* p) { return dynamic_cast<ProtocolUser*>(p) != nullptr; }},
      {"IAPGooglePlay", [](PluginProtocol* p) { return dynamic_cast<ProtocolIAP*>(p) != nullptr; }},
      {"LocationRetriever", [](PluginProtocol* p) { return dynamic_cast<ProtocolGenericStandIn*>(p) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PluginProtocol* plugin = manager()->loadPlugin(c.name);
    ASSERT_NE(plugin, nullptr);
    EXPECT_TRUE(c.isKind(plugin));
    EXPECT_STREQ(plugin->getPluginName(), c.name);
    EXPECT_EQ(manager()->loadPlugin(c.name), plugin);
    const std::string classPath = std::string("org/vistrel/plugin/") + c.name;
    EXPECT_EQ(PluginUtils::getPluginPtr(classPath), plugin);
    EXPECT_EQ(PluginUtils::getPluginPtr("org.vistrel.plugin." + std::string(c.name)), plugin);
  }
  // Unknown names and type numbers without a protocol kind give no plugin.
  EXPECT_EQ(manager()->loadPlugin("NoSuchPlugin"), nullptr);
  EXPECT_EQ(manager()->loadPlugin("DravoskSpeachRecognization"), nullptr);
  EXPECT_EQ(manager()->loadPlugin("PluginWrapper"), nullptr);
  EXPECT_FALSE(vistrel::JniHelper::getEnv()->ExceptionCheck());
}

TEST_F(PluginJvmTest, UnloadForgetsThePlugin) {
  PluginProtocol* first = manager()->loadPlugin("AnalyticsFlurry");
  ASSERT_NE(first, nullptr);
  manager()->unloadPlugin("AnalyticsFlurry");
  manager()->unloadPlugin("AnalyticsFlurry");
  EXPECT_EQ(PluginUtils::getPluginPtr("org/vistrel/plugin/AnalyticsFlurry"), nullptr);
  EXPECT_NE(manager()->loadPlugin("AnalyticsFlurry"), nullptr);
}

TEST_F(PluginJvmTest, NamedCallsPassTypedParameters) {
  auto* analytics = dynamic_cast<ProtocolAnalytics*>(manager()->loadPlugin("AnalyticsFlurry"));
  auto* user = dynamic_cast<ProtocolUser*>(manager()->loadPlugin("UserFacebook"));
  ASSERT_NE(analytics, nullptr);
  ASSERT_NE(user, nullptr);
  const LogEventParamMap params{{"mode", "offline"}, {"boot", "500"}};
  analytics->startSession("KEY20CHARSUPPERCASE1");
  analytics->logEvent("App Launched", &params);
  analytics->logEvent("No Params");
  analytics->setCaptureUncaughtException(true);
  analytics->callFuncWithParam("logPageView", nullptr);
  PluginParam amount(1.5f);
  PluginParam currency("INR");
  PluginParam map(std::map<std::string, std::string>{{"k", "v"}});
  user->callFuncWithParam("logPurchase", &amount, &currency, &map, nullptr);
  PluginParam text("a");
  PluginParam ids("u1,u2");
  PluginParam flag(false);
  user->callFuncWithParam("gameRequest", std::vector<PluginParam*>{&text, &ids, &flag});

  const std::vector<JavaCall> calls = JavaStandIn::calls();
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[0].method, "org/vistrel/plugin/AnalyticsFlurry.startSession");
  EXPECT_THAT(calls[0].args, ElementsAre("KEY20CHARSUPPERCASE1"));
  EXPECT_THAT(calls[1].args, ElementsAre("App Launched", "{boot=500, mode=offline}"));
  EXPECT_THAT(calls[2].args, ElementsAre("No Params"));
  EXPECT_THAT(calls[3].args, ElementsAre("true"));
  EXPECT_EQ(calls[4].method, "org/vistrel/plugin/AnalyticsFlurry.logPageView");
  EXPECT_THAT(calls[5].args, ElementsAre("1.5", "INR", "{k=v}"));
  EXPECT_THAT(calls[6].args, ElementsAre("a", "u1,u2", "false"));
}

TEST_F(PluginJvmTest, ResultsOfNamedCallsAndMissingMethods) {
  auto* user = dynamic_cast<ProtocolUser*>(manager()->loadPlugin("UserFacebook"));
  ASSERT_NE(user, nullptr);
  JavaStandIn::setAnswer("org/vistrel/plugin/UserFacebook.isLoggedIn", "true");
  JavaStandIn::setAnswer("org/vistrel/plugin/UserFacebook.getPermissionList", "public_profile,email");
  JavaStandIn::setAnswer("org/vistrel/plugin/UserFacebook.getAccessToken", "EAAB\xC3\xA9");
  EXPECT_TRUE(user->isLoggedIn());
  EXPECT_EQ(user->callStringFuncWithParam("getPermissionList", nullptr), "public_profile,email");
  EXPECT_EQ(user->getAccessToken(), "EAAB\xC3\xA9");
  EXPECT_EQ(user->getPluginVersion(), "1.0");

  JavaStandIn::setMissing("org/vistrel/plugin/UserFacebook.isLoggedIn");
  JavaStandIn::setThrows("org/vistrel/plugin/UserFacebook.getSessionID", "offline");
  EXPECT_FALSE(user->isLoggedIn());
  EXPECT_EQ(user->getSessionID(), "");
  EXPECT_EQ(user->callIntFuncWithParam("noSuchMethod", nullptr), 0);
  EXPECT_FLOAT_EQ(user->callFloatFuncWithParam("noSuchMethod", nullptr), 0.0f);
  EXPECT_FALSE(vistrel::JniHelper::getEnv()->ExceptionCheck());
}

TEST_F(PluginJvmTest, StoreCallsCarryTheirTablesAndLists) {
  auto* iap = dynamic_cast<ProtocolIAP*>(manager()->loadPlugin("IAPGooglePlay"));
  ASSERT_NE(iap, nullptr);
  iap->configDeveloperInfo({{"AppKey", "key"}});
  iap->getProductsInfo({"chips_1", "chips_2"});
  iap->payForProduct({{"productId", "chips_1"}, {"payload", "me@x/Tarsu"}});
  const std::vector<JavaCall> calls = JavaStandIn::calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_THAT(calls[0].args, ElementsAre("{AppKey=key}"));
  EXPECT_THAT(calls[1].args, ElementsAre("[chips_1, chips_2]"));
  EXPECT_THAT(calls[2].args, ElementsAre("{payload=me@x/Tarsu, productId=chips_1}"));
}

struct PayRecord {
  int code = -1;
  std::string msg, data, signature;
  bool signatureNull = false;
  std::thread::id thread;
  TProductList products;
};

class PayListener : public PayResultListener {
 public:
  void onPayResult(PayResultCode ret, const char* msg, const char* purchaseData,
                   const char* signature) override {
    pay.code = ret;
    pay.msg = msg ? msg : "";
    pay.data = purchaseData ? purchaseData : "";
    pay.signatureNull = signature == nullptr;
    pay.signature = signature ? signature : "";
    pay.thread = std::this_thread::get_id();
  }
  void onRequestProductsResult(IAPProductRequest ret, TProductList info) override {
    pay.code = ret;
    pay.products = std::move(info);
  }
  PayRecord pay;
};

TEST_F(PluginJvmTest, StoreResultsArriveOnAJavaThread) {
  auto* iap = dynamic_cast<ProtocolIAP*>(manager()->loadPlugin("IAPGooglePlay"));
  ASSERT_NE(iap, nullptr);
  PayListener listener;
  iap->setResultListener(&listener);
  JavaStandIn::setReply("org/vistrel/plugin/IAPGooglePlay.payForProduct",
                        "org/vistrel/plugin/IAPWrapper.nativeOnPayResult",
                        R"(["org/vistrel/plugin/IAPGooglePlay",0,"done","{\"productId\":\"chips_1\"}",null])");
  iap->payForProduct({{"productId", "chips_1"}});
  ASSERT_TRUE(JavaStandIn::awaitReplies());
  EXPECT_EQ(listener.pay.code, 0);
  EXPECT_EQ(listener.pay.msg, "done");
  EXPECT_EQ(listener.pay.data, "{\"productId\":\"chips_1\"}");
  EXPECT_TRUE(listener.pay.signatureNull);
  EXPECT_NE(listener.pay.thread, std::this_thread::get_id());

  const JavaDelivery products = JavaStandIn::deliverOnJavaThread(
      "org/vistrel/plugin/IAPWrapper.nativeOnRequestProductsResult",
      R"(["org/vistrel/plugin/IAPGooglePlay",0,[{"productId":"chips_1","price":"\u20b9 80"},{"type":"inapp"}]])");
  ASSERT_TRUE(products.ok) << products.error;
  ASSERT_EQ(listener.pay.products.size(), 2u);
  EXPECT_EQ(listener.pay.products[0].at("price"), "\xE2\x82\xB9 80");
  EXPECT_EQ(listener.pay.products[1].at("type"), "inapp");
}

class ActionListener : public UserActionListener {
 public:
  void onActionResult(ProtocolUser* plugin, UserActionResultCode code, const char* msg) override {
    results.push_back({plugin, static_cast<int>(code), msg ? msg : "(null)"});
  }
  struct Result {
    ProtocolUser* plugin;
    int code;
    std::string msg;
  };
  std::vector<Result> results;
};

TEST_F(PluginJvmTest, UserResultsReachOnlyTheListenerOfTheirPlugin) {
  auto* user = dynamic_cast<ProtocolUser*>(manager()->loadPlugin("UserFacebook"));
  ASSERT_NE(user, nullptr);
  ASSERT_NE(manager()->loadPlugin("IAPGooglePlay"), nullptr);
  ActionListener listener;
  user->setActionListener(&listener);
  JavaStandIn::setReply("org/vistrel/plugin/UserFacebook.getGender",
                        "org/vistrel/plugin/UserWrapper.nativeOnActionResult",
                        R"(["org/vistrel/plugin/UserFacebook",7,"female"])");
  user->callFuncWithParam("getGender", nullptr);
  ASSERT_TRUE(JavaStandIn::awaitReplies());
  // Another plugin's class name, an unknown one and an unloaded plugin reach nobody.
  for (const char* other : {"org/vistrel/plugin/IAPGooglePlay", "org/vistrel/plugin/Nobody"}) {
    const std::string args = std::string("[\"") + other + "\",1,\"x\"]";
    EXPECT_TRUE(JavaStandIn::deliver("org/vistrel/plugin/UserWrapper.nativeOnActionResult", args).ok);
  }
  JavaStandIn::deliver("org/vistrel/plugin/UserWrapper.nativeOnActionResult",
                       R"(["org/vistrel/plugin/UserFacebook",11,null])");
  manager()->unloadPlugin("UserFacebook");
  JavaStandIn::deliver("org/vistrel/plugin/UserWrapper.nativeOnActionResult",
                       R"(["org/vistrel/plugin/UserFacebook",0,"late"])");
  ASSERT_EQ(listener.results.size(), 2u);
  EXPECT_EQ(listener.results[0].plugin, user);
  EXPECT_EQ(listener.results[0].code, 7);
  EXPECT_EQ(listener.results[0].msg, "female");
  EXPECT_EQ(listener.results[1].code, 11);
  EXPECT_EQ(listener.results[1].msg, "(null)");
}

}  // namespace
}  // namespace fenn::android::testing

namespace fenn::android::testing {
namespace {

using vistrel::plugin::FacebookAgent;

TEST_F(PluginJvmTest, FacebookAgentCompletionsArriveOnceOnAJavaThread) {
  FacebookAgent* agent = FacebookAgent::getInstance();
  JavaStandIn::setAnswer("org/vistrel/plugin/FacebookAgent.isLoggedIn", "true");
  JavaStandIn::setAnswer("org/vistrel/plugin/FacebookAgent.getAccessToken", "EAAtoken");
  JavaStandIn::setReply("org/vistrel/plugin/FacebookAgent.login",
                        "org/vistrel/plugin/FacebookAgent.nativeRequestCallback", R"([0,"logged in",$0])");
  JavaStandIn::setReply("org/vistrel/plugin/FacebookAgent.api",
                        "org/vistrel/plugin/FacebookAgent.nativeRequestCallback", R"([0,"{\"data\":[]}",$3])");
  std::vector<std::string> answers;
  std::thread::id answeredOn;
  agent->login("public_profile,email", [&](int ret, const std::string& msg) {
    answers.push_back(std::to_string(ret) + " " + msg);
    answeredOn = std::this_thread::get_id();
  });
  ASSERT_TRUE(JavaStandIn::awaitReplies());
  agent->api("/me/friends", FacebookAgent::HttpMethod::Get, {{"limit", "1000"}},
             [&](int ret, const std::string& msg) { answers.push_back(std::to_string(ret) + " " + msg); });
  ASSERT_TRUE(JavaStandIn::awaitReplies());
  EXPECT_THAT(answers, ElementsAre("0 logged in", "0 {\"data\":[]}"));
  EXPECT_NE(answeredOn, std::this_thread::get_id());
  EXPECT_EQ(agent->pendingCallbacks(), 0u);
  EXPECT_TRUE(agent->isLoggedIn());
  EXPECT_EQ(agent->getAccessToken(), "EAAtoken");

  const std::vector<JavaCall> api = JavaStandIn::callsOf("org/vistrel/plugin/FacebookAgent.api");
  ASSERT_EQ(api.size(), 1u);
  EXPECT_EQ(api[0].args[0], "/me/friends");
  EXPECT_EQ(api[0].args[1], "0");
  EXPECT_EQ(api[0].args[2], "{limit=1000}");

  // A second answer for the same id finds no completion.
  JavaStandIn::deliver("org/vistrel/plugin/FacebookAgent.nativeRequestCallback",
                       "[0,\"again\"," + api[0].args[3] + "]");
  EXPECT_EQ(answers.size(), 2u);
  JavaStandIn::setMissing("org/vistrel/plugin/FacebookAgent.login");
  agent->login([](int, const std::string&) {});
  EXPECT_EQ(agent->pendingCallbacks(), 0u);
  FacebookAgent::destroyInstance();
}

}  // namespace
}  // namespace fenn::android::testing

namespace fenn::android::testing {
namespace {

class AdsRecorder : public AdsListener {
 public:
  void onAdsResult(AdsResultCode code, const char* msg) override {
    seen.push_back("ads " + std::to_string(code) + " " + (msg ? msg : "(null)"));
  }
  void onPlayerGetPoints(ProtocolAds* plugin, int points) override {
    seen.push_back("points " + std::to_string(points) + (plugin == expected ? " same" : " other"));
  }
  ProtocolAds* expected = nullptr;
  std::vector<std::string> seen;
};

TEST_F(PluginJvmTest, AdsCallsAndResults) {
  auto* ads = dynamic_cast<ProtocolAds*>(manager()->loadPlugin("AdsStandIn"));
  ASSERT_NE(ads, nullptr);
  AdsRecorder listener;
  listener.expected = ads;
  ads->setAdsListener(&listener);
  ads->showAds({{"unit", "banner-1"}}, kPosBottom);
  PluginParam map(std::map<std::string, std::string>{{"a", "b"}});
  PluginParam pos(static_cast<int>(kPosTop));
  PluginParam x(10);
  PluginParam y(20);
  ads->callFuncWithParam("showBannerAd", &map, &pos, &x, &y, nullptr);
  const std::vector<JavaCall> calls = JavaStandIn::calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_THAT(calls[0].args, ElementsAre("{unit=banner-1}", "4"));
  EXPECT_THAT(calls[1].args, ElementsAre("{a=b}", "1", "10", "20"));

  JavaStandIn::deliverOnJavaThread("org/vistrel/plugin/AdsWrapper.nativeOnAdsResult",
                                   R"(["org/vistrel/plugin/AdsStandIn",6,"no fill"])");
  JavaStandIn::deliverOnJavaThread("org/vistrel/plugin/AdsWrapper.nativeOnPlayerGetPoints",
                                   R"(["org/vistrel/plugin/AdsStandIn",25])");
  EXPECT_THAT(listener.seen, ElementsAre("ads 6 no fill", "points 25 same"));
}

}  // namespace
}  // namespace fenn::android::testing
