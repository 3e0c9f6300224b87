// The game helper, the push token helper and the activity's entry points against the Java
// stand-in, with the Java side's calls on Java threads of their own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "Classes/AppController.h"
#include "platform/android/tests/jvm_fixture.h"
#include "platform/engine/director.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/background_runner.h"
#include "shared/foundation/game_helper.h"
#include "shared/foundation/push_notification_helper.h"
#include "shared/foundation/tests/fakes/fake_app_controller.h"
#include "shared/foundation/tests/link_doubles.h"

namespace ravlen {
namespace {

using fenn::android::testing::JavaCall;
using fenn::android::testing::JavaStandIn;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::FakeHub;
using testing::RunMainQueue;
using testing::ScopedLink;

// Runs the game helper, the push token helper and the activity's entry points against scripted
// Java answers. Calls out to Java are recorded and counted, and calls from Java come in on other
// threads through deliver(). Tokens go straight to the hub on the calling thread, while a launch
// from a push waits for the main queue. Only the push helper keeps its token, so the number of
// token requests shows whether a token was resent from memory or asked for again.
const std::string kFormatter = "org/vistrel/cpp/NumberFormatter";
const std::string kActivity = "org/vistrel/cpp/AppActivity";
const std::string kGcm = "org/vistrel/plugin/GCMHelper";

class GameHelperJvmTest : public fenn::android::testing::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    GameHelper::destroyInstanceForTesting();
    PushNotificationHelper::destroyInstanceForTesting();
    // The record of launches is shared by all tests in the process, so entries from an earlier one
    // would spoil the counts.
    foundation_fakes::pushLaunches().clear();
  }
  // Scripted replies come in on threads of their own. They are awaited before the queue is drained
  // and the helpers destroyed, or a late one could reach a helper that is going away.
  void TearDown() override {
    EXPECT_TRUE(JavaStandIn::awaitReplies());
    RunMainQueue();
    GameHelper::destroyInstanceForTesting();
    PushNotificationHelper::destroyInstanceForTesting();
    JvmTest::TearDown();
  }
  // The ASSERT ends this function only; a test that calls it carries on after a failed delivery,
  // with the failure recorded.
  static void deliver(const std::string& entry, const std::string& args) {
    const auto result = JavaStandIn::deliverOnJavaThread(entry, args);
    ASSERT_TRUE(result.ok) << entry << ": " << result.error;
  }
  // Tells a token asked of Java from one resent out of memory, which look the same at the hub.
  static size_t tokenRequests() { return JavaStandIn::callsOf(kGcm + ".getPushToken").size(); }

  vistrel::testing::ScopedEngine engine_;
};

TEST_F(GameHelperJvmTest, ChipFormatsDropTheFirstUS) {
  GameHelper* helper = GameHelper::getInstance();
  struct Case {
    std::string (GameHelper::*format)(int64_t);
    const char* method;
    int64_t amount;
    const char* answer;  // null: the unscripted stand-in answers the number itself
    const char* expected;
  };
  // The first "US" is cut wherever it stands, not just at the front: "BUSY US" loses the one
  // inside the word and becomes "BY US". An answer without it passes unchanged.
  const Case cases[] = {
      {&GameHelper::getChipsInFormat, "formatNumber", 1234, "US$1,234", "$1,234"},
      {&GameHelper::getChipsInFormat, "formatNumber", 7, "BUSY US", "BY US"},
      {&GameHelper::getChipsInFormatWithoutCurrencyCode, "formatNumberWithoutCurrency", -1500,
       "-1,500", "-1,500"},
      {&GameHelper::getChipsInShortFormat, "getNumInLakhOrCrore", 5000000000, "US$500 Cr",
       "$500 Cr"},
      {&GameHelper::getChipsInShortFormatWithoutCurrencyCode, "getNumInLakhOrCroreWithoutCurrencyCode",
       -9000000000, nullptr, "-9000000000"},
  };
  for (const Case& c : cases) {
    // Clears the calls and answers of the row before, so the single call expected below belongs to
    // this row.
    JavaStandIn::reset();
    if (c.answer) JavaStandIn::setAnswer(kFormatter + "." + c.method, c.answer);
    EXPECT_EQ((helper->*c.format)(c.amount), c.expected) << c.method;
    const std::vector<JavaCall> calls = JavaStandIn::callsOf(kFormatter + "." + c.method);
    ASSERT_EQ(calls.size(), 1u) << c.method;
    // The amount must reach Java whole: 5000000000 does not fit in 32 bits.
    EXPECT_THAT(calls[0].args, ElementsAre(std::to_string(c.amount)));
  }
  // A missing method and one that throws end alike: the caller gets "0", not an empty text or an
  // exception.
  JavaStandIn::setMissing(kFormatter + ".formatNumber");
  EXPECT_EQ(helper->getChipsInFormat(1234), "0");
  JavaStandIn::setThrows(kFormatter + ".getNumInLakhOrCrore", "no locale");
  EXPECT_EQ(helper->getChipsInShortFormat(1234), "0");
}

