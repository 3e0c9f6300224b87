// The Facebook handler against the stand-in user plugin and Facebook agent: result codes,
// invitations, permissions, login and Graph friends pages, results checked on the main thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/log/PlatformLog.h"
#include "platform/android/plugin/FacebookAgent.h"
#include "platform/android/plugin/PluginManager.h"
#include "platform/android/tests/jvm_fixture.h"
#include "platform/engine/director.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/log.h"
#include "shared/services/facebook_handler.h"
#include "shared/session/cfriend.h"

namespace {

using fenn::android::PlatformLog;
using fenn::android::testing::JavaCall;
using fenn::android::testing::JavaStandIn;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests call FacebookHandler and play the Java side by hand. JavaStandIn records the Java
// calls the handler makes and returns the answers set with setAnswer. Replies that come later are
// delivered on a Java thread, by Result for the user plugin and by Answer for the agent, and both
// then run the main queue. Callbacks made with Flag and Text write a line to seen_, which the
// tests compare as a whole.
const std::string kAgent = "org/vistrel/plugin/FacebookAgent";
const std::string kUser = "org/vistrel/plugin/UserFacebook";

// Request bodies are JSON themselves and travel as a string inside a JSON argument list, so quotes
// and backslashes need escaping: a"b becomes "a\"b". Control characters are not escaped, so
// callers pass text without them.
std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

class FacebookHandlerTest : public fenn::android::testing::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    Log::Enable();
    // Tests run on the thread that runs SetUp, so this id lets Note tell main-thread callbacks
    // from others.
    main_ = std::this_thread::get_id();
  }
  void TearDown() override {
    // Waits for replies still under way before the handler and the agent they would reach are
    // destroyed. The Java side is torn down last.
    EXPECT_TRUE(JavaStandIn::awaitReplies());
    FacebookHandler::destroyInstance();
    vistrel::plugin::FacebookAgent::destroyInstance();
    vistrel::plugin::PluginManager::end();
    Log::Disable();
    JvmTest::TearDown();
  }
  // Inside the fixture the plain name Log means this struct, so the real logger has to be written
  // ravlen::Log.
  struct Log {
    static void Enable() {
      // Some tests count log lines, so every level is let through; Disable goes back to errors
      // only.
      ravlen::Log::getInstance()->setLogMask(0xFF);
      PlatformLog::setEcho(false);
    }
    static void Disable() {
      ravlen::Log::getInstance()->setLogMask(ravlen::Log::LOG_LEVEL_ERROR);
      PlatformLog::setEcho(true);
    }
  };
  FacebookHandler* Fb() { return FacebookHandler::getInstance(); }
  // Delivers one plugin result and runs its callback before returning. A null msg is sent as JSON
  // null, which the handler can tell from an empty text; Result(3, "999") sends the plugin's class
  // name, 3 and "999".
  void Result(int code, const char* msg) {
    const std::string args = "[\"" + kUser + "\"," + std::to_string(code) + "," +
                             (msg ? JsonText(msg) : "null") + "]";
    const auto result =
        JavaStandIn::deliverOnJavaThread("org/vistrel/plugin/UserWrapper.nativeOnActionResult", args);
    ASSERT_TRUE(result.ok) << result.error;
    RunMain();
  }
  // Answers the agent's last request (login or Graph) with |body| on a Java thread.
  void Answer(const std::string& body) {
    // Only the latest request can be answered, so a test answers each one before it causes the
    // next. With no request at all the helper fails here and delivers nothing.
    const std::vector<JavaCall> calls = AgentCalls();
    ASSERT_FALSE(calls.empty());
    // A login carries its completion id first, a Graph request last.
    const JavaCall& last = calls.back();
    const std::string id = last.method == kAgent + ".login" ? last.args.front() : last.args.back();
    // The id goes in without quotes, exactly as the handler passed it, so that the reply finds the
    // request it belongs to.
    const auto result = JavaStandIn::deliverOnJavaThread(kAgent + ".nativeRequestCallback",
                                                         "[0," + JsonText(body) + "," + id + "]");
    ASSERT_TRUE(result.ok) << result.error;
    RunMain();
  }
  // Keeps just the two methods that wait for a reply, in call order. State queries such as
  // isLoggedIn are left out, so the last element is what Answer must reply to.
  std::vector<JavaCall> AgentCalls() {
    std::vector<JavaCall> calls;
    for (const JavaCall& call : JavaStandIn::calls()) {
      if (call.method == kAgent + ".api" || call.method == kAgent + ".login") calls.push_back(call);
    }
    return calls;
  }
  std::vector<std::string> UserCalls() {
    std::vector<std::string> out;
    for (const JavaCall& call : JavaStandIn::callsOf(kUser + "." + "gameRequest")) {
      std::string line = "gameRequest";
      // An empty argument still adds its space, so an invitation to nobody shows two spaces in a
      // row.
      for (const std::string& arg : call.args) line += " " + arg;
      out.push_back(line);
    }
    return out;
  }
  static void RunMain() {
    // A delivery made on a Java thread reaches the main queue before deliverOnJavaThread returns.
    vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
  }
  void LoggedInAgent(const std::string& permissions) {
    JavaStandIn::setAnswer(kAgent + ".isLoggedIn", "true");
    JavaStandIn::setAnswer(kAgent + ".getAccessToken", "fb-token");
    JavaStandIn::setAnswer(kAgent + ".getUserID", "fb-user");
    JavaStandIn::setAnswer(kUser + ".getPermissionList", permissions);
  }
  std::function<void(bool)> Flag(const std::string& kind) {
    // The callback holds a pointer to the fixture, so the handler that stores it must be destroyed
    // before the fixture is; TearDown sees to that.
    return [this, kind](bool value) { Note(kind + (value ? " true" : " false")); };
  }
  std::function<void(std::string)> Text(const std::string& kind) {
    return [this, kind](std::string value) { Note(kind + " " + value); };
  }
  void Note(const std::string& line) {
    // The suffix makes an exact comparison fail when a callback runs on another thread, so each
    // check of seen_ for an expected line checks the thread as well.
    seen_.push_back(line + (std::this_thread::get_id() == main_ ? "" : " off-main"));
  }

  vistrel::testing::ScopedEngine engine_;
  std::thread::id main_;
  std::vector<std::string> seen_;
};

