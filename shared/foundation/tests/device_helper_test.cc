// The device helper without a JVM: defaults, identifiers, deliveries to the main thread, URL
// placeholders and trusted hosts, and its shared state raced from native threads.
#include "shared/foundation/device_helper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/android/log/PlatformLog.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/game_helper.h"
#include "shared/foundation/location_manager.h"
#include "shared/foundation/location_retriever.h"
#include "shared/foundation/log.h"
#include "shared/foundation/plugin/protocol_amazon_user.h"
#include "shared/foundation/plugin/protocol_generic.h"
#include "shared/foundation/push_notification_helper.h"
#include "shared/foundation/tests/link_doubles.h"

namespace ravlen {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::FakeHub;
using testing::RunMainQueue;
using testing::ScopedLink;

// Drives the device helper through its getters and through the calls that hand it Java's answers,
// with no JVM behind it, so an answer exists only when a test supplies one. State such as the
// identifier or the reachability flag changes inside the delivering call, while callbacks wait in
// the main thread's queue until RunMainQueue() drains it; the tests look both before and after
// that drain. The helper and the location manager are process-wide, so the fixture destroys them
// before and after a test. The URL tests add a fake hub as the source of the user and password,
// and the last test runs the singletons from four threads at once.
class DeviceHelperTest : public ::testing::Test {
 protected:
  // Destroying first also covers an instance left behind by a test outside this fixture. The
  // helper must then be fetched afresh, since a pointer kept from before would dangle.
  void SetUp() override {
    DeviceHelper::destroyInstanceForTesting();
    LocationManager::destroyInstanceForTesting();
    helper_ = DeviceHelper::getInstance();
  }
  // The queue is drained before the singletons go, so a delivery still pending here does not run
  // in the middle of the next test.
  void TearDown() override {
    RunMainQueue();
    DeviceHelper::destroyInstanceForTesting();
    LocationManager::destroyInstanceForTesting();
  }
  // Tests seed the stored identifier here and later read it back, to tell what a delivery wrote to
  // the settings from what it only changed in memory.
  vistrel::SettingsStore* store() { return vistrel::SettingsStore::getInstance(); }

