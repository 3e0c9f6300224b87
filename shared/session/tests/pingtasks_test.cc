// The keep-alive and the single ping on the virtual clock.
#include <gtest/gtest.h>

#include <string>

#include "shared/session/periodicpingouttask.h"
#include "shared/session/pingouttask.h"
#include "shared/session/tests/session_fixture.h"

namespace buzz {
namespace {

// Runs the keep-alive and the single ping against a scripted server: a helper starts the task,
// Sent returns and empties what was written, Serve feeds an answer, and AdvanceAndPoll moves the
// clock. Failures arrive through SignalPingFailed and are counted in failures_. Each kind of ping
// uses one fixed id, so an answer cannot say which of two pings of that kind it belongs to, and
// several tests pin down what follows from that.
constexpr char kKeepAlive[] = "<iq type=\"get\" id=\"ping\"><query xmlns=\"google:relay\"/></iq>";
constexpr char kSinglePing[] = "<iq type=\"get\" id=\"pingx\"><query xmlns=\"google:relay\"/></iq>";

// An empty sender leaves the attribute out altogether, so Pong("ping") gives an iq with only type
// and id. An attribute that is present but empty cannot be made here and has to be written by
// hand.
std::string Pong(const std::string& id, const std::string& from = "",
                 const std::string& type = "result") {
  std::string iq = "<iq type=\"" + type + "\" id=\"" + id + "\"";
  if (!from.empty()) iq += " from=\"" + from + "\"";
  return iq + "/>";
}

class PingTasksTest : public SessionTaskTest {
 protected:
  // A failed ASSERT leaves only this helper, not the calling test. The test would then go on and
  // fail at its first look at Sent.
  void StartKeepAlive() {
    auto* task = new PeriodicPingOutTask(client());
    task->SignalPingFailed.connect(this, &PingTasksTest::OnFailed);
    ASSERT_EQ(task->Send(), XMPP_RETURN_OK);
    task->Start();
    Run();
  }
  // Uses EXPECT where the keep-alive helper uses ASSERT, because a gtest ASSERT returns without a
  // value and cannot be used in a function that returns a pointer.
  PingOutTask* StartSinglePing() {
    auto* task = new PingOutTask(client());
    task->SignalPingFailed.connect(this, &PingTasksTest::OnFailed);
    EXPECT_EQ(task->Send(), XMPP_RETURN_OK);
    task->Start();
    Run();
    return task;
  }
  void OnFailed() { ++failures_; }