TEST_F(FacebookHandlerTest, EachResultCodeReachesTheCallbackOfItsKind) {
  LoggedInAgent("public_profile");
  // The agent is logged in and no permission is asked for, so this call answers at once. The
  // others leave their callbacks waiting for a result code.
  Fb()->login("", Flag("login"));
  Fb()->share("a", "b", Flag("share"));
  Fb()->appRequest(Flag("app"), "a", "b");
  Fb()->getRefferalCode(Text("ref"));
  // This permission is missing from the granted list; a granted one would be answered at once and
  // leave no callback to test.
  Fb()->requestForPermission("user_friends", Flag("perm"));
  Fb()->getEmailId(Text("email"));
  Fb()->getName(Text("name"));
  ASSERT_THAT(seen_, ElementsAre("login true"));
  struct Case {
    int code;
    const char* msg;
    const char* expected;  // null: nothing is called
  };
  // Several codes share a callback: 0, 1, 10 and 11 all reach the login one, so it has to stay
  // registered after use. Codes 20 and 22 hand over an empty text whatever the message says, and 7
  // calls nothing but stores the gender read after the loop.
  const Case cases[] = {
      {0, "m", "login true"}, {1, nullptr, "login true"}, {2, "m", nullptr},
      {5, nullptr, "share true"}, {6, "m", "share false"}, {7, "female", nullptr},
      {8, nullptr, "app true"}, {9, nullptr, "app false"}, {10, "AbC_d", "login true"},
      {11, nullptr, "login false"}, {12, "R1", "ref R1"}, {13, nullptr, "ref "},
      {14, "m", nullptr}, {15, "m", nullptr}, {16, "m", nullptr},
      {17, nullptr, "perm true"}, {18, nullptr, "perm false"}, {19, "e@x.test", "email e@x.test"},
      {20, "ignored", "email "}, {21, "Nm", "name Nm"}, {22, "ignored", "name "}, {23, "m", nullptr},
  };
  for (const Case& c : cases) {
    seen_.clear();
    Result(c.code, c.msg);
    if (c.expected) {
      EXPECT_THAT(seen_, ElementsAre(c.expected)) << c.code;
    } else {
      EXPECT_THAT(seen_, IsEmpty()) << c.code;
    }
  }
  EXPECT_EQ(Fb()->getGender(), "female");
  // The copy is escaped; the stored id stays, so a second call gives the same.
  EXPECT_EQ(Fb()->getThirdPartyId(), "_ab_c__d");
  // Escaping puts an underscore before a capital, makes it small, and doubles an underscore, so
  // "AbC_d" gives "_ab_c__d". Escaping the stored value in place would make this second call
  // return "__ab__c____d".
  EXPECT_EQ(Fb()->getThirdPartyId(), "_ab_c__d");
  Fb()->logout();
  EXPECT_EQ(Fb()->getThirdPartyId(), "");
}

