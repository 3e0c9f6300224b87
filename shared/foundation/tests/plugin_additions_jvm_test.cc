// The system's plugin kinds and result entries, the location retriever and the voice command
// handler, against the Java stand-in plugins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "platform/android/log/PlatformLog.h"
#include "platform/android/plugin/PluginManager.h"
#include "platform/android/plugin/PluginUtils.h"
#include "platform/android/plugin/ProtocolAds.h"
#include "platform/android/plugin/ProtocolIAP.h"
#include "platform/android/tests/jvm_fixture.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/location_retriever.h"
#include "shared/foundation/log.h"
#include "shared/foundation/plugin/protocol_amazon_user.h"
#include "shared/foundation/plugin/protocol_generic.h"
#include "shared/foundation/plugin/protocol_nearby.h"
#include "shared/foundation/plugin/protocol_voice_command.h"
#include "shared/foundation/voice_command_handler.h"

namespace vistrel::plugin {
namespace {

using fenn::android::LogEntry;
using fenn::android::PlatformLog;
using fenn::android::testing::JavaCall;
using fenn::android::testing::JavaStandIn;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const std::string kPlugins = "org/vistrel/plugin/";

class PluginAdditionsJvmTest : public fenn::android::testing::JvmTest {
 protected:
  // The order matters. Outstanding Java replies are awaited first, so none arrives at an object
  // being destroyed. The retriever and the voice handler go next, before the manager that loads
  // their plugins, and the base fixture comes last.
  void TearDown() override {
    EXPECT_TRUE(JavaStandIn::awaitReplies());
    ravlen::LocationRetriever::destruct();
    VoiceCommandHandler::distructInstance();
    PluginManager::end();
    JvmTest::TearDown();
  }
  // Gives null in two cases: the manager has no such plugin, or the plugin it loaded is of another
  // protocol. A non-null result therefore proves the kind as well as the load.
  template <typename Protocol>
  static Protocol* load(const char* name) {
    return dynamic_cast<Protocol*>(PluginManager::getInstance()->loadPlugin(name));
  }
  // Calls a native entry on a Java thread, with args as the JSON array of its parameters. The
  // fatal assertion returns from this helper only, so the calling test goes on after a failed
  // delivery.
  static void deliver(const std::string& entry, const std::string& args) {
    const auto result = JavaStandIn::deliverOnJavaThread(kPlugins + entry, args);
    ASSERT_TRUE(result.ok) << entry << ": " << result.error;
  }
  static std::vector<std::string> debugLines(const std::string& tag) {
    std::vector<std::string> lines;
    for (const LogEntry& entry : PlatformLog::entriesWithTag(tag)) {
      // Pointers differ per run: keep whether one was found.
      std::string text = entry.text;
      // The marker is six characters long, so the pointer text starts at at + 6 and runs to the
      // next comma or the end. For example, "ptr : (nil), strClassName: X" becomes "ptr : null,
      // strClassName: X".
      const size_t at = text.find("ptr : ");
      if (at != std::string::npos) {
        const size_t end = text.find_first_of(",", at);
        // Without a comma, end is npos and is passed on as the length, which substr takes as the
        // rest of the text.
        const std::string ptr = text.substr(at + 6, end == std::string::npos ? end : end - at - 6);
        // C libraries print a null pointer differently, so both spellings are mapped to "null".
        text.replace(at + 6, ptr.size(), ptr == "(nil)" || ptr == "0" ? "null" : "found");
      }
      lines.push_back(text);
    }
    return lines;
  }