  // As a member, the engine exists before SetUp() asks for the helper and lives until after the
  // last drain in TearDown().
  vistrel::testing::ScopedEngine engine_;
  DeviceHelper* helper_ = nullptr;
};

TEST_F(DeviceHelperTest, WithoutJavaEveryFactHasItsDefault) {
  EXPECT_EQ(helper_->getAndroidId(), "");
  EXPECT_EQ(helper_->getAppName(), "");
  EXPECT_EQ(helper_->getNetworkType(), "");
  EXPECT_EQ(helper_->getAdvertisingId(), "");
  EXPECT_FALSE(helper_->IsNetworkAvailable());
  EXPECT_FALSE(helper_->isAppOnForeground());
  EXPECT_FALSE(helper_->isReachable());
  // The two formats fall back differently: the long one gives an empty text, the short one the
  // plain digits, so 1500 becomes "1500".
  EXPECT_EQ(helper_->getNumberInFormat(1500), "");
  EXPECT_EQ(helper_->getNumberInShortFormat(1500), "1500");
  // The query holds the pair a=b, yet the map is empty: without Java the pairs are not parsed
  // natively instead.
  EXPECT_THAT(helper_->getKeyValueFromUrl("https://fenn.example/?a=b"), IsEmpty());
  EXPECT_EQ(helper_->getDeviceIdType(), "androidId");
  EXPECT_EQ(helper_->getAppSource(), "PlayStore");
  EXPECT_EQ(helper_->getLocaleLanguage(), "ENGLISH");
}

// The mapping is static, so this test needs neither the fixture nor an engine.
TEST(DeviceHelperLocale, LanguageNumbersToNames) {
  // Numbers 0 to 18 have their own rows; 19 and -1 step just past either end, where the answer
  // falls back to English instead of reading outside the known range.
  const std::pair<int, const char*> cases[] = {
      {0, "ENGLISH"},   {1, "CHINESE"},   {2, "FRENCH"},     {3, "ITALIAN"},  {4, "GERMAN"},
      {5, "SPANISH"},   {6, "DUTCH"},     {7, "RUSSIAN"},    {8, "KOREAN"},   {9, "JAPANESE"},
      {10, "HUNGARIAN"}, {11, "PORTUGUESE"}, {12, "ARABIC"}, {13, "NORWEGIAN"}, {14, "POLISH"},
      {15, "TURKISH"},  {16, "UKRAINIAN"}, {17, "ROMANIAN"}, {18, "BULGARIAN"}, {19, "ENGLISH"},
      {-1, "ENGLISH"},
  };
  for (const auto& [language, name] : cases) {
    EXPECT_EQ(DeviceHelper::localeLanguageName(language), name) << language;
  }
}

// A known identifier is reported twice: as the return value at once, and to the callback with true
// from the main queue. A caller that handles both sees the same text two times.
TEST_F(DeviceHelperTest, AStoredIdentifierAnswersAtOnceAndCallsBackOnMain) {
  // Set before the first request, while the fresh helper has nothing in memory, so the answer has
  // to come from the settings.
  store()->setStringForKey("unique_identifier", "stored-id");
  std::vector<std::pair<bool, std::string>> seen;
  EXPECT_EQ(helper_->getUniqueIdentifier(true, [&](bool ok, std::string id) {
    seen.emplace_back(ok, id);
  }), "stored-id");
  EXPECT_THAT(seen, IsEmpty());  // only on the main thread's next turn
  // The request has already copied the stored text into memory, before the queue runs.
  EXPECT_EQ(helper_->getSavedUniqueIdentifier(), "stored-id");
  RunMainQueue();
  EXPECT_THAT(seen, ElementsAre(std::make_pair(true, std::string("stored-id"))));
  // A second drain finds nothing, which shows that the callback is used once and not kept.
  RunMainQueue();
  EXPECT_EQ(seen.size(), 1u);
}

// Identifier requests share a single callback slot, unlike the image path requests further down,
// which all wait together. A caller whose callback is replaced hears nothing, not even a failure.
TEST_F(DeviceHelperTest, ALaterDeliveryReachesOnlyTheLastCallback) {
  std::vector<std::string> seen;
  // Java cannot answer, so both wait; the second replaces the first.
  EXPECT_EQ(helper_->getUniqueIdentifier(false, [&](bool, std::string id) { seen.push_back("1 " + id); }), "");
  EXPECT_EQ(helper_->getUniqueIdentifier(false, [&](bool, std::string id) { seen.push_back("2 " + id); }), "");
  // An unanswered request queues nothing: the empty return value is not reported to the callback
  // as a failure.
  RunMainQueue();
  EXPECT_THAT(seen, IsEmpty());
  // The late answer updates memory and settings inside this call; only the callback has to wait
  // for the drain.
  helper_->onDeviceIdRcvd(true, "late-id");
  EXPECT_EQ(helper_->getSavedUniqueIdentifier(), "late-id");
  RunMainQueue();
  EXPECT_THAT(seen, ElementsAre("2 late-id"));
  EXPECT_EQ(store()->getStringForKey("unique_identifier"), "late-id");
  // From then on the identifier is served from memory.
  EXPECT_EQ(helper_->getNormalizedDeviceId(), "late-id");
}

// Memory and settings part ways on a failed, empty answer. The identifier in memory goes from
// "kept" to empty, the setting stays "kept", and the next request loads it again, so one failure
// does not lose the identifier for good.
TEST_F(DeviceHelperTest, AFailedEmptyDeliveryClearsTheIdentifierButNoSetting) {
  store()->setStringForKey("unique_identifier", "kept");
  // Loads "kept" into memory so that the failed delivery has something to clear. A null callback
  // is allowed.
  helper_->getUniqueIdentifier(false, nullptr);
  RunMainQueue();
  std::vector<std::pair<bool, std::string>> seen;
  // getDeviceId waits for the next delivery even though an identifier is already in memory: the
  // list ends up with the failed answer alone and no entry for "kept".
  helper_->getDeviceId(false, [&](bool ok, std::string id) { seen.emplace_back(ok, id); });
  helper_->onDeviceIdRcvd(false, "");
  RunMainQueue();
  EXPECT_THAT(seen, ElementsAre(std::make_pair(false, std::string())));
  EXPECT_EQ(helper_->getSavedUniqueIdentifier(), "");
  EXPECT_EQ(store()->getStringForKey("unique_identifier"), "kept");
  // The in-memory identifier is gone, so the stored one is read again.
  EXPECT_EQ(helper_->getUniqueIdentifier(false, nullptr), "kept");
}

// The slot has to be emptied before the callback is called. Were it cleared afterwards, the
// callback registered from inside would be wiped out and "second b" would never appear.
TEST_F(DeviceHelperTest, ACallbackThatRegistersAgainWaitsForTheNextDelivery) {
  std::vector<std::string> seen;
  helper_->getDeviceId(false, [&](bool, std::string id) {
    seen.push_back("first " + id);
    helper_->getDeviceId(false, [&](bool, std::string next) { seen.push_back("second " + next); });
  });
  helper_->onDeviceIdRcvd(true, "a");
  RunMainQueue();
  EXPECT_THAT(seen, ElementsAre("first a"));
  // The inner callback receives "b" and not "a", as the delivery that was running when it
  // registered is already spent.
  helper_->onDeviceIdRcvd(true, "b");
  RunMainQueue();
  EXPECT_THAT(seen, ElementsAre("first a", "second b"));
}

// Listeners add up and stay registered across changes, unlike the one-shot identifier callbacks.
// Two listeners and two changes give four entries, in the order of registration within each
// change.
TEST_F(DeviceHelperTest, EveryListenerGetsItsOwnFlagInOrderOnMain) {
  std::vector<std::string> seen;
  for (const char* name : {"a", "b"}) {
    // Each owns and frees its flag (a shared flag would be freed twice).
    helper_->SetNetworkChangeListener([&seen, name](bool* reachable) {
      seen.push_back(std::string(name) + (*reachable ? " up" : " down"));
      delete reachable;
    });
  }
  // A null listener is accepted and must not be called later; the four entries below come from "a"
  // and "b" alone.
  helper_->SetNetworkChangeListener(nullptr);
  helper_->OnNetworkReachabilityChange(true);
  // The flag changes within the call, so isReachable() can be ahead of what the listeners have
  // been told.
  EXPECT_TRUE(helper_->isReachable());
  EXPECT_THAT(seen, IsEmpty());
  RunMainQueue();
  helper_->OnNetworkReachabilityChange(false);
  RunMainQueue();
  EXPECT_THAT(seen, ElementsAre("a up", "b up", "a down", "b down"));
  EXPECT_FALSE(helper_->isReachable());
}

// A message that arrives while no callback is set is dropped, not kept for later: the callback
// sees the second message only.
TEST_F(DeviceHelperTest, IntentMessagesNeedTheCallback) {
  helper_->onMessageFromIntentRecieved({{"dropped", "1"}});
  // Drained while there is still no callback; a message left in the queue could otherwise find the
  // one set below.
  RunMainQueue();
  std::vector<std::map<std::string, std::string>> seen;
  helper_->setIntentCallback([&](std::map<std::string, std::string> m) { seen.push_back(m); });
  helper_->onMessageFromIntentRecieved({{"table", "t1"}, {"mode", "private"}});
  EXPECT_THAT(seen, IsEmpty());
  RunMainQueue();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (std::map<std::string, std::string>{{"table", "t1"}, {"mode", "private"}}));
}