TEST_F(FacebookHandlerTest, AnInviteIsAnsweredOnceAndItsSlotEmptied) {
  std::vector<Invite> invites;
  auto keep = [&](Invite invite) { invites.push_back(invite); };
  Fb()->inviteFriend("Join me", std::vector<std::string>{"u1", "u2"}, keep, true);
  // There is one slot for the invite callback, so this second invitation takes the place of the
  // first.
  Fb()->inviteFriend("Again", std::vector<std::string>{}, keep, false);
  EXPECT_THAT(UserCalls(), ElementsAre("gameRequest Join me u1,u2 true", "gameRequest Again  false"));
  // The first item is the request id and the rest are friend ids. This answer empties the slot, so
  // the "999" that follows reaches nobody.
  Result(3, "12345,u1,u2");
  Result(3, "999");
  ASSERT_EQ(invites.size(), 1u);
  EXPECT_FALSE(invites[0].hasError);
  EXPECT_EQ(invites[0].requestId, "12345");
  EXPECT_THAT(invites[0].friendIds, ElementsAre("u1", "u2"));
  Fb()->inviteFriend("x", "u3", keep, false);
  Result(4, nullptr);
  // Every answer uses up the callback, so each further result needs a new invitation before it.
  Fb()->inviteFriend("x", "u3", keep, false);
  Result(4, "declined");
  Fb()->inviteFriend("x", "u3", keep, false);
  // A success code without a message has no request id to give, so the invite is reported as an
  // error.
  Result(3, nullptr);
  ASSERT_EQ(invites.size(), 4u);
  EXPECT_TRUE(invites[1].hasError);
  EXPECT_EQ(invites[1].errorText, "");
  EXPECT_EQ(invites[2].errorText, "declined");
  EXPECT_TRUE(invites[3].hasError);
  EXPECT_EQ(invites[3].errorText, "Invite success but request id is null");
  int logged = 0;
  for (const auto& entry : PlatformLog::entriesWithTag("FacebookHandler")) {
    logged += entry.text.rfind("Invite Success called ", 0) == 0;
  }
  // Code 3 was delivered three times. The line is logged each time, even for the "999" that had no
  // callback and for the null message.
  EXPECT_EQ(logged, 3);
}

TEST_F(FacebookHandlerTest, PermissionsMustEachBeGrantedExactly) {
  JavaStandIn::setAnswer(kUser + ".getPermissionList", "public_profile,email");
  // One missing permission is enough to refuse the whole list, and an empty list asks for nothing
  // and so passes. Names are compared exactly, with neither case folding nor trimming of spaces.
  EXPECT_FALSE(Fb()->isPermissionGranted("email,user_friends"));
  EXPECT_TRUE(Fb()->isPermissionGranted(""));
  EXPECT_TRUE(Fb()->isPermissionGranted("email,public_profile"));
  EXPECT_FALSE(Fb()->isPermissionGranted("Email"));
  EXPECT_FALSE(Fb()->isPermissionGranted(" email"));
  EXPECT_THAT(Fb()->getGrantedPermissions(), ElementsAre("public_profile", "email"));
  Fb()->requestForPermission("email", Flag("perm"));
  EXPECT_THAT(seen_, ElementsAre("perm true"));
  // A permission already granted is answered from the list without a request to the plugin.
  EXPECT_THAT(JavaStandIn::callsOf(kUser + ".requestForPermission"), IsEmpty());
}

