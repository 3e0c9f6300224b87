// The analytics router: ini files, tracker maps, start rules, server parameters and downloads,
// event routing, general parameters and the own endpoint's requests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/android/log/PlatformLog.h"
#include "platform/engine/settings_store.h"
#include "shared/foundation/json_library.h"
#include "shared/services/analytics_handler.h"
#include "shared/services/apps_flyer_handler.h"
#include "shared/services/endpoints.h"
#include "shared/services/tests/analytics_test_support.h"
#include "shared/services/web_manager.h"
#include "shared/tasks/analyticsparametertask.h"
#include "talk/base/urlencode.h"

namespace ravlen {
namespace testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ParamMap = std::map<std::string, std::string>;

// Drives the analytics router through ini files, a local peer server and captured log lines, then
// checks the maps, stored URLs and payloads that result. The first fixture supplies pushed records
// and waiting helpers; the second builds on it with a router already initialized from a fixed set
// of event rules. The router is a singleton, so tests that rewrite an ini file destroy it or
// relaunch before expecting the new content. Transfers are asynchronous, so tests wait before they
// count requests.
class RouterTest : public AnalyticsTest {
 protected:
  AnalyticsHandler* Router() { return AnalyticsHandler::getInstance(); }

  // Returns a raw pointer because setParamsFromServer takes the record over; no test deletes it.
  // An empty URL leaves that file out of the push.
  talk_common::AnalyticsParameter* Push(const std::string& keysUrl, const std::string& eventsUrl) {
    auto* params = new talk_common::AnalyticsParameter();
    params->level = "7";
    params->chips = "1500";
    params->is_paid_user = "1";
    params->is_first_time_login = "0";
    params->keys_ini_url = keysUrl;
    params->events_ini_url = eventsUrl;
    return params;
  }
  static std::string Stored(const char* key) {
    return vistrel::SettingsStore::getInstance()->getStringForKey(key);
  }
  // Lets every download in flight finish and its answer reach the main thread.
  void Finish() {
    Settle(50);
    Drain([] { return WebManager::getInstance()->getAllRequestedUrls().empty(); });
    Settle(50);
  }
};

TEST_F(RouterTest, TrackerMapsFollowTheCountAndTheFirstPairOfANameWins) {
  struct Case {
    const char* events;
    ParamMap expected;
  };
  // The count is read from its leading digits, so "2x" counts as 2, while "two", 0, -2 and a
  // missing count give an empty map. In the third case pairs 1 and 2 both lack a name, so pair 1
  // takes the empty name with value 1 and pair 2 is dropped. "FlurryKey9" matches despite its
  // capitals, but the suffixes "09" and "x" are no pair numbers. In the last case the count of 8
  // shuts out pair 9, leaving only the empty pair.
  const Case cases[] = {
      {"flurryparamsnum=2\nflurrykey1=dev\nflurryvalue1=4:1\nflurrykey2=lvl\nflurryvalue2=12\n",
       {{"dev", "4:1"}, {"lvl", "12"}}},
      // A missing name is the empty name, unless an earlier pair took it.
      {"flurryparamsnum=3\nflurrykey1=a\nflurryvalue1=1\nflurryvalue2=2\nflurrykey3=c\nflurryvalue3=3\n",
       {{"a", "1"}, {"", "2"}, {"c", "3"}}},
      {"flurryparamsnum=3\nflurryvalue1=1\nflurryvalue2=2\nflurrykey3=c\nflurryvalue3=3\n",
       {{"", "1"}, {"c", "3"}}},
      {"flurryparamsnum=2\nflurrykey1=a\nflurryvalue1=1\nflurrykey2=a\nflurryvalue2=2\n", {{"a", "1"}}},
      {"flurryparamsnum=2x\nflurrykey1=a\nflurryvalue1=1\nflurrykey2=b\nflurryvalue2=2\n",
       {{"a", "1"}, {"b", "2"}}},
      {"flurryparamsnum=0\nflurrykey1=a\nflurryvalue1=1\n", {}},
      {"flurryparamsnum=-2\nflurrykey1=a\nflurryvalue1=1\n", {}},
      {"flurryparamsnum=two\nflurrykey1=a\nflurryvalue1=1\n", {}},
      {"flurrykey1=a\nflurryvalue1=1\n", {}},
      // A huge count costs only the pairs the section holds; the first gap reads as "".
      {"flurryparamsnum=2147483647\nflurrykey1=a\nflurryvalue1=1\nFlurryKey9=z\nflurryvalue9=9\n"
       "flurrykey09=no\nflurrykeyx=no\n",
       {{"a", "1"}, {"", ""}, {"z", "9"}}},
      {"flurryparamsnum=99999999999999999999\nflurryvalue1=1\nflurrykey2=b\n", {{"", "1"}, {"b", ""}}},
      {"flurryparamsnum=8\nflurrykey9=z\nflurryvalue9=9\n", {{"", ""}}},
  };
  for (const Case& c : cases) {
    WriteResource("events.ini", std::string("[Tracker]\n") + c.events);
    // Each case gets a new router, so its map comes from the file just written.
    AnalyticsHandler::destroyInstanceForTesting();
    EXPECT_EQ(Router()->getKeyValMapForTracker("Tracker", "flurryparamsnum", "flurrykey",
                                               "flurryvalue"),
              c.expected)
        << c.events;
  }
}

TEST_F(RouterTest, TrackersStartOnlyWithTheirKeys) {
  const std::string events =
      "[Tracker]\nflurryparamsnum=1\nflurrykey1=dev\nflurryvalue1=4\n"
      "appsflyerparamsnum=1\nappsflyerkey1=os\nappsflyervalue1=2\n"
      "ravlenanalyticsparamsnum=1\nravlenanalyticskey1=pl\nravlenanalyticsvalue1=1\n";
  // This file stays the same for both halves of the test, so a change in the maps can come only
  // from the keys.
  WriteResource("events.ini", events);
  // The keys file is written enciphered and the events file as plain text. Empty keys hold back
  // Flurry and AppsFlyer, while the own service needs no key and has its map in this half already.
  WriteResource("keys.ini", Encipher("[android]\nflurry_key=\nappsflyer_key=\n"));
  Router()->initialize();
  EXPECT_THAT(Router()->flurryMap(), IsEmpty());
  EXPECT_THAT(Router()->appsflyerMap(), IsEmpty());
  EXPECT_FALSE(AppsFlyerHandler::exists());
  EXPECT_EQ(Router()->ownServiceMap(), (ParamMap{{"pl", "1"}}));
  EXPECT_EQ(CountLog("FLURRY", "Starting session"), 0);

  AnalyticsHandler::destroyInstanceForTesting();
  WriteResource("keys.ini", Encipher("[android]\nflurry_key=FK1\nappsflyer_key=AK1\n"));
  Router()->initialize();
  EXPECT_EQ(Router()->flurryMap(), (ParamMap{{"dev", "4"}}));
  EXPECT_EQ(Router()->appsflyerMap(), (ParamMap{{"os", "2"}}));
  EXPECT_TRUE(AppsFlyerHandler::exists());
  // Without a JVM the plugin does not load.
  EXPECT_EQ(CountLog("FLURRY", "Starting session"), 1);
  // This line stands for a start that was attempted: the key let the session begin, and only the
  // plugin was absent.
  EXPECT_EQ(CountLog("FLURRY", "Problem in loading plugin Analytics"), 1);

  Router()->stop();
  EXPECT_FALSE(AppsFlyerHandler::exists());
  EXPECT_THAT(LogLines("FLURRY"), ::testing::Contains("Plugin unloaded"));
}

TEST_F(RouterTest, AMissingOrUnreadableIniFileYieldsNothing) {
  Router()->initialize();
  EXPECT_THAT(Router()->flurryMap(), IsEmpty());
  EXPECT_THAT(Router()->ownServiceMap(), IsEmpty());
  Router()->logEvent("App Launched", {{"a", "b"}});
  // Gives a request sent by mistake time to reach the peer; without the wait, a count of 0 would
  // prove little.
  Settle();
  EXPECT_EQ(peer_.RequestCount("/analytics.php"), 0);
}

TEST_F(RouterTest, ServerParametersFillTheGeneralParametersAndTheRecordIsTaken) {
  // Empty URLs keep downloads out of this test, which looks at the parameters alone.
  Router()->setParamsFromServer(Push("", ""));
  GeneralParams& params = Router()->generalParams();
  EXPECT_EQ(params.at(GeneralParams::kLevel), "7");
  EXPECT_EQ(params.at(GeneralParams::kInitialChips), "1500");
  EXPECT_EQ(params.at(GeneralParams::kIsPaidUser), "1");
  EXPECT_EQ(params.at(GeneralParams::kFirstTimeLogin), "0");
  // Nothing is asserted after this call: the test passes if a null record is accepted without a
  // crash.
  Router()->setParamsFromServer(nullptr);
}

// A pushed URL is fetched only over https from a trusted host, and kept only once its download
// arrived, so a refused or failed one is tried again at the next push.
TEST_F(RouterTest, PushedIniUrlsAreFetchedFromTrustedHostsAndKeptOnlyAfterSuccess) {
  // The path /v2/keys.ini is not served yet, which makes the "failure" case fail and lets the same
  // URL succeed later.
  peer_.Serve("/v1/keys.ini", 200, Encipher("[android]\nflurry_key=K2\n"));
  peer_.Serve("/v1/events.ini", 200, "[Event]\nx=flurry\n");
  struct Case {
    std::string name;
    std::string url;
    int downloads;  // requests of the URL's path reaching the peer
    std::string stored;
  };
  // This address leads to the same peer as the trusted URLs, so a fetch that should have been
  // refused would show up in the peer's request list.
  const std::string untrusted = "https://127.0.0.1:" + std::to_string(peer_.port()) + "/u/keys.ini";
  const std::string plain = "http://localhost:" + std::to_string(peer_.port()) + "/p/keys.ini";
  // The transfer would read "localhost\\" as a user name and connect to 127.0.0.1.
  const std::string backslash =
      "https://localhost\\@127.0.0.1:" + std::to_string(peer_.port()) + "/u/keys.ini";
  // The order matters, because each case starts from the URL the earlier ones stored. "same URL"
  // expects no download only because "new URL" has just stored it, and the refused and failed
  // cases must leave that value in place.
  const Case cases[] = {
      {"new URL", TrustedUrl("/v1/keys.ini"), 1, TrustedUrl("/v1/keys.ini")},
      {"same URL", TrustedUrl("/v1/keys.ini"), 0, TrustedUrl("/v1/keys.ini")},
      {"http", plain, 0, TrustedUrl("/v1/keys.ini")},
      {"untrusted host", untrusted, 0, TrustedUrl("/v1/keys.ini")},
      {"backslash", backslash, 0, TrustedUrl("/v1/keys.ini")},
      {"failure", TrustedUrl("/v2/keys.ini"), 1, TrustedUrl("/v1/keys.ini")},
  };
  for (const Case& c : cases) {
    // The peer's list grows through the whole test, so each case counts only the requests after
    // this position.
    const size_t before = peer_.Requests().size();
    Router()->setParamsFromServer(Push(c.url, TrustedUrl("/v1/events.ini")));
    Finish();
    int downloads = 0;
    for (size_t i = before; i < peer_.Requests().size(); ++i) {
      // Adds 1 for each matching path. The filter leaves out the events file, which is fetched in
      // the first case alongside the keys.
      downloads += peer_.Requests()[i].path.find("keys.ini") != std::string::npos;
    }
    EXPECT_EQ(downloads, c.downloads) << c.name;
    EXPECT_EQ(Stored("keysUrl"), c.stored) << c.name;
    EXPECT_EQ(Stored("eventsUrl"), TrustedUrl("/v1/events.ini")) << c.name;
  }
  // The failed URL is asked again, and kept once it answers.
  peer_.Serve("/v2/keys.ini", 200, Encipher("[android]\nflurry_key=K3\n"));
  Router()->setParamsFromServer(Push(TrustedUrl("/v2/keys.ini"), TrustedUrl("/v1/events.ini")));
  Finish();
  // One request from the "failure" case and one from this retry.
  EXPECT_EQ(peer_.RequestCount("/v2/keys.ini"), 2);
  EXPECT_EQ(Stored("keysUrl"), TrustedUrl("/v2/keys.ini"));
  // Every push carried this same URL, so the first download was the only one.
  EXPECT_EQ(peer_.RequestCount("/v1/events.ini"), 1);
  // One line each for the "http", "untrusted host" and "backslash" cases.
  EXPECT_EQ(CountLog("ANALYTICS", "keys.ini: URL refused, not https on a trusted host"), 3);
  // The path of a refused URL must not reach the log.
  EXPECT_EQ(AllLogText().find("/u/keys.ini"), std::string::npos);
}

TEST_F(RouterTest, ADownloadedIniFileIsUsedFromTheNextLaunchOn) {
  // With an empty key and no tracker pairs here, a filled Flurry map can come only from the
  // downloaded files.
  WriteResource("keys.ini", Encipher("[android]\nflurry_key=\n"));
  WriteResource("events.ini", "[Tracker]\n");
  peer_.Serve("/keys.ini", 200, Encipher("[android]\nflurry_key=K2\n"));
  peer_.Serve("/events.ini", 200,
              "[Tracker]\nflurryparamsnum=1\nflurrykey1=dev\nflurryvalue1=4\n");
  Router()->initialize();
  Router()->setParamsFromServer(Push(TrustedUrl("/keys.ini"), TrustedUrl("/events.ini")));
  Finish();
  // Stops the test unless the download has arrived; otherwise the empty map checked next would
  // prove nothing.
  ASSERT_EQ(Stored("eventsUrl"), TrustedUrl("/events.ini"));
  // Not in the session in which it arrived.
  Router()->initialize();
  EXPECT_THAT(Router()->flurryMap(), IsEmpty());

  Relaunch();
  Router()->initialize();
  EXPECT_EQ(Router()->flurryMap(), (ParamMap{{"dev", "4"}}));
  // The matched text shows a keys file name ending in .oimg and an events path that starts at the
  // root, so both names have to be full paths or stored files for the line to match.
  EXPECT_THAT(LogLines("ANALYTICS"), ::testing::Contains(::testing::HasSubstr(".oimg and eventsFileName is /")));
}

// A replaced file lives from its own download on; a kept URL whose file is gone is fetched again.
TEST_F(RouterTest, AReplacedIniFileRenewsItsExpiryAndAGoneFileIsFetchedAgain) {
  peer_.Serve("/k1/keys.ini", 200, Encipher("[android]\nflurry_key=K1\n"));
  peer_.Serve("/k2/keys.ini", 200, Encipher("[android]\nflurry_key=K2\n"));
  // Reads the records file as pairs of a key and an expiry in seconds, and gives 0 when keys.ini
  // has no record.
  const auto expiry = [this] {
    std::ifstream records(engine_.writablePath() + WebManager::kRecordsFile);
    std::string key;
    uint64_t at = 0;
    while (records >> key >> at) {
      if (key == "keys.ini") return at;
    }
    return uint64_t{0};
  };
  Router()->setParamsFromServer(Push(TrustedUrl("/k1/keys.ini"), ""));
  Finish();
  const uint64_t first = expiry();
  // A missing record would read as 0 and make the later comparison meaningless.
  ASSERT_GT(first, 0u);
  // One million milliseconds are 1000 seconds, so an expiry counted from the second download is
  // first + 1000. An expiry kept from the first file would still equal first.
  engine_.clock().AdvanceTimeMillis(1000 * 1000);
  Router()->setParamsFromServer(Push(TrustedUrl("/k2/keys.ini"), ""));
  Finish();
  EXPECT_EQ(expiry(), first + 1000);
  EXPECT_EQ(Stored("keysUrl"), TrustedUrl("/k2/keys.ini"));

  // The URL is already stored and its file exists, so the count stays at 1. Once the file is
  // removed below, the same push brings it to 2.
  Router()->setParamsFromServer(Push(TrustedUrl("/k2/keys.ini"), ""));
  Finish();
  EXPECT_EQ(peer_.RequestCount("/k2/keys.ini"), 1);
  const std::string file = WebManager::getInstance()->getCompleteFileName("keys.ini", "");
  ASSERT_FALSE(file.empty());
  std::filesystem::remove(file);
  Router()->setParamsFromServer(Push(TrustedUrl("/k2/keys.ini"), ""));
  Finish();
  EXPECT_EQ(peer_.RequestCount("/k2/keys.ini"), 2);
  EXPECT_FALSE(WebManager::getInstance()->getCompleteFileName("keys.ini", "").empty());
}

TEST_F(RouterTest, PiecesAndTrimFollowTheLineReader) {
  using V = std::vector<std::string>;
  // A separator at the end adds no piece, as with std::getline: "a,,b," gives three pieces, the
  // middle one empty, and "," gives a single empty one.
  EXPECT_EQ(AnalyticsHandler::getVectorFromTokenSeperatedString("", ','), V{});
  EXPECT_EQ(AnalyticsHandler::getVectorFromTokenSeperatedString("a,,b,", ','), (V{"a", "", "b"}));
  EXPECT_EQ(AnalyticsHandler::getVectorFromTokenSeperatedString(",", ','), (V{""}));
  EXPECT_EQ(AnalyticsHandler::trim("  a b  "), "a b");
  // Only spaces are trimmed. This is why a tracker name that follows a tab in the events file is
  // not recognized.
  EXPECT_EQ(AnalyticsHandler::trim("\tflurry"), "\tflurry");
  EXPECT_EQ(AnalyticsHandler::trim("   "), "");
}

TEST_F(RouterTest, FillMapTurnsNumberListsIntoNamedValues) {
  GeneralParams params;
  params.at(GeneralParams::kDeviceId) = "D";
  params.at(GeneralParams::kPlatform) = "android";
  // Each number picks a general parameter, written as its name, a dash and its value, with colons
  // between them: 4 is the device id, 1 the platform, 12 the level. Numbers outside the range and
  // text without digits are skipped, so "0:19:abc" becomes empty. " 4x" still reads as 4, a
  // repeated number is written twice, and the unset level leaves "level-" with nothing after the
  // dash. 13 is computed and gives NA because no session has started.
  const ParamMap filled = params.fillMap({{"dev", "4:1"},
                                          {"none", "0:19:abc"},
                                          {"twice", "4:4"},
                                          {"lead", " 4x:12"},
                                          {"empty", ""},
                                          {"time", "13"}});
  EXPECT_EQ(filled, (ParamMap{{"dev", "deviceid-D:platform-android"},
                              {"none", ""},
                              {"twice", "deviceid-D:deviceid-D"},
                              {"lead", "deviceid-D:level-"},
                              {"empty", ""},
                              {"time", "relativetimefromlaunch-NA"}}));
}

TEST_F(RouterTest, RelativeTimeCountsFromTheSessionStartOnTheVirtualClock) {
  GeneralParams& params = Router()->generalParams();
  EXPECT_EQ(params.getRelativeTimeFromLaunch(), "NA");
  Router()->setSessionStartTime();
  // 125400 ms are 125.4 s, and the fraction is cut off. The virtual clock keeps the result exact
  // however long the test takes.
  engine_.clock().AdvanceTimeMillis(125400);
  EXPECT_EQ(params.getRelativeTimeFromLaunch(), "125s");
}

TEST_F(RouterTest, GeneralParametersFillFromTheDeviceAndLoginTypeIsNaWithoutAUser) {
  // Planted so that the NA expected below shows the fill replaced an older value, not that the
  // field was left alone.
  Router()->generalParams().at(GeneralParams::kLoginType) = "Guest";
  Router()->fillGeneralParams();
  GeneralParams& params = Router()->generalParams();
  EXPECT_EQ(params.at(GeneralParams::kPlatform), "android");
  EXPECT_EQ(params.at(GeneralParams::kLoginType), "NA");
  EXPECT_EQ(params.at(GeneralParams::kUserId), "");
  EXPECT_EQ(params.at(GeneralParams::kLatitude), "0.0");
  EXPECT_EQ(params.at(GeneralParams::kLongitude), "0.0");
  EXPECT_EQ(params.at(GeneralParams::kLocaleLanguage), "ENGLISH");
}

TEST_F(RouterTest, ThePayloadIsTheUrlEncodedJsonByteForByte) {
  // A space becomes "+", and the JSON punctuation becomes percent codes. "?payload=" is nine
  // characters long, which is why the next check skips the endpoint's size plus 9 to reach the
  // JSON.
  EXPECT_EQ(Router()->buildRequest("Game Over", {{"level", "level-7"}}),
            endpoints::AnalyticsUrl() +
                "?payload=%7B%22eventId%22%3A%22Game+Over%22%2C%22level%22%3A%22level-7%22%7D");
  // A caller parameter named eventId is a second member; quotes are escaped.
  EXPECT_EQ(talk_base::UrlDecodeString(
                Router()->buildRequest("e", {{"eventId", "x"}, {"q", "a\"b"}}).substr(
                    endpoints::AnalyticsUrl().size() + 9)),
            R"({"eventId":"e","eventId":"x","q":"a\"b"})");
  // With false the parameter is joined by "&". The "&" inside the value must be encoded, or it
  // would begin another parameter.
  EXPECT_EQ(AnalyticsHandler::addParam("k", "a b&c", false), "&k=a+b%26c");
}

