// The Flurry, Amazon, purchase and ads wrappers against the Java stand-in plugins: calls as
// the plugins record them, results from Java threads checked on the main thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/log/PlatformLog.h"
#include "platform/android/plugin/PluginManager.h"
#include "platform/android/tests/jvm_fixture.h"
#include "platform/engine/director.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/log.h"
#include "shared/services/ads_helper.h"
#include "shared/services/tests/ads_recorder.h"
#include "shared/services/amazon_login_handler.h"
#include "shared/services/flurry_handler.h"
#include "shared/services/iapurchaser.h"

namespace ravlen {
namespace {

using fenn::android::PlatformLog;
using fenn::android::testing::JavaCall;
using fenn::android::testing::JavaStandIn;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::AdsRecorder;

// Drives the native plugin wrappers in both directions. Outgoing calls land in JavaStandIn's
// record, which Calls() turns into short strings to compare. Incoming results start on a Java
// thread through Deliver() and reach listeners only when the engine scheduler runs, so a test must
// pump it with Drain() or RunMain() before looking. The wrappers are process-wide singletons apart
// from AdsHelper, and TearDown() destroys them so that each test starts with freshly loaded
// plugins.
const std::string kPlugins = "org/vistrel/plugin/";

class PluginWrappersTest : public fenn::android::testing::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    Log::getInstance()->setLogMask(0xFF);
    PlatformLog::setEcho(false);
    main_ = std::this_thread::get_id();
  }
  void TearDown() override {
    // Waits for replies still under way first; one arriving later would find its handler already
    // destroyed.
    EXPECT_TRUE(JavaStandIn::awaitReplies());
    FlurryHandler::destruct();
    AmazonLoginHandler::distructInstance();
    IAPurchaser::Destruct();
    vistrel::plugin::PluginManager::end();
    // The log mask and the echo are global, so the values set in SetUp() are put back for tests
    // that follow.
    Log::getInstance()->setLogMask(Log::LOG_LEVEL_ERROR);
    PlatformLog::setEcho(true);
    JvmTest::TearDown();
  }
  static void Deliver(const std::string& entry, const std::string& args) {
    const auto result = JavaStandIn::deliverOnJavaThread(kPlugins + entry, args);
    // A failed ASSERT leaves only this function. The calling test carries on, and usually fails
    // later for want of the result.
    ASSERT_TRUE(result.ok) << entry << ": " << result.error;
  }
  // Runs the scheduler's queued functions on the calling thread and then tests the condition, so
  // work already queued is seen on the first pass. Gives up with false after ten seconds, which
  // callers turn into a failure with ASSERT_TRUE.
  static bool Drain(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  static void RunMain() { vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform(); }
  // "method arg arg" for each recorded call of the plugin class.
  static std::vector<std::string> Calls(const std::string& plugin) {
    std::vector<std::string> out;
    for (const JavaCall& call : JavaStandIn::calls()) {
      // rfind with position 0 is a prefix test. The closing dot keeps a class from matching a
      // longer name that begins the same way. For "AmazonLogin", the method
      // "org/vistrel/plugin/AmazonLogin.getEmail" is cut down to "getEmail".
      if (call.method.rfind(kPlugins + plugin + ".", 0) != 0) continue;
      std::string line = call.method.substr(kPlugins.size() + plugin.size() + 1);
      for (const std::string& arg : call.args) line += " " + arg;
      out.push_back(line);
    }
    return out;
  }
  static std::vector<std::string> Lines(const std::string& tag) {
    std::vector<std::string> lines;
    for (const auto& entry : PlatformLog::entriesWithTag(tag)) {
      std::string text = entry.text;
      // Drops one trailing newline, so expected lines can be written without it.
      if (!text.empty() && text.back() == '\n') text.pop_back();
      lines.push_back(text);
    }
    return lines;
  }
  // Compares with the thread that ran SetUp(), which is also the one that pumps the scheduler.
  bool OnMain() const { return std::this_thread::get_id() == main_; }

  vistrel::testing::ScopedEngine engine_;
  std::thread::id main_;
};

TEST_F(PluginWrappersTest, FlurryLogsWithoutAPluginAndSendsEveryEventWithOne) {
  FlurryHandler* flurry = FlurryHandler::getInstance();
  flurry->logEvent("e", nullptr);
  flurry->logError("id", "m");
  flurry->logPageView("p");
  flurry->setCaptureUncaughtException(true);
  EXPECT_THAT(Lines("FLURRY"),
              ElementsAre("logEvent : Plugin Not Loaded! Did you call start session?",
                          "logError : Plugin Not Loaded! Did you call start session?",
                          "logPageView : Plugin Not Loaded! Did you call start session?",
                          "setCaptureUncaughtException : Plugin Not Loaded! Did you call start session?"));
  EXPECT_THAT(Calls("AnalyticsFlurry"), IsEmpty());

  PlatformLog::clear();
  flurry->startSession("KEY1");
  flurry->startSession("KEY2");  // the loaded plugin again
  std::map<std::string, std::string> ten, eleven;
  // Ten parameters, k0 to k9, pass without a warning. The eleventh, k10, brings the single
  // "FLURRY_PARAM_LIMIT exceeded" line, yet the event is still sent with k10 in it.
  for (int i = 0; i < 10; ++i) ten["k" + std::to_string(i)] = "v";
  eleven = ten;
  eleven["k10"] = "v";
  flurry->logEvent("Ten", &ten);
  flurry->logEvent("Eleven", &eleven);
  flurry->logEvent("Null", nullptr);
  flurry->logError("id", "went wrong");
  flurry->logPageView("any page");
  flurry->setCaptureUncaughtException(true);
  flurry->stopSession();
  // The plugin is unloaded by now, so this event adds a log line and no tenth call.
  flurry->logEvent("After", nullptr);
  const std::vector<std::string> calls = Calls("AnalyticsFlurry");
  ASSERT_EQ(calls.size(), 9u);
  EXPECT_EQ(calls[0], "startSession KEY1");
  EXPECT_EQ(calls[1], "startSession KEY2");
  // Only the start is compared, so the order in which the map's entries are printed does not
  // matter.
  EXPECT_EQ(calls[2].substr(0, 12), "logEvent Ten");
  EXPECT_EQ(calls[3].substr(0, 15), "logEvent Eleven");
  EXPECT_NE(calls[3].find("k10=v"), std::string::npos);
  // A null parameter map reaches the plugin as an empty one.
  EXPECT_EQ(calls[4], "logEvent Null {}");
  EXPECT_EQ(calls[5], "logError id went wrong");
  // The page name is not passed on: "any page" went in, and the recorded call has no argument.
  EXPECT_EQ(calls[6], "logPageView");
  EXPECT_EQ(calls[7], "setCaptureUncaughtException true");
  EXPECT_EQ(calls[8], "stopSession");
  EXPECT_THAT(Lines("FLURRY"),
              ElementsAre("Starting session", "Starting session", "FLURRY_PARAM_LIMIT exceeded",
                          "Stopped session", "Plugin unloaded",
                          "logEvent : Plugin Not Loaded! Did you call start session?"));
}

TEST_F(PluginWrappersTest, AmazonOperationsCallTheirPluginFunctions) {
  AmazonLoginHandler* amazon = AmazonLoginHandler::getInstance();
  EXPECT_EQ(AmazonLoginHandler::getInstance(), amazon);
  JavaStandIn::setAnswer(kPlugins + "AmazonLogin.getUserId", "amz-1");
  JavaStandIn::setAnswer(kPlugins + "AmazonLogin.getEmail", "a@b.test");
  // No answer was set for getUserName, and it reads back as an empty string.
  amazon->init();
  amazon->login(nullptr);
  amazon->fetchDetails(nullptr);
  amazon->getAccessToken(nullptr);
  EXPECT_EQ(amazon->getUserId(), "amz-1");
  EXPECT_EQ(amazon->getUserName(), "");
  EXPECT_EQ(amazon->getEmail(), "a@b.test");
  amazon->signOut();
  // getAccessToken has no plugin function of its own name here: it shows up as the
  // checkIfUserAlreadyLogedIn between fetchAmazonUserProfile and getUserId.
  EXPECT_THAT(Calls("AmazonLogin"),
              ElementsAre("checkIfUserAlreadyLogedIn", "checkIfUserAlreadyLogedIn", "startAmazonLogin",
                          "fetchAmazonUserProfile", "checkIfUserAlreadyLogedIn", "getUserId",
                          "getUserName", "getEmail", "signOut"));
}

TEST_F(PluginWrappersTest, AmazonResultsReachTheirOwnCallbackOnTheMainThread) {
  AmazonLoginHandler* amazon = AmazonLoginHandler::getInstance();
  std::vector<std::string> seen;
  auto recorder = [&](const std::string& kind) {
    // kind is copied because the parameter is gone when the callback runs later. seen is held by
    // reference and must outlive the deliveries. "off-main" is added only on a wrong thread, so
    // the plain strings expected below also prove the thread.
    return [&, kind](bool ok, std::string data) {
      seen.push_back(kind + (ok ? " ok " : " failed ") + data + (OnMain() ? "" : " off-main"));
    };
  };
  const std::string amazonClass = "\"org/vistrel/plugin/AmazonLogin\"";
  // No access-token callback yet: dropped.
  Deliver("AmazonLogin.onAmazonAccessTokenSuccess", "[" + amazonClass + ",true,\"early\"]");
  amazon->login(recorder("login"));
  amazon->fetchDetails(recorder("details"));
  amazon->getAccessToken(recorder("token"));
  Deliver("AmazonLogin.nativeOnAmazonLogin", "[" + amazonClass + ",true,\"l1\"]");
  // A false result still carries its data: the callback gets both, recorded as "details failed
  // d1".
  Deliver("AmazonLogin.nativeOnAmazonFetchDetails", "[" + amazonClass + ",false,\"d1\"]");
  Deliver("AmazonLogin.onAmazonAccessTokenSuccess", "[" + amazonClass + ",true,\"t1\"]");
  ASSERT_TRUE(Drain([&] { return seen.size() == 3; }));
  // "early" is absent: a result that came before its callback was registered is not kept for the
  // later one.
  EXPECT_THAT(seen, ElementsAre("login ok l1", "details failed d1", "token ok t1"));
}

TEST_F(PluginWrappersTest, AmazonWithoutThePluginOnlyLogs) {
  {
    // The handler has to be created inside this scope, since that is when it would find its
    // plugin. Leaving the block brings the JVM back before the log is checked.
    fenn::android::testing::ScopedNoJvm noJvm;
    AmazonLoginHandler* amazon = AmazonLoginHandler::getInstance();
    EXPECT_EQ(protocolAmazonUser, nullptr);
    amazon->init();
    amazon->login(nullptr);
    EXPECT_EQ(amazon->getUserId(), "");
    EXPECT_EQ(amazon->getUserName(), "");
    EXPECT_EQ(amazon->getEmail(), "");
  }
  // The five calls leave five lines: one from init, then one each from login and the three
  // getters, which also return empty strings.
  EXPECT_THAT(Lines("AmazonLoginHandler"),
              ElementsAre("not able to start listening", "not found protocolAmazonUser",
                          "not found protocolAmazonUser", "not found protocolAmazonUser",
                          "not found protocolAmazonUser"));
}

// Keeps every callback as one string, in order of arrival, with a product list split into one
// entry per product. The brackets make an empty message or signature visible, as in "error [] []".
struct PurchaseRecorder : InAppPurchaseListener {
  void OnGetProductsSuccess(std::vector<ProductInfoStruct> products) override {
    for (const ProductInfoStruct& p : products) {
      // Empty fields leave their bars standing: a product with only the id b becomes "product
      // b|||||sub".
      seen.push_back("product " + p.product_id + "|" + p.title + "|" + p.description + "|" +
                     p.price + "|" + p.price_currency_code + (p.subscription ? "|sub" : "|inapp"));
    }
  }
  void OnGetProductsError(std::string error) override { seen.push_back("products-error [" + error + "]"); }
  void OnPurchaseSuccess(std::string data, std::string signature) override {
    seen.push_back("ok " + data + " [" + signature + "]");
  }
  void OnPurchaseError(std::string message, std::string data) override {
    seen.push_back("error [" + message + "] [" + data + "]");
  }
  void OnConsumeSuccess(std::string) override { seen.push_back("consumed"); }
  void OnConsumeError(std::string) override { seen.push_back("consume-error"); }
  std::vector<std::string> seen;
};

TEST_F(PluginWrappersTest, PurchasesLoadOnceAndForwardRequestsToThePlugin) {
  IAPurchaser* iap = IAPurchaser::GetInstance();
  iap->Load("key-1");
  // Loading again has no effect: the recorded calls show key-1 alone, configured once.
  iap->Load("key-2");
  EXPECT_TRUE(iap->IsLoaded());
  iap->RequestForProducts({"chips_1", "chips_2"});
  iap->PurchaseProduct("chips_1", "me@game.test");
  // The receipt JSON and the signature must arrive character for character, which the raw string
  // in the expected call checks.
  iap->ConsumeProduct(R"({"productId":"chips_1"})", "c2ln");
  EXPECT_THAT(Calls("IAPGooglePlay"),
              ElementsAre("setDebugMode false", "configDeveloperInfo {AppKey=key-1}",
                          "getProductsInfo [chips_1, chips_2]",
                          "payForProduct {payload=me@game.test, productId=chips_1}",
                          R"(consumeProduct {originaljson={"productId":"chips_1"}, signature=c2ln})"));
  EXPECT_THAT(Lines(""), ElementsAre("Requesting For 2 Products"));
}

TEST_F(PluginWrappersTest, PurchaseAndProductResultsReachListenersWithoutReceiptsInTheLog) {
  IAPurchaser* iap = IAPurchaser::GetInstance();
  iap->Load("key");
  PurchaseRecorder first, second;
  iap->AddInAppListener(&first);
  iap->AddInAppListener(&second);
  // Adding a listener twice registers it once; otherwise first would hold each result twice and
  // differ from second.
  iap->AddInAppListener(&first);
  const std::string plugin = "\"org/vistrel/plugin/IAPGooglePlay\"";
  // Result code 0 is a success, while 2 and 1 both go to the error callback. Null strings from
  // Java arrive as empty ones, hence the "[]" for the missing signature.
  Deliver("IAPWrapper.nativeOnPayResult", "[" + plugin + R"(,0,null,"{\"productId\":\"c1\"}",null])");
  Deliver("IAPWrapper.nativeOnPayResult", "[" + plugin + R"(,2,"cancelled","c1-data","secret-sig"])");
  Deliver("IAPWrapper.nativeOnPayResult", "[" + plugin + ",1,null,null,null]");
  // Only the exact type "inapp" counts as a one-time product. "subs", a missing type and "INAPP"
  // in capitals all come out as subscriptions, and missing fields become empty strings.
  Deliver("IAPWrapper.nativeOnRequestProductsResult",
          "[" + plugin +
              R"(,0,[{"productId":"a","title":"A","description":"d","price":"1.00","price_currency_code":"EUR","type":"inapp"},)"
              R"({"productId":"b","type":"subs"},{"productId":"c"},{"type":"INAPP"}]])");
  // A non-zero code with an empty list gives one error with no text.
  Deliver("IAPWrapper.nativeOnRequestProductsResult", "[" + plugin + ",1,[]]");
  // Eight entries: three payments, four products and one product error.
  ASSERT_TRUE(Drain([&] { return second.seen.size() == 8; }));
  EXPECT_THAT(second.seen,
              ElementsAre(R"(ok {"productId":"c1"} [])", "error [cancelled] [c1-data]", "error [] []",
                          "product a|A|d|1.00|EUR|inapp", "product b|||||sub", "product c|||||sub",
                          "product |||||sub", "products-error []"));
  EXPECT_EQ(first.seen, second.seen);
  iap->RemoveInAppListener(&first);
  // Removing a listener that is already gone does nothing. The next payment then reaches second
  // alone, which goes to nine entries while first stays at eight.
  iap->RemoveInAppListener(&first);
  Deliver("IAPWrapper.nativeOnPayResult", "[" + plugin + R"(,0,null,"d2","s2"])");
  ASSERT_TRUE(Drain([&] { return second.seen.size() == 9; }));
  EXPECT_EQ(first.seen.size(), 8u);
  // Looks through the entries of all tags, because purchase data or a signature must not be logged
  // by any layer on the way.
  for (const auto& entry : PlatformLog::entries()) {
    for (const char* secret : {"productId", "c1-data", "secret-sig", "d2", "s2"}) {
      EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.tag << ": " << entry.text;
    }
  }
}


TEST_F(PluginWrappersTest, AdsCommandsUseThePluginsSpellings) {
  AdsHelper ads("AdsStandIn");
  ASSERT_TRUE(ads.hasProtocol());
  const std::map<std::string, std::string> map{{"k", "v"}};
  ads.setBannerAdUnitId("b1");
  ads.setInterestitialAdUnitId("i1");
  ads.setRectangleAdUnitId("r1");
  ads.cacheBannerAd();
  // The position constants cross over as plain numbers: kPosBottom as 4, kPosTop as 1, kPosCenter
  // as 0 and kPosTopLeft as 2.
  ads.showCachedBannerAd(map, vistrel::plugin::kPosBottom, 1, 2);
  ads.showBannerAd(map, vistrel::plugin::kPosTop, 3, 4);
  ads.showBannerAd();
  ads.hideBannerAd();
  ads.closeBannerAd();
  ads.cacheRectangleAd(5, 6);
  // For rectangles, four numbers come before the map, then the position and two more numbers;
  // distinct values would expose a swapped argument.
  ads.showCachedRectangleAd(1, 2, 3, 4, map, vistrel::plugin::kPosCenter, 5, 6);
  ads.showRectangleAd(1, 2, 3, 4, map, vistrel::plugin::kPosTopLeft, 5, 6);
  ads.showRectangleAd();
  ads.hideRectangleAd();
  ads.closeRectangleAd();
  ads.loadInterstitialAd("i2", map);
  ads.showInterstitialAd("i2");
  ads.showAllAd();
  ads.hideAllAd();
  ads.closeAllAd();
  ads.addBannerTestDeviceId("t1");
  ads.addRectangleTestDeviceId("t2");
  ads.addInterstialTestDeviceId("t3");
  // The Java side is reached by method name, so these spellings are part of the contract and
  // differ from the C++ ones: closeBannerAd calls "closeBannerAds", showInterstitialAd calls
  // "showInterstialAd". Tidying one up would break the call.
  EXPECT_THAT(Calls("AdsStandIn"),
              ElementsAre("setBannerAdUnitId b1", "setinterestialAdUnitId i1", "setrectangleAdUnitId r1",
                          "cacheBannerAd", "showCachedBannerAd {k=v} 4 1 2", "showBannerAd {k=v} 1 3 4",
                          "showBannerAd", "hideBannerAd", "closeBannerAds", "cacheRectangleAd 5 6",
                          "showCachedRectangleAd 1 2 3 4 {k=v} 0 5 6",
                          "showRectangleAd 1 2 3 4 {k=v} 2 5 6", "showRectangleAd", "hideRectangleAd",
                          "closeRectangleAds", "loadInterstitialAd i2 {k=v}", "showInterstialAd i2",
                          "showAllAd", "hideAllAd", "closeAllAd", "addBannerTestDeviceId t1",
                          "addRectangleTestDeviceId t2", "addInterstialTestDeviceId t3"));
}

TEST_F(PluginWrappersTest, AdsResultsReachListenersByCode) {
  AdsHelper ads("AdsStandIn");
  AdsRecorder recorder;
  ads.addListener(&recorder);
  // Five codes go in and four callbacks come out: 0 is received, 1 shown, 2 dismissed, and just
  // one of 4 and 6 ends as an error.
  for (int code : {0, 1, 2, 4, 6}) {
    Deliver("AdsWrapper.nativeOnRavlenAdsResult",
            R"(["org/vistrel/plugin/AdsStandIn",2,)" + std::to_string(code) + R"(,"unit-9","m"])");
  }
  ASSERT_TRUE(Drain([&] { return recorder.seen.size() == 4; }));
  // Drain() stops at the fourth entry. One more run lets a fifth callback that is still queued
  // show up and fail the exact comparison.
  RunMain();
  EXPECT_THAT(recorder.seen, ElementsAre("received 2 unit-9 m", "shown 2 unit-9 m",
                                         "dismissed 2 unit-9 m", "error 2 unit-9 m"));
}

TEST_F(PluginWrappersTest, AdsWithAnUnknownPluginOnlyLog) {
  AdsHelper ads("NoSuchAds");
  EXPECT_FALSE(ads.hasProtocol());
  ads.setBannerAdUnitId("b1");
  ads.showBannerAd();
  ads.addBannerTestDeviceId("t1");
  ads.addRectangleTestDeviceId("t2");
  ads.addInterstialTestDeviceId("t3");
  EXPECT_THAT(JavaStandIn::calls(), IsEmpty());
  // The constructor logs once and each test-device call twice, which makes seven lines. Setting
  // the unit id and showing the banner are dropped without a line.
  EXPECT_THAT(Lines("AdsHelper"),
              ElementsAre("initPlugin protocol == NULL and pluginName is NoSuchAds",
                          "addBannerTestDeviceId called", "setBannerAdUnitId first ",
                          "addRectangleTestDeviceId called ", "setRectabgleAdUnitId first ",
                          "addInterstialTestDeviceId called ", "setInterstialAdUnitId first "));
}

}  // namespace
}  // namespace ravlen