TEST_F(FacebookHandlerTest, LoginShortCircuitsOnlyWhenLoggedInWithEveryPermission) {
  LoggedInAgent("public_profile,email,user_friends");
  Fb()->login("public_profile,email,user_friends", Flag("login"));
  EXPECT_THAT(seen_, ElementsAre("login true"));
  EXPECT_THAT(AgentCalls(), IsEmpty());
  EXPECT_EQ(Fb()->getAccessToken(), "fb-token");
  EXPECT_EQ(Fb()->getUserId(), "fb-user");

  seen_.clear();
  JavaStandIn::setAnswer(kAgent + ".isLoggedIn", "false");
  Fb()->login("public_profile,publish_actions", Flag("login"));
  ASSERT_EQ(AgentCalls().size(), 1u);
  // The first argument is the completion id that Answer sends back; the permissions come second.
  EXPECT_EQ(AgentCalls()[0].args[1], "public_profile,publish_actions");
  EXPECT_THAT(seen_, IsEmpty());
  // Set before the reply is delivered, so the handler finds a logged-in agent if it asks while
  // handling that reply.
  JavaStandIn::setAnswer(kAgent + ".isLoggedIn", "true");
  Answer("done");
  EXPECT_THAT(seen_, ElementsAre("login true"));
  EXPECT_FALSE(Fb()->getAccessToken().empty());
}

TEST_F(FacebookHandlerTest, LoginWithThirdPartyIdAsksForTheIdOnlyAfterALogin) {
  // Already logged in: the login answers at once and the id is asked for.
  LoggedInAgent("public_profile");
  Fb()->loginWithThirdPartyId("public_profile", Flag("tp"));
  EXPECT_EQ(JavaStandIn::callsOf(kUser + ".fetchThirdPartyId").size(), 1u);
  // The login has succeeded, but the caller hears nothing until the id arrives with code 10.
  EXPECT_THAT(seen_, IsEmpty());
  Result(10, "Id_1");
  EXPECT_THAT(seen_, ElementsAre("tp true"));
  EXPECT_EQ(Fb()->getThirdPartyId(), "_id__1");

  seen_.clear();
  JavaStandIn::setAnswer(kAgent + ".isLoggedIn", "false");
  Fb()->loginWithThirdPartyId("public_profile", Flag("tp"));
  Answer("failed");
  EXPECT_THAT(seen_, ElementsAre("tp false"));
  // The count is still the one from the first half, so the failed login did not ask for an id.
  EXPECT_EQ(JavaStandIn::callsOf(kUser + ".fetchThirdPartyId").size(), 1u);
}

