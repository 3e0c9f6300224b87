// The device helper and location manager against the Java stand-in: Java calls, caching, and
// the Java side's deliveries on Java threads of their own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/android/jni/JniHelper.h"
#include "platform/android/tests/jvm_fixture.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/device_helper.h"
#include "shared/foundation/location_manager.h"
#include "shared/foundation/tests/link_doubles.h"

namespace ravlen {
namespace {

using fenn::android::testing::JavaStandIn;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::FakeAnalytics;
using testing::FakeHub;
using testing::RunMainQueue;
using testing::ScopedLink;

// Drives the device helper and the location manager through a scripted Java side: answers, missing
// methods and exceptions are set by method name, calls are counted, and deliveries arrive on a
// separate Java thread. Most delivered results wait in the main-thread queue, so the tests
// deliver, check that nothing was seen, run the queue and look again. Attributions differ: they
// reach their link directly on the Java thread. Both singletons are destroyed around each test, so
// a value cached in one test does not reach the next.
const std::string kHelper = "com/ravlen/DeviceHelper/Helper";
const std::string kReceiver = "com/ravlen/DeviceHelper/NetworkChangedReceiver";

class DeviceHelperJvmTest : public fenn::android::testing::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    // The test's first use then builds a new helper, and that construction already calls Java, so
    // answers needed by it must be set before getInstance().
    DeviceHelper::destroyInstanceForTesting();
    LocationManager::destroyInstanceForTesting();
  }
  void TearDown() override {
    // Late replies are awaited and the queue is run while both singletons still exist, so work
    // started by this test does not spill into the next.
    EXPECT_TRUE(JavaStandIn::awaitReplies());
    RunMainQueue();
    DeviceHelper::destroyInstanceForTesting();
    LocationManager::destroyInstanceForTesting();
    JvmTest::TearDown();
  }
  static size_t callCount(const std::string& method) {
    return JavaStandIn::callsOf(kHelper + "." + method).size();
  }
  // Calls an entry point of the helper class on a Java thread of its own.
  static void deliver(const std::string& entry, const std::string& args) {
    const auto result = JavaStandIn::deliverOnJavaThread(entry, args);
    // A fatal assertion needs a void function and leaves only this helper; the calling test
    // carries on after a failed delivery.
    ASSERT_TRUE(result.ok) << entry << ": " << result.error;
  }

  // As a member it is built before SetUp() and destroyed after TearDown(), so the engine is there
  // for the whole life of both singletons.
  vistrel::testing::ScopedEngine engine_;
};

TEST_F(DeviceHelperJvmTest, CachedFactsAreAskedUntilKnownOthersEveryCall) {
  JavaStandIn::setAnswer(kHelper + ".getAndroidId", "");
  DeviceHelper* helper = DeviceHelper::getInstance();
  EXPECT_EQ(helper->getAndroidId(), "");
  JavaStandIn::setAnswer(kHelper + ".getAndroidId", "a1");
  EXPECT_EQ(helper->getAndroidId(), "a1");
  JavaStandIn::setAnswer(kHelper + ".getAndroidId", "a2");
  EXPECT_EQ(helper->getAndroidId(), "a1");
  // Three requests, two Java calls: the empty answer was not kept, so the second request asked
  // again, and "a1" then hid the later "a2".
  EXPECT_EQ(callCount("getAndroidId"), 2u);

  JavaStandIn::setAnswer(kHelper + ".getDeviceModel", "Pixel");
  JavaStandIn::setAnswer(kHelper + ".getAppVersionName", "2.1");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(helper->getDeviceModel(), "Pixel");
    EXPECT_EQ(helper->getAppVersion(), "2.1");
  }
  EXPECT_EQ(callCount("getDeviceModel"), 1u);
  // The version is asked on each of the three rounds, while the model is asked once and then
  // cached.
  EXPECT_EQ(callCount("getAppVersionName"), 3u);

  JavaStandIn::setAnswer(kHelper + ".getNumberInShort", "1.5K");
  EXPECT_EQ(helper->getNumberInShortFormat(1500), "1.5K");
  EXPECT_THAT(JavaStandIn::callsOf(kHelper + ".getNumberInShort")[0].args, ElementsAre("1500"));
  // The JSON number 2 must come back as the text "2", since the map holds only strings.
  JavaStandIn::setAnswer(kHelper + ".getKeyValueFromUrl", R"({"table":"t1","n":2})");
  EXPECT_EQ(helper->getKeyValueFromUrl("glimvane://x?table=t1&n=2"),
            (std::map<std::string, std::string>{{"table", "t1"}, {"n", "2"}}));
}