TEST_F(RouterTest, JsonParamsOfEachType) {
  rapidjson::Document document;
  document.SetObject();
  // Fills the list for every type, though only type 4 writes it. The allocator has to be the
  // document's own, since added values live in its memory and must last until the document is
  // written out.
  auto param = [&](int type, const std::string& name, const std::string& value) {
    AnalyticsHandler::JsonParam p;
    p.target = &document;
    p.allocator = &document.GetAllocator();
    p.type = type;
    p.name = name;
    p.value = value;
    p.list = {"x", "y"};
    AnalyticsHandler::addParamToJson(p);
  };
  // Type 3 nests the pair in an object under a default name, 4 writes the list as an array, 5 a
  // string and 6 a number read from the leading digits, so "-12abc" gives -12. Type 7 adds
  // nothing, so "ignored" is missing from the output.
  param(3, "n", "v");
  param(4, "arr", "");
  param(5, "t", "text");
  param(6, "num", "-12abc");
  param(7, "ignored", "");
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document.Accept(writer);
  EXPECT_STREQ(buffer.GetString(),
               R"({"ObjectDefaultName":{"n":"v"},"arr":["x","y"],"t":"text","num":-12})");
}

// Starts each test with both trackers configured and the router initialized. The base fixture is
// built first, so its helpers can be used in this constructor.
class EventsTest : public RouterTest {
 protected:
  EventsTest() {
    WriteResource("keys.ini", Encipher("[android]\nflurry_key=FK\n"));
    WriteResource("events.ini",
                  "[Tracker]\nflurryparamsnum=1\nflurrykey1=dev\nflurryvalue1=4\n"
                  "ravlenanalyticsparamsnum=2\nravlenanalyticskey1=p\nravlenanalyticsvalue1=1\n"
                  "ravlenanalyticskey2=lt\nravlenanalyticsvalue2=9\n"
                  "[Event]\n"
                  "Both= Flurry , RavlenAnalytics\n"
                  "Tab=\tflurry,ravlenanalytics\n"
                  "Adjacent=flurry,,ravlenanalytics\n"
                  "Twice=ravlenanalytics,flurry,ravlenanalytics\n"
                  "Other=mixpanel\n"
                  "Blank=\n"
                  "NoCustom=ravlenanalytics,NotCustomEvent\n"
                  "Own=ravlenanalytics\n");
    Router()->initialize();
    // Drops the lines written during start-up, so a test counts only what its own events cause.
    fenn::android::PlatformLog::clear();
  }
  // Without the plugin, each event routed to Flurry leaves this line, so counting the lines counts
  // the events.
  int FlurryEvents() { return CountLog("FLURRY", "logEvent : Plugin Not Loaded! Did you call start session?"); }
  // n is the total since the test began, not the number of new requests. The settle afterwards
  // lets a surplus request arrive, so that an exact count can catch it.
  void WaitForOwn(int n) {
    EXPECT_TRUE(Drain([&] { return peer_.RequestCount("/analytics.php") >= n; }));
    Settle(50);
  }
};