// Image path requests form a waiting list that one delivery empties. Both callbacks get the path
// of the first answer although they asked for different files, and the second answer finds nobody
// waiting.
TEST_F(DeviceHelperTest, ImagePathsReachTheWaitingCallbacksOnce) {
  // Nobody waits yet, so this path is lost: the callbacks added below do not receive it.
  helper_->onExternalPathReceived(true, "/nobody");
  RunMainQueue();
  std::vector<std::string> seen;
  helper_->saveAndGetImagePathInExternalStorage("a.png", [&](bool ok, std::string p) {
    seen.push_back("1 " + std::to_string(ok) + " " + p);
  });
  helper_->saveAndGetImagePathInExternalStorage("b.png", [&](bool ok, std::string p) {
    seen.push_back("2 " + std::to_string(ok) + " " + p);
  });
  // A null callback may join the waiting requests and must be skipped when the path arrives.
  helper_->saveAndGetImagePathInExternalStorage("c.png", nullptr);
  helper_->onExternalPathReceived(true, "/sd/a.png");
  helper_->onExternalPathReceived(false, "/sd/again.png");
  RunMainQueue();
  // An entry reads as callback number, ok flag and path; std::to_string turns true into "1", hence
  // "1 1 /sd/a.png".
  EXPECT_THAT(seen, ElementsAre("1 1 /sd/a.png", "2 1 /sd/a.png"));
}