TEST_F(FacebookHandlerTest, FriendsPagesAreFollowedAndHandedOverOnce) {
  std::vector<std::vector<CFriend*>> handed;
  Fb()->getInvitableFriends("ignored", [&](std::vector<CFriend*> friends) { handed.push_back(friends); });
  ASSERT_EQ(AgentCalls().size(), 1u);
  // The last argument is the completion id, which the test cannot predict, so it is compared with
  // itself and only the first three are really checked.
  EXPECT_THAT(AgentCalls()[0].args, ElementsAre("/me/invitable_friends", "0", "{limit=1000}",
                                                AgentCalls()[0].args[3]));
  // The bare 7 is not an object and must be skipped, so this page yields two friends. Its "next"
  // entry makes the handler ask for another page, starting after cursor c1.
  Answer(R"({"data":[{"name":"Ann","id":"1","picture":{"data":{"url":"https://p.test/1.jpg"}}},)"
         R"({"name":"Bo","id":"2"},7],"paging":{"next":"https://x","cursors":{"after":"c1"}}})");
  EXPECT_THAT(handed, IsEmpty());
  ASSERT_EQ(AgentCalls().size(), 2u);
  EXPECT_EQ(AgentCalls()[1].args[2], "{after=c1, limit=1000}");
  // A cursor without "next" marks the last page. A picture that is not an object and a missing
  // name must leave empty texts and still keep the friend.
  Answer(R"({"data":[{"id":"3","picture":"no"}],"paging":{"cursors":{"after":"c2"}}})");
  ASSERT_EQ(handed.size(), 1u);
  ASSERT_EQ(handed[0].size(), 3u);
  EXPECT_EQ(handed[0][0]->GetFriendName(), "Ann");
  EXPECT_EQ(handed[0][0]->getImageLink(), "https://p.test/1.jpg");
  EXPECT_EQ(handed[0][0]->status(), "offline");
  EXPECT_FALSE(handed[0][0]->GetJid().IsValid());
  EXPECT_EQ(handed[0][1]->GetFriendId(), "2");
  EXPECT_EQ(handed[0][1]->getImageLink(), "");
  EXPECT_EQ(handed[0][2]->GetFriendName(), "");
  EXPECT_EQ(handed[0][2]->GetFriendId(), "3");
  // The callback receives raw pointers and owns them, so the test has to delete them.
  for (CFriend* person : handed[0]) delete person;
}

TEST_F(FacebookHandlerTest, APageWithoutDataIsFollowedAndOneThatIsNotJsonEndsTheList) {
  std::vector<std::vector<CFriend*>> handed;
  Fb()->getGameFriends([&](std::vector<CFriend*> friends) { handed.push_back(friends); });
  EXPECT_EQ(AgentCalls()[0].args[0], "/me/friends");
  Answer(R"({"data":[{"name":"G","id":"9","picture":{"data":{"url":"u"}}}],"paging":{"next":"n","cursors":{"after":"c9"}}})");
  // No "data" here, but "next" is present, so the handler must go on with c10 and keep the friend
  // it already has.
  Answer(R"({"paging":{"next":"n","cursors":{"after":"c10"}}})");
  ASSERT_EQ(AgentCalls().size(), 3u);
  EXPECT_EQ(AgentCalls()[2].args[2], "{after=c10, limit=1000}");
  // A reply that cannot be parsed ends the paging, and the friends collected so far are still
  // handed over.
  Answer("<html>not json</html>");
  ASSERT_EQ(handed.size(), 1u);
  ASSERT_EQ(handed[0].size(), 1u);
  // Game friends carry no picture link.
  EXPECT_EQ(handed[0][0]->getImageLink(), "");
  for (CFriend* person : handed[0]) delete person;
  // Friends that no callback takes are freed, not handed to anyone.
  Fb()->getGameFriends(nullptr);
  Answer(R"({"data":[{"name":"H","id":"10"}]})");
  EXPECT_EQ(handed.size(), 1u);
}

TEST_F(FacebookHandlerTest, GenderIsAskedUntilThePluginHasAnswered) {
  EXPECT_EQ(Fb()->getGender(), "");
  EXPECT_EQ(Fb()->getGender(), "");
  // While the gender is unknown every call asks the plugin again. After code 7 the stored value is
  // used, so the count stays at two.
  EXPECT_EQ(JavaStandIn::callsOf(kUser + ".getGender").size(), 2u);
  Result(7, "male");
  EXPECT_EQ(Fb()->getGender(), "male");
  EXPECT_EQ(JavaStandIn::callsOf(kUser + ".getGender").size(), 2u);
}

TEST_F(FacebookHandlerTest, WithoutThePluginOperationsOnlyLogAndStoreNoCallback) {
  {
    // The inner block limits how long the JVM is hidden, so it is back for the checks below and
    // for TearDown.
    fenn::android::testing::ScopedNoJvm noJvm;
    EXPECT_EQ(protocolUser, nullptr);
    Fb()->share("a", "b", Flag("share"));
    Fb()->activateApp();
    EXPECT_EQ(Fb()->getGender(), "");
  }
  int lines = 0;
  for (const auto& entry : PlatformLog::entriesWithTag("FacebookHandler")) {
    lines += entry.text.rfind("not able to initiate protocolUser", 0) == 0;
  }
  EXPECT_EQ(lines, 2);
}

}  // namespace