TEST_F(EventsTest, TrackerListsRouteEachEventToItsTrackers) {
  struct Case {
    const char* event;
    int flurry;
    int own;
  };
  // Names match without regard to case and with spaces trimmed, so "Both" reaches both trackers.
  // In "Tab" the tab stays part of the name and Flurry is missed. The empty piece in "Adjacent" is
  // passed over, and the own service, listed twice in "Twice", is sent two requests.
  const Case cases[] = {
      {"Both", 1, 1}, {"Tab", 0, 1}, {"Adjacent", 1, 1}, {"Twice", 1, 2},
      {"Other", 0, 0}, {"Blank", 0, 0}, {"Unlisted", 0, 0},
  };
  // Runs on across the cases because the peer's count is never reset, while the log is cleared for
  // each one.
  int own = 0;
  for (const Case& c : cases) {
    fenn::android::PlatformLog::clear();
    Router()->logEvent(c.event, {});
    own += c.own;
    WaitForOwn(own);
    EXPECT_EQ(FlurryEvents(), c.flurry) << c.event;
    EXPECT_EQ(peer_.RequestCount("/analytics.php"), own) << c.event;
  }
}

TEST_F(EventsTest, CallerParametersJoinUnlessTheNameIsTakenOrTheEventIsNotCustom) {
  // The tracker map already fills "p", so the caller's value is dropped and the payload keeps
  // "platform-android"; "extra" is free and joins.
  Router()->logEvent("Own", {{"p", "caller"}, {"extra", "1"}});
  WaitForOwn(1);
  Router()->logEvent("NoCustom", {{"extra", "2"}});
  WaitForOwn(2);
  // The marker drops the parameters of that event only.
  Router()->logEvent("Own", {{"extra", "3"}});
  WaitForOwn(3);
  // Waiting after each event fixes the order of the payloads. Within one, eventId comes first and
  // the rest follow in the map's sorted order.
  EXPECT_THAT(Payloads(),
              ElementsAre(R"({"eventId":"Own","extra":"1","lt":"logintype-NA","p":"platform-android"})",
                          R"({"eventId":"NoCustom","lt":"logintype-NA","p":"platform-android"})",
                          R"({"eventId":"Own","extra":"3","lt":"logintype-NA","p":"platform-android"})"));
}

TEST_F(EventsTest, ErrorsAndPageViewsGoToFlurryWithoutAMap) {
  Router()->logError("Both", "went wrong", {{"x", "1"}});
  Router()->logPageView("Both", {{"x", "1"}});
  // The own service is sent both as ordinary events with its mapped parameters, and the error's
  // message is not in the payload. Flurry logs them under separate lines, so FlurryEvents stays at
  // 0.
  WaitForOwn(2);
  EXPECT_EQ(CountLog("FLURRY", "logError : Plugin Not Loaded! Did you call start session?"), 1);
  EXPECT_EQ(CountLog("FLURRY", "logPageView : Plugin Not Loaded! Did you call start session?"), 1);
  EXPECT_EQ(FlurryEvents(), 0);
  EXPECT_THAT(Payloads(), ElementsAre(R"({"eventId":"Both","lt":"logintype-NA","p":"platform-android","x":"1"})",
                                      R"({"eventId":"Both","lt":"logintype-NA","p":"platform-android","x":"1"})"));
}

}  // namespace
}  // namespace testing
}  // namespace ravlen