  // As a member it outlives TearDown, so the engine is still up while the shared instances are
  // destroyed.
  vistrel::testing::ScopedEngine engine_;
};

TEST_F(PluginAdditionsJvmTest, TheSystemKindsLoadByTypeNumber) {
  // Each cast succeeds only if the manager built the matching protocol class for that plugin name.
  EXPECT_NE(load<ProtocolNearby>("NearbyManager"), nullptr);
  EXPECT_NE(load<ProtocolGeneric>("LocationRetriever"), nullptr);
  EXPECT_NE(load<ProtocolVoiceCommand>("DravoskSpeachRecognization"), nullptr);
  EXPECT_NE(load<ProtocolAmazonUser>("AmazonLogin"), nullptr);
  EXPECT_EQ(PluginManager::getInstance()->loadPlugin("NoSuchPlugin"), nullptr);
}

TEST_F(PluginAdditionsJvmTest, ConsumeAndCloseCarryTheirTables) {
  auto* iap = load<ProtocolIAP>("IAPGooglePlay");
  auto* ads = load<ProtocolAds>("AdsStandIn");
  ASSERT_NE(iap, nullptr);
  ASSERT_NE(ads, nullptr);
  // Both strings travel unaltered in one table, under the keys originaljson and signature, so Java
  // receives a single argument.
  iap->consumeProduct("{\"productId\":\"chips_1\"}", "c2ln");
  ads->closeAds({{"unit", "banner-1"}});
  const std::vector<JavaCall> calls = JavaStandIn::calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, kPlugins + "IAPGooglePlay.consumeProduct");
  EXPECT_THAT(calls[0].args, ElementsAre("{originaljson={\"productId\":\"chips_1\"}, signature=c2ln}"));
  EXPECT_EQ(calls[1].method, kPlugins + "AdsStandIn.closeAds");
  EXPECT_THAT(calls[1].args, ElementsAre("{unit=banner-1}"));
  // closeAds leaves one debug line, naming the Java class with its full path.
  EXPECT_THAT(debugLines("ProtocolAds"), ElementsAre("Class name : org/vistrel/plugin/AdsStandIn"));
}

// Turns each callback into one line of text. The first word, "ads" or "ravlen", shows which of the
// two operations was called, so a result sent to the wrong one fails the comparison.
struct AdsRecorder : AdsListener {
  void onAdsResult(AdsResultCode code, const char* msg) override {
    seen.push_back("ads " + std::to_string(code) + " " + (msg ? msg : "null"));
  }
  void onRavlenAdsResult(AdsType type, AdsResultCode code, const char* unitId, const char* msg) override {
    // Null strings are written as the word "null", both because appending a null pointer to a
    // std::string is undefined and to keep null apart from empty.
    seen.push_back("ravlen " + std::to_string(type) + " " + std::to_string(code) + " " +
                   (unitId ? unitId : "null") + " " + (msg ? msg : "null") +
                   (std::this_thread::get_id() == main ? " main" : " java"));
  }
  // Taken when the recorder is constructed, so it must be created on the test's own thread. A
  // callback on any other thread is recorded as "java".
  std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> seen;
};

TEST_F(PluginAdditionsJvmTest, TheAdsResultCarriesFourValuesToItsPlugin) {
  auto* ads = load<ProtocolAds>("AdsStandIn");
  ASSERT_NE(ads, nullptr);
  AdsRecorder listener;
  ads->setAdsListener(&listener);
  // After the class name come the ads type, the result code, the unit id and the message, so 2,1
  // is type 2 with code 1.
  deliver("AdsWrapper.nativeOnRavlenAdsResult", R"(["org/vistrel/plugin/AdsStandIn",2,1,"unit-9","shown"])");
  // JSON nulls must arrive as null pointers, not as empty strings.
  deliver("AdsWrapper.nativeOnRavlenAdsResult", R"(["org/vistrel/plugin/AdsStandIn",0,6,null,null])");
  // No plugin has this class name, so the listener hears nothing and the log gets only the "null"
  // pointer line, without a name line. That makes five lines for three deliveries.
  deliver("AdsWrapper.nativeOnRavlenAdsResult", R"(["org/vistrel/plugin/NoSuchAds",0,0,"u","m"])");
  EXPECT_THAT(listener.seen, ElementsAre("ravlen 2 1 unit-9 shown java", "ravlen 0 6 null null java"));
  EXPECT_THAT(debugLines("ProtocolAds"),
              ElementsAre("nativeOnRavlenAdsResult(), Get plugin ptr : found",
                          "nativeOnRavlenAdsResult(), Get plugin name : AdsStandIn",
                          "nativeOnRavlenAdsResult(), Get plugin ptr : found",
                          "nativeOnRavlenAdsResult(), Get plugin name : AdsStandIn",
                          "nativeOnRavlenAdsResult(), Get plugin ptr : null"));
}

struct GenericRecorder : ProtocolGenericListener {
  void onActionResult(bool ok, std::string first, std::string second) override {
    seen.push_back("listener " + std::to_string(ok) + " " + first + " " + second);
  }
  std::vector<std::string> seen;
};

// Walks through the order of receivers: with neither set the result is only logged, with just the
// callback it goes there, and once a listener is set the callback is passed over.
TEST_F(PluginAdditionsJvmTest, AGenericResultGoesToTheListenerBeforeTheFallback) {
  auto* generic = load<ProtocolGeneric>("LocationRetriever");
  ASSERT_NE(generic, nullptr);
  const std::string entry = "LocationRetriever.nativeOnLocationUpdated";
  deliver(entry, R"(["org/vistrel/plugin/LocationRetriever",true,"1","2"])");
  EXPECT_THAT(debugLines("ProtocolGeneric"),
              ElementsAre("nativeOnLocationUpdated(), Get plugin ptr : found",
                          "nativeOnLocationUpdated(), Get plugin name : LocationRetriever",
                          "Listener of plugin LocationRetriever not set correctly"));
  GenericRecorder listener;
  std::vector<std::string> fallback;
  generic->setCallback([&](bool ok, std::string a, std::string b) {
    fallback.push_back("fallback " + std::to_string(ok) + " " + a + " " + b);
  });
  // The null second string reaches the callback as empty text, which is why the expected line ends
  // in a space.
  deliver(entry, R"(["org/vistrel/plugin/LocationRetriever",false,"3",null])");
  generic->setListener(&listener);
  // Both receivers are set now, and only the listener may gain an entry.
  deliver(entry, R"(["org/vistrel/plugin/LocationRetriever",true,"5","6"])");
  // Another kind's class name finds no generic plugin.
  load<ProtocolNearby>("NearbyManager");
  deliver(entry, R"(["org/vistrel/plugin/NearbyManager",true,"7","8"])");
  EXPECT_THAT(fallback, ElementsAre("fallback 0 3 "));
  EXPECT_THAT(listener.seen, ElementsAre("listener 1 5 6"));
  // The plugin outlives this test body, while the listener is a local. Clearing it keeps the
  // plugin from holding a dangling pointer.
  generic->setListener(nullptr);
}

// Writes the code, a colon, then each text with a space before it. An empty list leaves just the
// code and colon, as in "5:".
struct SpeechRecorder : SpeachToTextListener {
  void onSpeachToTextResult(std::vector<std::string> results, int code) override {
    std::string line = std::to_string(code) + ":";
    for (const std::string& r : results) line += " " + r;
    seen.push_back(line);
  }
  std::vector<std::string> seen;
};

TEST_F(PluginAdditionsJvmTest, SpeechResultsWithANullArray) {
  auto* voice = load<ProtocolVoiceCommand>("DravoskSpeachRecognization");
  ASSERT_NE(voice, nullptr);
  const std::string entry = "DravoskSpeachRecognization.nativeOnSpeachToTextReceived";
  const std::string name = "\"org/vistrel/plugin/DravoskSpeachRecognization\"";
  // No listener is set yet, so this result is dropped. It is not kept for the listener set next.
  deliver(entry, "[" + name + R"(,["unheard"],0])");
  SpeechRecorder listener;
  voice->setResultListener(&listener);
  deliver(entry, "[" + name + R"(,["play","the ace"],0])");
  // A null Java array arrives as an empty list, and its code 5 is still passed on.
  deliver(entry, "[" + name + ",null,5]");
  EXPECT_THAT(listener.seen, ElementsAre("0: play the ace", "5:"));
  voice->setResultListener(nullptr);
}

TEST_F(PluginAdditionsJvmTest, AmazonCallbacksByKindAndReplacedDuringADelivery) {
  auto* amazon = load<ProtocolAmazonUser>("AmazonLogin");
  ASSERT_NE(amazon, nullptr);
  std::vector<std::string> seen;
  const std::string name = "\"org/vistrel/plugin/AmazonLogin\"";
  // Delivered before any callback exists, so it must pass without a call and is not replayed
  // later.
  deliver("AmazonLogin.nativeOnAmazonLogin", "[" + name + R"(,true,"never set"])");
  amazon->setLoginListener([&](bool ok, std::string data) {
    // Recorded before the callback is replaced below, as the replacement happens while this very
    // callback is running.
    seen.push_back("login " + std::to_string(ok) + " " + data);
    // The handler replaces its callback before the next request, here from the delivery.
    amazon->setLoginListener([&](bool ok2, std::string d2) {
      seen.push_back("login again " + std::to_string(ok2) + " " + d2);
    });
  });
  amazon->setAccessTokenListener([&](bool ok, std::string data) {
    seen.push_back("token " + std::to_string(ok) + " " + data);
  });
  // The first login delivery runs the outer callback alone. The replacement it installs gets the
  // next one, where null data becomes an empty string: "login again 0 ".
  deliver("AmazonLogin.nativeOnAmazonLogin", "[" + name + R"(,true,"u1"])");
  deliver("AmazonLogin.nativeOnAmazonLogin", "[" + name + R"(,false,null])");
  deliver("AmazonLogin.onAmazonAccessTokenSuccess", "[" + name + R"(,true,"at"])");
  // No callback is set for fetched details, and the result must not spill over to the login or
  // token callbacks.
  deliver("AmazonLogin.nativeOnAmazonFetchDetails", "[" + name + R"(,true,"dropped"])");
  EXPECT_THAT(seen, ElementsAre("login 1 u1", "login again 0 ", "token 1 at"));
}

// Records one line per operation, so the final comparison checks both the routing and the order.
// Only b is tested for null in onSubscribeResult. The other strings are appended directly and must
// not be null.
struct NearbyRecorder : NearbyListener {
  void onSubscribeResult(const char* a, const char* b, const char* c) override {
    seen.push_back(std::string("subscribe ") + a + " " + (b ? b : "null") + " " + c);
  }
  void onNearbyConnectSuccess() override { seen.push_back("connect"); }
  void onNearbyConnectDenied() override { seen.push_back("denied"); }
  void onPublishSuccess() override { seen.push_back("publish"); }
  void onSubcribeSuccess() override { seen.push_back("subscribed"); }
  void onStopPublishSuccess() override { seen.push_back("stop publish"); }
  void onStopSubscribeSuccess() override { seen.push_back("stop subscribe"); }
  void onStopConnectionSuccess() override { seen.push_back("stop connection"); }
  void onPublisherLost(const char* a, const char* b, const char* c) override {
    seen.push_back(std::string("lost ") + a + " " + b + " " + c);
  }
  std::vector<std::string> seen;
};

TEST_F(PluginAdditionsJvmTest, NearbyEntriesLogAndReachTheirSlots) {
  auto* nearby = load<ProtocolNearby>("NearbyManager");
  ASSERT_NE(nearby, nullptr);
  const std::string name = "\"org/vistrel/plugin/NearbyManager\"";
  deliver("NearbyManager.nativeOnPublishSuccess", "[" + name + "]");  // no listener: lines only
  EXPECT_THAT(debugLines("ProtocolNearby"),
              ElementsAre("nativeOnPublishSuccess(), Get plugin ptr : found",
                          "nativeOnPublishSuccess(), Get plugin name :  NearbyManager"));
  NearbyRecorder listener;
  nearby->setListener(&listener);
  deliver("NearbyManager.nativeOnSubscribeResult", "[" + name + R"(,"a",null,"c"])");
  // These seven entries take nothing but the class name. Their order here is the order of the
  // middle seven lines expected from the listener.
  for (const char* entry : {"nativeOnNearbyConnectSuccess", "nativeOnNearbyConnectDenied",
                            "nativeOnPublishSuccess", "nativeOnSubcribeSuccess",
                            "nativeOnStopPublishSuccess", "nativeOnStopSubscribeSuccess",
                            "nativeOnStopConnectionSuccess"}) {
    deliver(std::string("NearbyManager.") + entry, "[" + name + "]");
  }
  deliver("NearbyManager.nativeOnPublisherLost", "[" + name + R"(,"x","y","z"])");
  // Drops the lines of the deliveries above, so the last check sees only what the unknown class
  // name produces.
  PlatformLog::clear();
  // For an unknown class the line also carries the class name after a comma, and the listener of
  // the loaded plugin is not called.
  deliver("NearbyManager.nativeOnNearbyConnectSuccess", R"(["org/vistrel/plugin/Unknown"])");
  EXPECT_THAT(listener.seen, ElementsAre("subscribe a null c", "connect", "denied", "publish",
                                         "subscribed", "stop publish", "stop subscribe",
                                         "stop connection", "lost x y z"));
  EXPECT_THAT(debugLines("ProtocolNearby"),
              ElementsAre("nativeOnNearbyConnectSuccess(), Get plugin ptr : null, strClassName: "
                          "org/vistrel/plugin/Unknown"));
  nearby->setListener(nullptr);
}

// The location retriever.

class LocationRetrieverJvmTest : public PluginAdditionsJvmTest {
 protected:
  // The callback copies the name but keeps a pointer to the fixture, so it must not run after the
  // fixture is gone. It takes the lock because answers arrive on a Java thread.
  ravlen::LocationRetriever::Callback record(const std::string& name) {
    return [this, name](bool ok, std::string a, std::string b) {
      std::lock_guard<std::mutex> lock(mutex_);
      seen_.push_back(name + " " + std::to_string(ok) + " " + a + " " + b);
    };
  }
  // Returns a copy made under the lock, so a comparison can run without holding it.
  std::vector<std::string> seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }
  // Counts the requests that reached Java, not the callbacks still waiting.
  static size_t requests() {
    return JavaStandIn::callsOf(kPlugins + "LocationRetriever.getLocation").size();
  }
  std::mutex mutex_;
  std::vector<std::string> seen_;
};