TEST_F(DeviceHelperJvmTest, MissingOrThrowingMethodsGiveTheDefaults) {
  // Set before the helper exists, so its construction also runs against the missing methods.
  for (const char* method : {"isNetworkAvailable", "getAndroidId", "getNumberInShort",
                             "getNumberInFormat", "getKeyValueFromUrl", "getDeviceId"}) {
    JavaStandIn::setMissing(kHelper + "." + method);
  }
  JavaStandIn::setThrows(kHelper + ".getOperator", "no telephony");
  JavaStandIn::setThrows(kHelper + ".getAdvertisingId", "no play services");
  DeviceHelper* helper = DeviceHelper::getInstance();
  EXPECT_FALSE(helper->isReachable());
  EXPECT_FALSE(helper->IsNetworkAvailable());
  EXPECT_EQ(helper->getAndroidId(), "");
  EXPECT_EQ(helper->getOperator(), "");
  EXPECT_EQ(helper->getAdvertisingId(), "");
  // The two formats fall back differently: the short one gives the plain digits, the other an
  // empty text.
  EXPECT_EQ(helper->getNumberInShortFormat(1500), "1500");
  EXPECT_EQ(helper->getNumberInFormat(1500), "");
  EXPECT_THAT(helper->getKeyValueFromUrl("https://fenn.example/?a=b"), IsEmpty());
  EXPECT_EQ(helper->getUniqueIdentifier(false, nullptr), "");
  // Two methods threw above. An exception left pending would make most later JNI calls on this
  // thread invalid, so the helper has to clear it.
  EXPECT_FALSE(vistrel::JniHelper::getEnv()->ExceptionCheck());
}

TEST_F(DeviceHelperJvmTest, TheAdvertisingIdArrivesLaterAndIsReplaced) {
  DeviceHelper* helper = DeviceHelper::getInstance();
  EXPECT_EQ(callCount("getAdvertisingId"), 1u);  // asked at construction
  EXPECT_EQ(helper->getAdvertisingId(), "");
  // With no identifier known yet, the getter asks Java again, which adds one call to the one made
  // at construction.
  EXPECT_EQ(callCount("getAdvertisingId"), 2u);
  deliver(kHelper + ".advertisingIdReceived", R"(["ad-1"])");
  EXPECT_EQ(helper->getAdvertisingId(), "ad-1");
  deliver(kHelper + ".advertisingIdReceived", R"(["ad-2"])");
  EXPECT_EQ(helper->getAdvertisingId(), "ad-2");
  // Once delivered, the identifier is served from memory, and a newer delivery replaces it without
  // a further Java call.
  EXPECT_EQ(callCount("getAdvertisingId"), 2u);
}

TEST_F(DeviceHelperJvmTest, ReachabilityReportsRefreshTheNetworkTypeOnlyWhenReachable) {
  JavaStandIn::setAnswer(kHelper + ".isNetworkAvailable", "false");
  JavaStandIn::setAnswer(kHelper + ".getNetworkType", "wifi");
  std::vector<std::string> seen;
  const std::thread::id main = std::this_thread::get_id();
  // A report may be the first use of the helper.
  deliver(kReceiver + ".reachabilityCallback", "[true]");
  DeviceHelper* helper = DeviceHelper::getInstance();
  EXPECT_TRUE(helper->isReachable());
  EXPECT_EQ(helper->getNetworkType(), "wifi");
  helper->SetNetworkChangeListener([&](bool* up) {
    seen.push_back(std::string(*up ? "up" : "down") + (std::this_thread::get_id() == main ? " main" : ""));
    // The listener owns the flag it is handed and must free it, here after both reads.
    delete up;
  });
  JavaStandIn::setAnswer(kHelper + ".getNetworkType", "4g");
  deliver(kReceiver + ".reachabilityCallback", "[false]");
  // Java would now say "4g", but a report of lost reachability leaves the stored type alone; only
  // the next "reachable" report fetches it.
  EXPECT_EQ(helper->getNetworkType(), "wifi");
  deliver(kReceiver + ".reachabilityCallback", "[true]");
  EXPECT_EQ(helper->getNetworkType(), "4g");
  JavaStandIn::setAnswer(kHelper + ".getNetworkType", "");
  deliver(kReceiver + ".reachabilityCallback", "[true]");
  JavaStandIn::setAnswer(kHelper + ".getNetworkType", "5g");
  EXPECT_EQ(helper->getNetworkType(), "5g");  // the empty answer replaced it, so Java is asked
  EXPECT_THAT(seen, IsEmpty());
  RunMainQueue();
  // Three entries for four reports: the first one came before the listener was set. The later ones
  // waited in the queue and kept their order.
  EXPECT_THAT(seen, ElementsAre("down main", "up main", "up main"));
}