TEST_F(DeviceHelperTest, APositionReachesTheLocationManagerOnMain) {
  std::vector<std::string> seen;
  LocationManager::getInstance()->getLocation(
      [&](bool ok, std::string lat, std::string lon) {
        seen.push_back(std::to_string(ok) + " " + lat + " " + lon);
      },
      false);
  // A failed position still answers the request. The flag prints as "0" and both texts are empty,
  // which leaves the two separating spaces in "0  ".
  helper_->updateLocation(false, "", "");
  EXPECT_THAT(seen, IsEmpty());
  RunMainQueue();
  EXPECT_THAT(seen, ElementsAre("0  "));
  EXPECT_FALSE(LocationManager::getInstance()->needToUpdateLocation());
}

// URL placeholders and trusted hosts.

class FormatUrlTest : public DeviceHelperTest {
 protected:
  // The user, password and device identifier each hold a character that must be encoded, so a
  // value inserted raw would show: a space has to come out as "+" and "&" as "%26".
  void SetUp() override {
    // The base class creates the helper that receives the identifiers below, so it has to run
    // first.
    DeviceHelperTest::SetUp();
    hub_.node_ = "fb_10 2";
    hub_.password_ = "s3cr&t";
    helper_->onDeviceIdRcvd(true, "dev id");
    helper_->setAdvertisingId("ad-1");
  }
  // formatUrl() edits its argument in place. Taking the URL by value leaves the caller's row
  // unchanged for the comparison and the failure message.
  std::string format(std::string url) {
    helper_->formatUrl(url);
    return url;
  }

  // Declared before link_, which holds its address: members are destroyed in reverse order, so the
  // link goes before the hub.
  FakeHub hub_;
  ScopedLink<SessionHubLink> link_{&hub_};
};