TEST_F(LocationRetrieverJvmTest, OneAnswerServesEveryWaitingRequest) {
  ravlen::LocationRetriever* retriever = ravlen::LocationRetriever::getInstance();
  retriever->getLocation(record("first"));
  // A null callback still sends a request to Java, but adds nothing to call when the answer comes.
  retriever->getLocation(nullptr);
  retriever->getLocation(record("second"));
  // Requests are not merged: three calls ask Java three times, though a single answer then serves
  // both callbacks.
  EXPECT_EQ(requests(), 3u);
  const std::string entry = "LocationRetriever.nativeOnLocationUpdated";
  deliver(entry, R"(["org/vistrel/plugin/LocationRetriever",true,"12.9","77.5"])");
  // The first answer used up the waiting callbacks, so this one finds nobody.
  deliver(entry, R"(["org/vistrel/plugin/LocationRetriever",true,"dropped","dropped"])");
  EXPECT_THAT(seen(), ElementsAre("first 1 12.9 77.5", "second 1 12.9 77.5"));
}

TEST_F(LocationRetrieverJvmTest, ACallbackAskingAgainWaitsForTheNextAnswer) {
  ravlen::LocationRetriever* retriever = ravlen::LocationRetriever::getInstance();
  retriever->getLocation([this, retriever](bool, std::string a, std::string) {
    record("outer")(true, a, "");
    // Asks again from inside a delivery. The new callback must wait for the next answer; being
    // served by the current one would put "inner 1 1 2" into the first check below.
    retriever->getLocation(record("inner"));
  });
  const std::string entry = "LocationRetriever.nativeOnLocationUpdated";
  deliver(entry, R"(["org/vistrel/plugin/LocationRetriever",true,"1","2"])");
  EXPECT_THAT(seen(), ElementsAre("outer 1 1 "));
  deliver(entry, R"(["org/vistrel/plugin/LocationRetriever",false,"3","4"])");
  EXPECT_THAT(seen(), ElementsAre("outer 1 1 ", "inner 0 3 4"));
}