TEST_F(DeviceHelperJvmTest, TheUniqueIdentifierChain) {
  JavaStandIn::setAnswer(kHelper + ".getDeviceId", "");
  DeviceHelper* helper = DeviceHelper::getInstance();
  std::vector<std::string> seen;
  EXPECT_EQ(helper->getUniqueIdentifier(true, [&](bool ok, std::string id) {
    seen.push_back("first " + std::to_string(ok) + " " + id);
  }), "");
  EXPECT_THAT(JavaStandIn::callsOf(kHelper + ".getDeviceId")[0].args, ElementsAre("true"));
  // An empty answer is stored and asked again next time.
  EXPECT_EQ(vistrel::SettingsStore::getInstance()->getStringForKey("unique_identifier", "unset"), "");
  // Only one callback is held for a pending answer. This one takes the place of "first", which is
  // why the delivery below reports "second" alone.
  EXPECT_EQ(helper->getUniqueIdentifier(false, [&](bool ok, std::string id) {
    seen.push_back("second " + std::to_string(ok) + " " + id);
  }), "");
  EXPECT_EQ(JavaStandIn::callsOf(kHelper + ".getDeviceId").size(), 2u);
  deliver(kHelper + ".deviceIdCb", R"([true,"from-java"])");
  EXPECT_EQ(helper->getSavedUniqueIdentifier(), "from-java");
  RunMainQueue();
  EXPECT_THAT(seen, ElementsAre("second 1 from-java"));
  // The delivery also writes the settings store, so the identifier is kept outside the helper's
  // memory too.
  EXPECT_EQ(vistrel::SettingsStore::getInstance()->getStringForKey("unique_identifier"), "from-java");
  EXPECT_EQ(helper->getUniqueIdentifier(false, nullptr), "from-java");
  EXPECT_EQ(JavaStandIn::callsOf(kHelper + ".getDeviceId").size(), 2u);

  // A failed delivery with a null identifier.
  helper->getUniqueIdentifier(false, [&](bool ok, std::string id) {
    // The saved identifier answers this request with success, so no delivery is needed before the
    // callback reports.
    seen.push_back("third " + std::to_string(ok) + " [" + id + "]");
  });
  RunMainQueue();
  helper->getDeviceId(false, [&](bool ok, std::string id) {
    seen.push_back("fourth " + std::to_string(ok) + " [" + id + "]");
  });
  deliver(kHelper + ".deviceIdCb", "[false,null]");
  RunMainQueue();
  EXPECT_THAT(seen, ElementsAre("second 1 from-java", "third 1 [from-java]", "fourth 0 []"));
  // The failed delivery empties the identifier held in memory but does not overwrite the stored
  // one, so the two differ from here on.
  EXPECT_EQ(helper->getSavedUniqueIdentifier(), "");
  EXPECT_EQ(vistrel::SettingsStore::getInstance()->getStringForKey("unique_identifier"), "from-java");
}

