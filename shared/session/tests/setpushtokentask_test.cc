// The push token request: its bytes, ids, answers and time-out.
#include "shared/session/setpushtokentask.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/session/tests/session_fixture.h"

namespace buzz {
namespace {

// Checks the two token requests byte for byte, and how the push token task treats answers and
// silence. StartTask() sends a request and leaves the task waiting, and the tests then play
// answers through Serve() or move the virtual clock. The three counters show which of the task's
// signals fired.
class SetPushTokenTaskTest : public SessionTaskTest {
 protected:
  SetPushTokenTask* StartTask(const std::string& token) {
    auto* task = new SetPushTokenTask(client());
    task->SignalPushTokenSet.connect(this, &SetPushTokenTaskTest::OnSet);
    task->SignalPushTokenFailed.connect(this, &SetPushTokenTaskTest::OnFailed);
    task->SignalTaskTimeout.connect(this, &SetPushTokenTaskTest::OnTimeout);
    // The request has to be made before Start(): once the task has left its initial state, sending
    // is refused with XMPP_RETURN_BADSTATE.
    EXPECT_EQ(task->SendSetPushToken(token, "a1b2c3"), XMPP_RETURN_OK);
    task->Start();
    Run();
    return task;
  }
  void OnSet() { ++set_; }
  void OnFailed() { ++failed_; }
  void OnTimeout(XmppTask*) { ++timeouts_; }

  int set_ = 0;
  int failed_ = 0;
  int timeouts_ = 0;
};

TEST_F(SetPushTokenTaskTest, SendsTokenPlatformAndDeviceIdToTheServer) {
  const std::string id = StartTask("tok-1")->id();
  EXPECT_EQ(Sent(), "<iq type=\"set\" id=\"" + id +
                        "\"><query xmlns=\"jabber:iq:devicetoken\"><token>tok-1</token>"
                        "<platform>android_fcm</platform><dev_id>a1b2c3</dev_id></query></iq>");
  // An empty token is still sent, as an empty element.
  const std::string empty_id = StartTask("")->id();
  EXPECT_NE(Sent().find("<token/>"), std::string::npos);
  // One counter for the process.
  const int n = std::stoi(id.substr(std::string("SetPushTokenTask").size()));
  // With "SetPushTokenTask7" as the first id, the second must be "SetPushTokenTask8". The start
  // value depends on the tests run before, so only the step is checked.
  EXPECT_EQ(empty_id, "SetPushTokenTask" + std::to_string(n + 1));
}

TEST_F(SetPushTokenTaskTest, ResultSetsAndAnythingElseFails) {
  struct Case {
    const char* type;
    int set, failed;
  } cases[] = {{"result", 1, 0}, {"error", 0, 1}, {"", 0, 1}, {"get", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The counters are reset for each case, as all cases share one fixture and one session.
    set_ = failed_ = 0;
    const std::string id = StartTask("t")->id();
    Serve(std::string("<iq type=\"") + c.type + "\" id=\"" + id + "\" from=\"game.test\"/>");
    EXPECT_EQ(set_, c.set);
    EXPECT_EQ(failed_, c.failed);
  }
}

TEST_F(SetPushTokenTaskTest, AnswerFromAnotherJidIsIgnoredAndSilenceTimesOut) {
  const std::string id = StartTask("t")->id();
  // Neither another account nor the game service may answer a request made to the own server. Both
  // carry the right id, so only the sender rules them out.
  Serve("<iq type=\"result\" id=\"" + id + "\" from=\"bob@game.test\"/>");
  Serve("<iq type=\"result\" id=\"" + id + "\" from=\"play.game.test\"/>");
  EXPECT_EQ(set_, 0);
  // The ignored answers do not restart the wait: it ends 30000 ms after the start, at 29999 + 1.
  AdvanceAndPoll(29999);
  EXPECT_EQ(timeouts_, 0);
  AdvanceAndPoll(1);
  EXPECT_EQ(timeouts_, 1);
  EXPECT_EQ(set_ + failed_, 0);
}

TEST_F(SetPushTokenTaskTest, SendOnlyInInit) {
  SetPushTokenTask* task = StartTask("t");
  EXPECT_EQ(task->SendSetPushToken("u", "d"), XMPP_RETURN_BADSTATE);
}

TEST_F(SetPushTokenTaskTest, DeviceTokenFormCarriesTheTokenOnly) {
  // This request goes out under another namespace, without platform or device id, and with its own
  // id prefix.
  auto* task = new SetDeviceTokenTask(client());
  ASSERT_EQ(task->SendSetDeviceToken("tok"), XMPP_RETURN_OK);
  task->Start();
  Run();
  ASSERT_EQ(task->id().rfind("SetDeviceTokenTask", 0), 0u);
  EXPECT_EQ(Sent(), "<iq type=\"set\" id=\"" + task->id() +
                        "\"><query xmlns=\"jabber:iq:deviceid\"><token>tok</token></query></iq>");
}

}  // namespace
}  // namespace buzz