TEST_F(GameHelperJvmTest, ActivityAndDeviceCalls) {
  GameHelper* helper = GameHelper::getInstance();
  helper->parseIntent("glimvane://table/7");
  helper->WriteEmailTo("help@fenn.example", "Help", "Body\nline");
  helper->playVibration();
  // Answers are scripted as text and arrive in the type of the method, here a float and below an
  // int.
  JavaStandIn::setAnswer("org/vistrel/cpp/DeviceHelper.getDeviceScaleFactor", "2.5");
  JavaStandIn::setAnswer("org/vistrel/cpp/DeviceHelper.getLayOutSizeType", "3");
  EXPECT_FLOAT_EQ(helper->getDeviceScaleFactorForFont(), 2.5f);
  EXPECT_EQ(helper->getDeviceLayoutSizeType(), 3);
  const std::vector<JavaCall> calls = JavaStandIn::calls();
  // The two device queries may be recorded as well, so the size is only a lower bound; the first
  // three entries are checked in call order.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].method, kActivity + ".ParseIntent");
  EXPECT_THAT(calls[0].args, ElementsAre("glimvane://table/7"));
  EXPECT_EQ(calls[1].method, kActivity + ".WriteEmailTo");
  EXPECT_THAT(calls[1].args, ElementsAre("help@fenn.example", "Help", "Body\nline"));
  EXPECT_EQ(calls[2].method, "org/vistrel/cpp/SoundUtil.vibrate");
}

TEST_F(GameHelperJvmTest, TheGameHelperTokenGoesToTheHubOnTheJavaThreadAndIsNotStored) {
  // No hub is installed yet, so this token is lost: the hub below sees "tok-g" alone.
  deliver("org/vistrel/plugin/GameHelper.onPushTokenReceived", R"(["before the hub"])");
  FakeHub hub;
  ScopedLink<SessionHubLink> link(&hub);
  deliver("org/vistrel/plugin/GameHelper.onPushTokenReceived", R"(["tok-g"])");
  const auto tokens = hub.tokens();
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].token, "tok-g");
  // The queue was not drained, so the hub was called directly on the Java thread and has to cope
  // with that.
  EXPECT_NE(tokens[0].thread, std::this_thread::get_id());
  // Nothing was stored, so enabling asks Java.
  PushNotificationHelper::getInstance()->EnablePushNotification();
  // The game helper passed its token on without keeping it, so the push helper has none to resend.
  EXPECT_EQ(tokenRequests(), 1u);
  EXPECT_EQ(hub.tokens().size(), 1u);
}

TEST_F(GameHelperJvmTest, EnablingAsksJavaAndTheTokenComesBackOnAJavaThread) {
  FakeHub hub;
  ScopedLink<SessionHubLink> link(&hub);
  PushNotificationHelper* push = PushNotificationHelper::getInstance();
  push->EnablePushNotification();
  push->EnablePushNotification();
  EXPECT_EQ(tokenRequests(), 2u);  // once per call while nothing is stored
  EXPECT_THAT(hub.tokens(), IsEmpty());

  // From here on a token request leads to an answer through the entry point on another thread, so
  // the replies must be awaited before the hub is read.
  JavaStandIn::setReply(kGcm + ".getPushToken", kGcm + ".onPushTokenReceived", R"(["tok-1"])");
  push->EnablePushNotification();
  ASSERT_TRUE(JavaStandIn::awaitReplies());
  auto tokens = hub.tokens();
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].token, "tok-1");
  EXPECT_NE(tokens[0].thread, std::this_thread::get_id());
  EXPECT_EQ(push->storedToken(), "tok-1");

  // Disabling sends an empty token; enabling again resends the stored one without Java.
  push->DisablePushNotification();
  push->EnablePushNotification();
  EXPECT_THAT(hub.tokenTexts(), ElementsAre("tok-1", "", "tok-1"));
  // Two requests without an answer and one with; the last enabling added none.
  EXPECT_EQ(tokenRequests(), 3u);
}