  int failures_ = 0;
};

TEST_F(PingTasksTest, KeepAliveSendsASparePingAfterEachAnswerAndTheNextWatchedOne30sLater) {
  StartKeepAlive();
  EXPECT_EQ(Sent(), kKeepAlive);
  Serve(Pong("ping"));
  EXPECT_EQ(Sent(), kKeepAlive);  // the spare ping, at once
  // Its answer is not the keep-alive's: nothing follows.
  Serve(Pong("ping"));
  EXPECT_EQ(Sent(), "");
  // 29999 ms plus the 1 ms below hit the 30 second mark exactly, so a ping that comes too early
  // and one that comes too late both fail the test.
  AdvanceAndPoll(29999);
  EXPECT_EQ(Sent(), "");
  AdvanceAndPoll(1);
  EXPECT_EQ(Sent(), kKeepAlive);  // the next watched ping
  Serve(Pong("ping", "", "error"));  // an error answer counts
  EXPECT_EQ(Sent(), kKeepAlive);
  AdvanceAndPoll(60000);
  EXPECT_EQ(failures_, 0);
}

TEST_F(PingTasksTest, UnansweredWatchedPingFailsBetween30And35SecondsWithPollsEvery5) {
  // The send falls between two of the hub's polls.
  engine_.clock().AdvanceTimeMillis(2500);
  StartKeepAlive();
  Sent();
  // The wait is measured in whole polls of 5 seconds, so the failure may show at the sixth (30000)
  // or the seventh (35000). The limit of 60000 ends the loop if no failure ever comes.
  int64_t waited = 0;
  while (failures_ == 0 && waited < 60000) {
    AdvanceAndPoll(5000);
    waited += 5000;
  }
  EXPECT_EQ(failures_, 1);
  EXPECT_GE(waited, 30000);
  EXPECT_LE(waited, 35000);
  EXPECT_EQ(Sent(), "");  // the task has ended
  // Another minute of polling shows that the failure is signalled once and not repeated.
  AdvanceAndPoll(60000);
  EXPECT_EQ(failures_, 1);
}

TEST_F(PingTasksTest, KeepAliveTakesAnswersOnlyFromTheOwnServer) {
  struct Case {
    const char* from;
    bool taken;
  } cases[] = {
      {"", true},
      {"game.test", true},
      {"alice@game.test", true},
      {"alice@game.test/Other", false},
      {"bob@game.test", false},
      {"play.game.test", false},
      {"evil.test", false},
      // A sender that does not parse is nobody's, not the server's.
      {"a@@game.test", false},
      {"alice@/x", false},
      {"=", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // Every case gets a session of its own. Otherwise the keep-alive of the case before would
    // still be there, using the same id, and could take the answer. The writes of the new login
    // are dropped so that only pings are compared.
    pump_.reset();
    Login();
    Open();
    record_.writes.clear();
    StartKeepAlive();
    Sent();
    Serve(std::string(c.from) == "=" ? "<iq type=\"result\" id=\"ping\" from=\"\"/>"
                                     : Pong("ping", c.from));
    // Acceptance is seen indirectly: an accepted answer is followed at once by the spare ping, a
    // refused one by nothing.
    EXPECT_EQ(Sent(), c.taken ? kKeepAlive : "");
  }
}

TEST_F(PingTasksTest, LateSpareAnswerCountsForTheNextWatchedPing) {
  StartKeepAlive();
  Serve(Pong("ping"));
  Sent();
  AdvanceAndPoll(30000);
  EXPECT_EQ(Sent(), kKeepAlive);
  Serve(Pong("ping"));  // meant for the spare ping, taken all the same
  EXPECT_EQ(Sent(), kKeepAlive);
  AdvanceAndPoll(30000);
  EXPECT_EQ(failures_, 0);
}

// Repeated calls of Send are fine as long as the task has not been started; once it runs, Send
// returns XMPP_RETURN_BADSTATE.
TEST_F(PingTasksTest, SendOnlyBeforeStart) {
  PeriodicPingOutTask keep_alive(client());
  EXPECT_EQ(keep_alive.Send(), XMPP_RETURN_OK);
  EXPECT_EQ(keep_alive.Send(), XMPP_RETURN_OK);
  PingOutTask* single = StartSinglePing();
  EXPECT_EQ(single->Send(), XMPP_RETURN_BADSTATE);
}

TEST_F(PingTasksTest, SinglePingAnsweredEndsQuietly) {
  StartSinglePing();
  EXPECT_EQ(Sent(), kSinglePing);
  Serve(Pong("pingx", "game.test"));
  AdvanceAndPoll(60000);
  EXPECT_EQ(failures_, 0);
  EXPECT_EQ(Sent(), "");
}

TEST_F(PingTasksTest, SinglePingUnansweredFailsAfter15Seconds) {
  StartSinglePing();
  Serve(Pong("pingx", "bob@game.test"));  // not the server's answer
  AdvanceAndPoll(14999);
  EXPECT_EQ(failures_, 0);
  AdvanceAndPoll(1);
  EXPECT_EQ(failures_, 1);
}

TEST_F(PingTasksTest, SinglePingAnsweredLateFailsAllTheSame) {
  StartSinglePing();
  // The clock is moved without a poll, so the answer arrives 16 seconds after the send but before
  // the task has had a chance to notice the timeout. The elapsed time still decides.
  engine_.clock().AdvanceTimeMillis(16000);
  Serve(Pong("pingx"));
  pump_->PollTasks();
  Run();
  EXPECT_EQ(failures_, 1);
}

TEST_F(PingTasksTest, EachSinglePingNeedsAnAnswerOfItsOwn) {
  StartSinglePing();
  AdvanceAndPoll(5000);
  StartSinglePing();
  Serve(Pong("pingx"));  // taken by the first
  // The clock now stands at 15 seconds. The first ping has its answer, and the second, sent at 5
  // seconds, has waited only 10. It fails at 20 seconds.
  AdvanceAndPoll(10000);
  EXPECT_EQ(failures_, 0);
  AdvanceAndPoll(5000);
  EXPECT_EQ(failures_, 1);  // the second, 15 s after its send
}

}  // namespace
}  // namespace buzz