TEST_F(DeviceHelperJvmTest, TheJavaDeliveriesReachTheMainThread) {
  DeviceHelper* helper = DeviceHelper::getInstance();
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> seen;
  // Evaluated inside each callback, so it names the thread the callback runs on, not the one that
  // registered it.
  auto where = [main] { return std::this_thread::get_id() == main ? "main" : "other"; };
  helper->setIntentCallback([&](std::map<std::string, std::string> m) {
    // The key is looked up with count() first because operator[] would insert a missing "table".
    seen.push_back(std::string("intent ") + where() + " " + std::to_string(m.size()) +
                   (m.count("table") ? " " + m["table"] : ""));
  });
  helper->saveAndGetImagePathInExternalStorage("me.png", [&](bool ok, std::string path) {
    seen.push_back(std::string("image ") + where() + " " + std::to_string(ok) + " " + path);
  });
  EXPECT_THAT(JavaStandIn::callsOf(kHelper + ".saveAndGetExternalImagePath")[0].args,
              ElementsAre("me.png"));
  LocationManager::getInstance()->getLocation(
      [&](bool ok, std::string lat, std::string lon) {
        seen.push_back(std::string("location ") + where() + " " + std::to_string(ok) + " " + lat + "," + lon);
      },
      false);
  deliver(kHelper + ".deepIntegratedMessageRecieved", R"([{"table":"t1","mode":"private"}])");
  // A null map still runs the callback, with an empty map, and the callback stays set after its
  // first use: hence "intent main 0" as a second entry.
  deliver(kHelper + ".deepIntegratedMessageRecieved", "[null]");
  deliver(kHelper + ".externalStorageImageCb", R"([true,"/sd/me.png"])");
  deliver(kHelper + ".onLocationUpdate", R"([true,"12.97","77.59"])");
  EXPECT_THAT(seen, IsEmpty());
  RunMainQueue();
  EXPECT_THAT(seen, ElementsAre("intent main 2 t1", "intent main 0", "image main 1 /sd/me.png",
                                "location main 1 12.97,77.59"));
}

TEST_F(DeviceHelperJvmTest, AnAttributionReachesItsHookOnTheJavaThreadOrWaitsForIt) {
  // Before the router is there: the latest is kept and handed over at its install.
  deliver(kHelper + ".attributionTrack", R"(["early-1"])");
  // Replaces "early-1" as the waiting text; the null that follows does not replace it.
  deliver(kHelper + ".attributionTrack", R"(["early-2"])");
  deliver(kHelper + ".attributionTrack", "[null]");
  FakeAnalytics analytics;
  // Installing the link hands over "early-2" on this thread, so the first notice carries the
  // test's own thread id. The fake is declared first and therefore outlives the link.
  ScopedLink<AnalyticsLink> link(&analytics);
  deliver(kHelper + ".attributionTrack", R"(["media=ads&campaign=x"])");
  // With a link in place a null is no longer dropped: it arrives as the third notice, with an
  // empty text.
  deliver(kHelper + ".attributionTrack", "[null]");
  const auto notices = analytics.notices();
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0].type, AnalyticsLink::kLogin);
  EXPECT_EQ(notices[0].text, "early-2");
  EXPECT_EQ(notices[0].thread, std::this_thread::get_id());
  EXPECT_EQ(notices[1].type, AnalyticsLink::kLogin);
  EXPECT_EQ(notices[1].text, "media=ads&campaign=x");
  EXPECT_NE(notices[1].thread, std::this_thread::get_id());
  EXPECT_EQ(notices[2].text, "");
}

TEST_F(DeviceHelperJvmTest, FormatUrlFillsJavaValuesEncoded) {
  JavaStandIn::setAnswer(kHelper + ".getApplicationName", "Fenn Cards");
  JavaStandIn::setAnswer(kHelper + ".getAppVersionName", "2.1");
  JavaStandIn::setAnswer(kHelper + ".getDeviceOSVersion", "14");
  JavaStandIn::setAnswer(kHelper + ".getDeviceOEM", "Acme");
  JavaStandIn::setAnswer(kHelper + ".getDeviceModel", "A/1");
  JavaStandIn::setAnswer(kHelper + ".getOperator", "Air Tel");
  JavaStandIn::setAnswer(kHelper + ".getNetworkType", "wifi");
  JavaStandIn::setAnswer(kHelper + ".getAndroidId", "and-1");
  FakeHub hub;
  // Fills $FBID$, the one value that comes from the session hub and not from Java.
  hub.node_ = "fb_7";
  ScopedLink<SessionHubLink> link(&hub);
  std::string url =
      "https://fenn.example/i?n=$appName$&v=$appVersion$&o=$osVersion$&m=$deviceOem$&d=$deviceModel$"
      "&c=$operator$&t=$networkType$&a=$deviceId2$&u=$FBID$";
  DeviceHelper::getInstance()->formatUrl(url);
  // Values are form-encoded before they go in: the space in "Fenn Cards" becomes "+", and the
  // slash in "A/1" becomes "%2F", so a value cannot break the query apart.
  EXPECT_EQ(url, "https://fenn.example/i?n=Fenn+Cards&v=2.1&o=14&m=Acme&d=A%2F1&c=Air+Tel&t=wifi"
                 "&a=and-1&u=fb_7");
  // The same placeholder on another host stays as it is, so no device value is written into that
  // URL.
  std::string untrusted = "https://other.example/$appName$";
  DeviceHelper::getInstance()->formatUrl(untrusted);
  EXPECT_EQ(untrusted, "https://other.example/$appName$");
}