TEST_F(LocationRetrieverJvmTest, WithoutThePluginNothingIsAsked) {
  ravlen::Log::getInstance()->setLogMask(ravlen::Log::LOG_LEVEL_ERROR);
  // With initPlugin missing on the Java side the plugin cannot be loaded. The request then never
  // leaves, and the callback is not called, not even with a failure.
  JavaStandIn::setMissing("org/vistrel/plugin/PluginWrapper.initPlugin");
  ravlen::LocationRetriever* retriever = ravlen::LocationRetriever::getInstance();
  retriever->getLocation(record("waits"));
  EXPECT_EQ(requests(), 0u);
  EXPECT_THAT(seen(), IsEmpty());
  bool logged = false;
  // Searches by text, as other lines may stand beside this one.
  for (const LogEntry& entry : PlatformLog::entries()) {
    logged = logged || entry.text == "Problem in loading LocationRetriever PlugIn\n";
  }
  EXPECT_TRUE(logged);
}

// The voice command handler.

struct VoiceRecorder : VoiceCommandListener {
  // An empty list is recorded as a bare "results", which differs from not being called at all.
  void onVoiceResults(std::vector<std::string> results) override {
    std::string line = "results";
    for (const std::string& r : results) line += " " + r;
    seen.push_back(line);
  }
  void onVoiceError(const char* error) override { seen.push_back(std::string("error ") + error); }
  void onVoiceCodeTwo() override { seen.push_back("two"); }
  void onVoiceCodeThree() override { seen.push_back("three"); }
  std::vector<std::string> seen;
};