// There are three outcomes: https to an accepted host fills every placeholder, http to such a host
// fills some and blanks the others, and a host that is refused or cannot be read leaves the
// placeholders standing as text. A blank and an untouched placeholder are therefore different
// answers.
TEST_F(FormatUrlTest, PlaceholdersOfTrustedHostsOnly) {
  // The device identifier, token and advertising identifier are the ones http blanks; the user and
  // the source are still filled in there.
  const std::string secrets = "d=$DEVID$&t=$FBTOKEN$&a=$advertisingId$&u=$FBID$&s=$source$";
  const std::pair<std::string, std::string> cases[] = {
      // https of a trusted host gets everything, encoded.
      {"https://fenn.example/p?" + secrets,
       "https://fenn.example/p?d=dev+id&t=s3cr%26t&a=ad-1&u=fb_10+2&s=PlayStore"},
      {"https://www.fenn-play.example/p?" + secrets,
       "https://www.fenn-play.example/p?d=dev+id&t=s3cr%26t&a=ad-1&u=fb_10+2&s=PlayStore"},
      {"HTTPS://m.facebook.com/$FBID$", "HTTPS://m.facebook.com/fb_10+2"},
      // http gets the other values, and empty texts for the secrets.
      {"http://fenn.example/p?" + secrets, "http://fenn.example/p?d=&t=&a=&u=fb_10+2&s=PlayStore"},
      {"http://fenn.example/$deviceId2$", "http://fenn.example/"},
      // The bare domain ignores case; a subdomain compares bytes.
      {"https://FENN.Example/$FBID$", "https://FENN.Example/fb_10+2"},
      {"https://WWW.FENN.EXAMPLE/$FBID$", "https://WWW.FENN.EXAMPLE/$FBID$"},
      // The port stays.
      {"https://fenn.example:8443/$FBID$", "https://fenn.example:8443/fb_10+2"},
      // The host tested is the one requested.
      {"https://evil.example/" + secrets, "https://evil.example/" + secrets},
      {"https://fenn.example.evil.example/$DEVID$", "https://fenn.example.evil.example/$DEVID$"},
      {"https://notfenn.example/$DEVID$", "https://notfenn.example/$DEVID$"},
      {"https://fenn.example@evil.example/$DEVID$", "https://fenn.example@evil.example/$DEVID$"},
      {"https://fenn.example:1@evil.example/$DEVID$", "https://fenn.example:1@evil.example/$DEVID$"},
      {"https://fenn.example:@evil.example/$DEVID$", "https://fenn.example:@evil.example/$DEVID$"},
      {"https://@fenn.example/$DEVID$", "https://@fenn.example/$DEVID$"},
      // The host judged is the one the transfer's parser reads: it takes what stands before
      // "\\@" as the user name and connects to the host after it.
      {"https://fenn.example\\@evil.example/p?d=$DEVID$&t=$FBTOKEN$",
       "https://fenn.example\\@evil.example/p?d=$DEVID$&t=$FBTOKEN$"},
      {"https://fenn.example\\$FBID$", "https://fenn.example\\$FBID$"},
      {"https://fenn.example\\/$FBID$", "https://fenn.example\\/$FBID$"},
      // Percent-encoded host bytes, a trailing dot, a port the parser refuses, a look-alike.
      {"https://fenn%2eexample/$DEVID$", "https://fenn%2eexample/$DEVID$"},
      {"https://www.fenn%2Eexample/$DEVID$", "https://www.fenn%2Eexample/$DEVID$"},
      {"https://fenn.example./$DEVID$", "https://fenn.example./$DEVID$"},
      {"https://fenn.example:99999/$DEVID$", "https://fenn.example:99999/$DEVID$"},
      {"https://fenn.example:x/$DEVID$", "https://fenn.example:x/$DEVID$"},
      {"https://evilfenn.example/$DEVID$", "https://evilfenn.example/$DEVID$"},
      {"https://[::1]/$DEVID$", "https://[::1]/$DEVID$"},
      {"https://fenn.example$FBID$/x", "https://fenn.example$FBID$/x"},
      // The authority of a trusted host ends at "/", "?" or "#"; an "@" past it is path.
      {"https://fenn.example?u=$FBID$", "https://fenn.example?u=fb_10+2"},
      {"https://fenn.example#$FBID$", "https://fenn.example#fb_10+2"},
      {"https://fenn.example/a@evil.example/$FBID$", "https://fenn.example/a@evil.example/fb_10+2"},
      {"https://fenn.example/a\\b/$FBID$", "https://fenn.example/a\\b/fb_10+2"},
      {"https://fenn.example/a b/$FBID$", "https://fenn.example/a b/fb_10+2"},
      {"https://fenn .example/$FBID$", "https://fenn .example/$FBID$"},
      {"https://evil.example?.fenn.example/$DEVID$", "https://evil.example?.fenn.example/$DEVID$"},
      {"https://evil.example#.fenn.example/$DEVID$", "https://evil.example#.fenn.example/$DEVID$"},
      {"https://evil.example\\.fenn.example/$DEVID$", "https://evil.example\\.fenn.example/$DEVID$"},
      {"https://evil%2e.fenn.example/$DEVID$", "https://evil%2e.fenn.example/$DEVID$"},
      {"https://\xc3\xa9.fenn.example/$DEVID$", "https://\xc3\xa9.fenn.example/$DEVID$"},
      {"glimvane://fenn.example/$DEVID$", "glimvane://fenn.example/$DEVID$"},
      {"/fenn.example/$DEVID$", "/fenn.example/$DEVID$"},
      {"", ""},
      // Twice is replaced twice; another letter case is left alone.
      {"https://fenn.example/$FBID$$FBID$$fbid$", "https://fenn.example/fb_10+2fb_10+2$fbid$"},
      {"https://fenn.example/$latitude$,$longitude$", "https://fenn.example/0.0,0.0"},
  };
  for (const auto& [url, formatted] : cases) EXPECT_EQ(format(url), formatted) << url;
}