// The location manager, which asks Java through the device helper.

class LocationManagerJvmTest : public DeviceHelperJvmTest {
 protected:
  // The name tells apart the callbacks that share one log: "a 1 1.5,2.5" means request a succeeded
  // with that position.
  LocationManager::Callback record(const std::string& name) {
    return [this, name](bool ok, std::string lat, std::string lon) {
      seen_.push_back(name + " " + std::to_string(ok) + " " + lat + "," + lon);
    };
  }
  // Runs the queue right after the delivery, so the callbacks have reported by the time this
  // returns.
  void answer(const std::string& args) {
    deliver(kHelper + ".onLocationUpdate", args);
    RunMainQueue();
  }
  std::vector<std::string> seen_;
};

TEST_F(LocationManagerJvmTest, AFreshManagerAsksJavaAndAnswersLater) {
  LocationManager* manager = LocationManager::getInstance();
  // The synchronous form returns at once with the "0.0" defaults and still asks Java; its callback
  // gets the real position later.
  const LocationStruct now = manager->getLocationSync(record("a"), false);
  EXPECT_EQ(now.latitude, "0.0");
  EXPECT_EQ(now.longitude, "0.0");
  manager->getLocation(record("b"), false);
  // An unanswered request does not hold back the next: both call Java, and the single delivery
  // then answers both in the order they were made.
  EXPECT_EQ(callCount("getLocation"), 2u);
  EXPECT_THAT(seen_, IsEmpty());
  answer(R"([true,"1.5","2.5"])");
  EXPECT_THAT(seen_, ElementsAre("a 1 1.5,2.5", "b 1 1.5,2.5"));
}

TEST_F(LocationManagerJvmTest, AKnownPositionAnswersAtOnceUnlessForced) {
  LocationManager* manager = LocationManager::getInstance();
  // A null callback is accepted; this request only serves to make a position known.
  manager->getLocation(nullptr, false);
  answer(R"([true,"1.5","2.5"])");
  manager->getLocation(record("cached"), false);
  EXPECT_THAT(seen_, ElementsAre("cached 1 1.5,2.5"));
  EXPECT_EQ(callCount("getLocation"), 1u);
  manager->getLocation(record("forced"), true);
  EXPECT_EQ(callCount("getLocation"), 2u);
  // A forced request does not report the known position first: the log still holds just the cached
  // answer until the new one is delivered.
  EXPECT_EQ(seen_.size(), 1u);
  answer(R"([true,"3.5","4.5"])");
  EXPECT_THAT(seen_, ElementsAre("cached 1 1.5,2.5", "forced 1 3.5,4.5"));
}

TEST_F(LocationManagerJvmTest, FailedAndEmptyDeliveries) {
  LocationManager* manager = LocationManager::getInstance();
  manager->getLocation(record("a"), false);
  answer(R"([false,"0.0","0.0"])");
  // A failed delivery of "0.0" texts leaves the position unknown, so request b goes to Java again.
  EXPECT_TRUE(manager->needToUpdateLocation());
  manager->getLocation(record("b"), false);
  EXPECT_EQ(callCount("getLocation"), 2u);
  answer(R"([false,"",""])");
  // Empty texts count as a known position.
  manager->getLocation(record("c"), false);
  EXPECT_EQ(callCount("getLocation"), 2u);
  // Request c reports success although the delivery behind its position had failed, because only
  // the stored texts decide.
  EXPECT_THAT(seen_, ElementsAre("a 0 0.0,0.0", "b 0 ,", "c 1 ,"));
}

}  // namespace
}  // namespace ravlen