TEST_F(GameHelperJvmTest, ATokenBeforeTheHubIsSentAfter) {
  // With no hub to send to, the token is still stored, which lets a later enabling deliver it.
  deliver(kGcm + ".onPushTokenReceived", R"(["early"])");
  EXPECT_EQ(PushNotificationHelper::getInstance()->storedToken(), "early");
  PushNotificationHelper::getInstance()->DisablePushNotification();  // no hub: nothing
  FakeHub hub;
  // Installed but not existing yet counts as no hub: enabling sends nothing and keeps the stored
  // token.
  hub.exists_ = false;
  ScopedLink<SessionHubLink> link(&hub);
  PushNotificationHelper::getInstance()->EnablePushNotification();
  EXPECT_THAT(hub.tokens(), IsEmpty());
  hub.exists_ = true;  // CJabber::init has run; the next login enables push
  PushNotificationHelper::getInstance()->EnablePushNotification();
  EXPECT_THAT(hub.tokenTexts(), ElementsAre("early"));
  EXPECT_EQ(tokenRequests(), 0u);
  // A null from Java becomes an empty text and is still passed to the hub.
  deliver(kGcm + ".onPushTokenReceived", "[null]");
  EXPECT_THAT(hub.tokenTexts(), ElementsAre("early", ""));
}

// The queue is drained by whichever thread calls in, so work queued for the main thread runs here
// on the Java thread instead.
TEST_F(GameHelperJvmTest, TheHandlerCallbackRunsQueuedWorkOnItsJavaThread) {
  vistrel::Scheduler* scheduler = vistrel::Director::getInstance()->getScheduler();
  std::vector<std::string> ran;
  const std::thread::id main = std::this_thread::get_id();
  for (const char* name : {"a", "b", "c"}) {
    // The name is copied because the loop variable has moved on by the time the work runs.
    scheduler->performFunctionInMainThread([&ran, &scheduler, main, name] {
      ran.push_back(std::string(name) + (std::this_thread::get_id() == main ? " main" : " java"));
      if (std::string(name) == "b") {
        // Work added during a drain waits for the next one. "later" is therefore missing after the
        // first call and comes last after the second.
        scheduler->performFunctionInMainThread([&ran] { ran.push_back("later"); });
      }
    });
  }
  deliver(kActivity + ".HandlerCallback", "[]");
  EXPECT_THAT(ran, ElementsAre("a java", "b java", "c java"));
  deliver(kActivity + ".HandlerCallback", "[]");
  EXPECT_THAT(ran, ElementsAre("a java", "b java", "c java", "later"));
  deliver(kActivity + ".HandlerCallback", "[]");  // an empty queue
  EXPECT_EQ(ran.size(), 4u);
}

TEST_F(GameHelperJvmTest, ALaunchFromPushReachesTheControllerOnMainAfterEarlierWork) {
  // No controller exists, so this launch is dropped rather than held: only one launch is recorded
  // at the end.
  deliver(kActivity + ".onLaunchedFromPush", R"(["no","controller","yet"])");
  RunMainQueue();  // nothing to call
  // The constructor registers the object as the one getDelegate() returns, and the destructor
  // withdraws it at the end of the test.
  AppController controller;
  std::vector<std::string> ran;
  vistrel::Director::getInstance()->getScheduler()->performFunctionInMainThread(
      [&ran] { ran.push_back("earlier"); });
  deliver(kActivity + ".onLaunchedFromPush", R"(["type","",null])");
  // The Java thread has only queued the launch; the controller hears of it in the drain below.
  EXPECT_THAT(foundation_fakes::pushLaunches(), IsEmpty());
  vistrel::Director::getInstance()->getScheduler()->performFunctionInMainThread([&ran] {
    // The count is read when this runs, not when it is queued. "1 launches" thus proves that the
    // launch was handled between "earlier" and this entry.
    ran.push_back(std::to_string(foundation_fakes::pushLaunches().size()) + " launches");
  });
  RunMainQueue();
  EXPECT_THAT(ran, ElementsAre("earlier", "1 launches"));
  ASSERT_EQ(foundation_fakes::pushLaunches().size(), 1u);
  EXPECT_THAT(foundation_fakes::pushLaunches()[0].texts, ElementsAre("type", "", ""));
  // The launch came in on a Java thread but reaches the controller on the thread that drains the
  // queue, here the test's own.
  EXPECT_EQ(foundation_fakes::pushLaunches()[0].thread, std::this_thread::get_id());
  EXPECT_THAT(controller.getPushLaunchRecord(), ElementsAre("type", "", ""));
}

// These entry points must exist and take their arguments, including a null among the texts, though
// nothing comes of them.
TEST_F(GameHelperJvmTest, IgnoredActivityEntriesAreThere) {
  for (const char* entry : {"gameRequestCallback", "leaveGameRequestCallback",
                            "deepIntegratedMessageRecieved", "onReferralRecieved",
                            "onShowStoragePermission", "onShowCameraPermission",
                            "onShowStoragePermissionForWhatsApp"}) {
    deliver(kActivity + "." + entry, "[]");
  }
  deliver(kActivity + ".onOcrResult", R"(["a",null,"c","d","e"])");
  deliver("org/vistrel/cpp/InviteSocialFriendReceiver.setRefer", "[]");
  // Zero shows that none of the entries above queued any work for the main thread.
  EXPECT_EQ(RunMainQueue(), 0u);
}

}  // namespace
}  // namespace ravlen