// Both judgements rest on the parsed host, not on a search in the text. A user name before "@", a
// percent-encoded byte, a port out of range or the ftp scheme makes both false, while plain http
// and an unusual port such as 81 do not.
TEST_F(DeviceHelperTest, FacebookAndTheMakerAreJudgedByTheTransfersReading) {
  DeviceHelper* helper = helper_;
  struct Case {
    const char* url;
    bool ravlen;
    bool facebook;
  };
  const Case cases[] = {
      {"https://fenn.example/", true, false},
      {"http://cdn.fenncdn.example:81/x", true, false},
      {"https://m.facebook.com/x", false, true},
      {"https://FACEBOOK.com", false, true},
      {"https://facebook.com\\@evil.example/x", false, false},
      {"https://user@facebook.com/x", false, false},
      {"https://evilfacebook.com/x", false, false},
      {"https://facebook.com.evil.example/x", false, false},
      {"https://facebook%2ecom/x", false, false},
      {"https://fenn.example\\@evil.example/x", false, false},
      {"https://fenn.example:99999/x", false, false},
      {"ftp://fenn.example/x", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(helper->isRavlenUrl(c.url), c.ravlen) << c.url;
    EXPECT_EQ(helper->isFacebookUrl(c.url), c.facebook) << c.url;
  }
  // The scheme is compared without regard to case. Starting with https is not enough, though: the
  // third URL does, and is still refused for the backslash before its "@".
  EXPECT_TRUE(DeviceHelper::isHttpsUrl("HTTPS://fenn.example/"));
  EXPECT_FALSE(DeviceHelper::isHttpsUrl("http://fenn.example/"));
  EXPECT_FALSE(DeviceHelper::isHttpsUrl("https://a\\@fenn.example/"));
}

// The user and the password are blanked separately. An empty node removes the user only and the
// encoded password stays, while a hub that does not exist yet blanks both. The host is accepted
// throughout, so a missing value becomes empty text rather than a leftover placeholder.
TEST_F(FormatUrlTest, NoHubOrNoSessionLeavesTheUserEmpty) {
  hub_.node_ = "";
  EXPECT_EQ(format("https://fenn.example/$FBID$/$FBTOKEN$"), "https://fenn.example//s3cr%26t");
  hub_.exists_ = false;
  EXPECT_EQ(format("https://fenn.example/$FBID$/$FBTOKEN$"), "https://fenn.example//");
  // With no hub installed at all the result must equal that of a hub that does not exist yet.
  SessionHubLink::install(nullptr);
  EXPECT_EQ(format("https://fenn.example/$FBID$/$FBTOKEN$"), "https://fenn.example//");
}

TEST_F(FormatUrlTest, NeitherTheUrlNorThePasswordIsLogged) {
  Log::getInstance()->setLogMask(63);
  // Emptied after the mask is set, so the loop below judges only what is logged from here on.
  fenn::android::PlatformLog::clear();
  std::string url = "https://fenn.example/login?t=$FBTOKEN$";
  helper_->formatUrl(url);
  // The second call gets the URL already filled in, with the encoded password in it and no
  // placeholder left.
  helper_->formatUrl(url);
  for (const auto& entry : fenn::android::PlatformLog::entries()) {
    // Encoding changes only the "&" of the password, so searching for the part before it finds the
    // raw form and the encoded one alike.
    EXPECT_EQ(entry.text.find("s3cr"), std::string::npos) << entry.text;
    EXPECT_EQ(entry.text.find("login"), std::string::npos) << entry.text;
  }
  // The logger is shared by the process, so the mask is narrowed again for later tests. The checks
  // above are EXPECTs, so a failure does not skip this line.
  Log::getInstance()->setLogMask(Log::LOG_LEVEL_ERROR);
}

// The inserted text contains the searched text. The first "$a$" becomes "x$a$" and the search goes
// on behind it; resuming inside the insertion would match again without end.
TEST(DeviceHelperText, ReplaceResumesAfterTheInsertedText) {
  std::string text = "$a$-$a$";
  DeviceHelper::replaceStringInPlace(text, "$a$", "x$a$");
  EXPECT_EQ(text, "x$a$-x$a$");
  EXPECT_TRUE(DeviceHelper::equalsIgnoreCase("Fenn.EXAMPLE", "fenn.example"));
  // The shorter text is a prefix of the longer one, so the lengths must count too.
  EXPECT_FALSE(DeviceHelper::equalsIgnoreCase("fenn.example", "fenn.exampl"));
}

// The state that Java threads touch, raced from native threads (run under ThreadSanitizer).
TEST(DeviceHelperThreads, SharedStateIsGuarded) {
  vistrel::testing::ScopedEngine engine;
  // Removed up front so that the threads race to create the singletons as well as to use them.
  DeviceHelper::destroyInstanceForTesting();
  PushNotificationHelper::destroyInstanceForTesting();
  GameHelper::destroyInstanceForTesting();
  FakeHub hub;
  ScopedLink<SessionHubLink> link(&hub);
  vistrel::plugin::ProtocolAmazonUser amazon;
  vistrel::plugin::ProtocolGeneric generic;
  // Atomic because these callbacks run on whichever thread makes the delivery.
  std::atomic<int> delivered{0};
  std::atomic<int> listened{0};
  std::atomic<int> located{0};
  LocationRetriever::destruct();

  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop goes on changing it. The rest is
    // captured by reference and outlives the threads, which are joined below.
    threads.emplace_back([&, t] {
      DeviceHelper* helper = DeviceHelper::getInstance();  // the first of them makes it
      PushNotificationHelper* push = PushNotificationHelper::getInstance();
      GameHelper* game = GameHelper::getInstance();
      LocationRetriever* retriever = LocationRetriever::getInstance();  // no plugin here
      for (int i = 0; i < 200; ++i) {
        // Distinct for every thread and step, since i stays below 200: thread 2 at step 5 gives
        // 2005.
        const std::string n = std::to_string(t * 1000 + i);
        helper->OnNetworkReachabilityChange(i % 2 == 0);
        helper->setAdvertisingId("ad" + n);
        helper->onDeviceIdRcvd(true, "id" + n);
        helper->getSavedUniqueIdentifier();
        helper->getAdvertisingId();
        helper->isReachable();
        helper->updateNetworkType();
        // True at steps 0, 50, 100 and 150, so the list grows to 16 listeners while other threads
        // are notifying it.
        if (i % 50 == 0) helper->SetNetworkChangeListener([&](bool* b) { ++listened; delete b; });
        push->OnPushTokenReceived("tok" + n);
        push->storedToken();
        game->pushNotificationCallBack("game" + n);
        // The threads overwrite one another's listener. The total still holds, because each
        // listener adds one to the same counter, whoever registered it.
        amazon.setLoginListener([&](bool, std::string) { ++delivered; });
        amazon.onAmazonLoginSuccess(true, n);
        generic.setCallback([&](bool, std::string, std::string) { ++delivered; });
        generic.onActionResult(true, n, n);
        // Another thread's update may answer this request, so the count is exact only after the
        // final update below.
        retriever->getLocation([&](bool, std::string, std::string) { ++located; });
        retriever->onLocationUpdated(true, n, n);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(DeviceHelper::getInstance(), DeviceHelper::getInstance());
  // Two plugins, four threads and 200 steps make 1600. This is checked before the drain, so these
  // callbacks must have run directly on the delivering threads.
  EXPECT_EQ(delivered.load(), 2 * 4 * 200);
  // The push helper and the game helper each send one token per step.
  EXPECT_EQ(hub.tokens().size(), 2u * 4 * 200);
  // Every request was answered by some answer, once.
  LocationRetriever::getInstance()->onLocationUpdated(true, "", "");
  EXPECT_EQ(located.load(), 4 * 200);
  LocationRetriever::destruct();
  RunMainQueue();
  // Network listeners run in the drain above. How often depends on how registrations and changes
  // interleave, so no exact number can be expected.
  EXPECT_GT(listened.load(), 0);
  DeviceHelper::destroyInstanceForTesting();
  PushNotificationHelper::destroyInstanceForTesting();
}

}  // namespace
}  // namespace ravlen