TEST_F(PluginAdditionsJvmTest, VoiceCodesReachOneListenerOperationEach) {
  // Only the permission question gets a prepared answer. The rationale question has none and is
  // expected to read as false.
  JavaStandIn::setAnswer(kPlugins + "DravoskSpeachRecognization.isMicrophonePermissionGranted", "true");
  VoiceCommandHandler* handler = VoiceCommandHandler::getInstance();
  // Getting the instance is enough to create the recognizer in Java. No explicit call is needed.
  EXPECT_EQ(JavaStandIn::callsOf(kPlugins + "DravoskSpeachRecognization.create").size(), 1u);
  handler->startListening();
  handler->stopListening();
  handler->askForMicrophonePermission();
  EXPECT_TRUE(handler->isMicrophonePermissionGranted());
  EXPECT_FALSE(handler->shouldShowRationale());
  const std::string entry = "DravoskSpeachRecognization.nativeOnSpeachToTextReceived";
  const std::string name = "\"org/vistrel/plugin/DravoskSpeachRecognization\"";
  deliver(entry, "[" + name + R"(,["no listener"],0])");
  VoiceRecorder listener;
  handler->setListener(&listener);
  // Each first text is the rest of the argument array after the class name, so [],0 is sent as
  // [name,[],0]. Code 0 gives results even when the list is empty, 2 and 3 have operations of
  // their own, and 1 and 7 both end as the same error text without their number.
  const std::pair<const char*, const char*> cases[] = {
      {R"(["bid","three"],0)", "results bid three"},
      {"[],0", "results"},
      {R"(["x"],2)", "two"},
      {R"(["x"],3)", "three"},
      {R"(["x"],1)", "error ERROR"},
      {"null,7", "error ERROR"},
  };
  for (const auto& [args, expected] : cases) {
    // Emptied for each case, so the comparison also proves that one delivery makes exactly one
    // call.
    listener.seen.clear();
    deliver(entry, "[" + name + "," + args + "]");
    EXPECT_THAT(listener.seen, ElementsAre(expected)) << args;
  }
  // The handler lives until TearDown, longer than this local listener.
  handler->setListener(nullptr);
}

TEST_F(PluginAdditionsJvmTest, VoiceWithoutThePluginAnswersFalse) {
  ravlen::Log::getInstance()->setLogMask(ravlen::Log::LOG_LEVEL_ERROR);
  // Must come before getInstance, which already tries to load the plugin and create the
  // recognizer.
  JavaStandIn::setMissing("org/vistrel/plugin/PluginWrapper.initPlugin");
  VoiceCommandHandler* handler = VoiceCommandHandler::getInstance();
  handler->startListening();
  handler->askForMicrophonePermission();
  EXPECT_FALSE(handler->isMicrophonePermissionGranted());
  EXPECT_FALSE(handler->shouldShowRationale());
  // Other Java calls may be recorded, but none may name the recognizer's class. An empty list
  // passes too.
  EXPECT_THAT(JavaStandIn::calls(), ::testing::Each(::testing::Field(
                                        &JavaCall::method, ::testing::Not(HasSubstr("Dravosk")))));
  int lines = 0;
  for (const LogEntry& entry : PlatformLog::entries()) {
    if (entry.text == "not able to start listening\n") ++lines;
  }
  EXPECT_EQ(lines, 1);  // from startListening; without the plugin "create" is not tried
}

}  // namespace
}  // namespace vistrel::plugin
