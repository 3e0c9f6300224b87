// Session tasks end to end on loopback against the scripted game service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/director.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/session/checkactivegametask.h"
#include "shared/session/joinactivegametask.h"
#include "shared/session/periodicpingouttask.h"
#include "shared/session/setpushtokentask.h"
#include "shared/session/tests/fake_task_hub.h"
#include "shared/session/xmpplistenertask.h"
#include "xmpp/tests/servicesession.h"

namespace buzz {
namespace {

// Plays whole sessions between a client and a service that follows a scenario file: keep-alive
// pings, finding and rejoining a running table, and registering a push token while pushes arrive.
// A login has to reach the open state before hub_ is given the client, and tasks are created after
// that. Callbacks posted to the main thread run only when its queue is drained, while time-outs
// need the virtual clock to be advanced and the tasks polled. What the client wrote is also
// compared with the events the service recorded.
struct Push {
  std::string id;
};

class TestPushListener : public XmppListenerTask<Push> {
 public:
  TestPushListener() : XmppListenerTask(QName("test:push", "query")) {}

 protected:
  // Keeps the id alone, which is enough to tell pushes apart. The record reaches the callback as a
  // raw pointer, and the callback has to delete it.
  std::unique_ptr<Push> ExtractFromPacket(const XmlElement* stanza) override {
    return std::make_unique<Push>(Push{stanza->Attr(QN_ID)});
  }
};

class SessionServiceTest : public ServiceSessionTest {
 public:
  void OnPingFailed() { ++ping_failures_; }

 protected:
  // Starts the service on a scenario of the tree and logs in.
  void Open(const std::string& scenario) {
    // The service must be listening before the client logs in, so the order of these two calls
    // matters.
    StartService(fake_service::ScenarioPath(scenario));
    LogInAgain();
  }
  void LogInAgain() {
    Login();
    // The wait also ends at state 4, so a login that gets there fails at the next check instead of
    // using up the whole wait.
    ASSERT_TRUE(RunUntil([&] { return Reached(XmppEngine::STATE_OPEN) || Reached(4); }));
    ASSERT_TRUE(Reached(XmppEngine::STATE_OPEN));
    // Each login brings a new client, so the hub has to be given it again before further tasks are
    // created.
    hub_.client = client();
  }
  // Runs the main thread's queue until |done| holds.
  bool RunMainUntil(const std::function<bool()>& done) {
    // The queue is drained before the condition is tested, so what a posted callback sets is seen
    // in the same pass.
    return RunUntil([&] {
      vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
      return done();
    });
  }
  // Advances the virtual clock and polls the tasks, as the hub does.
  void AdvanceAndPoll(int64_t millis) {
    // Unlike the in-memory fixture's helper of this name, this one does not run the tasks
    // afterwards. The tests follow it with RunUntil() or RunFor() to see what the poll caused.
    engine_.clock().AdvanceTimeMillis(millis);
    pump_->PollTasks();
  }
  // Starts the keep-alive and counts the pings it writes.
  void StartKeepAlive() {
    // Connected before the keep-alive sends, so that its first ping is counted too.
    client()->SignalRawOutput.connect(this, &SessionServiceTest::OnWrite);
    auto* keep_alive = new PeriodicPingOutTask(client());
    keep_alive->SignalPingFailed.connect(this, &SessionServiceTest::OnPingFailed);
    keep_alive->Send();
    keep_alive->Start();
  }
  // One write may hold several stanzas, so each occurrence of the ping id is counted, not each
  // write.
  void OnWrite(const char* bytes, int length) {
    const std::string text(bytes, length);
    for (size_t at = text.find("id=\"ping\""); at != std::string::npos;
         at = text.find("id=\"ping\"", at + 1)) {
      ++pings_written_;
    }
  }
  // Counts pings as the service recorded them, independently of pings_written_. The tests call it
  // after Stop(), when no more events can be added.
  int PingsSent() {
    int pings = 0;
    for (const std::string& event : service_.Events("stanza")) {
      if (fake_service::StringField(event, "kind") == "ping") ++pings;
    }
    return pings;
  }

  // On a failure, what the service saw and did (without the raw reads).
  void TearDown() override {
    if (!HasFailure()) return;
    for (const std::string& line : service_.TranscriptLines()) {
      if (line.find("\"ev\": \"recv\"") == std::string::npos) {
        printf("%s\n", line.substr(0, 300).c_str());
      }
    }
  }

  vistrel::testing::ScopedEngine engine_;
  FakeTaskHub hub_{"play.game.test"};
  int ping_failures_ = 0;
  int pings_written_ = 0;
};

TEST_F(SessionServiceTest, KeepAliveKeptWhileTheServiceAnswers) {
  Open("keepalive_kept.json");
  StartKeepAlive();
  // Each cycle writes a watched ping and a spare one, so the totals are 2, 4, 6 and 8. The advance
  // that ends the fourth cycle starts a fifth, which brings the 10 expected below.
  for (int cycle = 1; cycle <= 4; ++cycle) {
    SCOPED_TRACE(cycle);
    // The watched ping's answer sends the spare ping at once.
    ASSERT_TRUE(RunUntil([&] { return pings_written_ == 2 * cycle; }));
    RunFor(100);  // the spare ping's answer, which the keep-alive ignores
    EXPECT_EQ(pings_written_, 2 * cycle);
    AdvanceAndPoll(30000);
  }
  ASSERT_TRUE(RunUntil([&] { return pings_written_ == 10; }));
  EXPECT_EQ(ping_failures_, 0);
  client()->Disconnect();
  EXPECT_EQ(service_.Stop(), 0);
  EXPECT_EQ(PingsSent(), 10);  // five watched, five spare
}

TEST_F(SessionServiceTest, KeepAliveLostWhenTheServiceStopsAnswering) {
  Open("keepalive_lost.json");  // answers two pings only
  StartKeepAlive();
  // The two answers the scenario allows are used up here, one by the watched ping and one by the
  // spare.
  ASSERT_TRUE(RunUntil([&] { return pings_written_ == 2; }));
  RunFor(100);
  AdvanceAndPoll(30000);
  // The count stops at 3 because the spare ping is sent only once the watched one has been
  // answered.
  ASSERT_TRUE(RunUntil([&] { return pings_written_ == 3; }));
  RunFor(200);  // the service does not answer
  // The limit is exact: at 29999 ms the ping still counts as pending, and one more millisecond
  // makes it fail. The RunFor() waits do not count towards it, as they leave the virtual clock
  // alone.
  AdvanceAndPoll(29999);
  RunFor(50);
  EXPECT_EQ(ping_failures_, 0);
  AdvanceAndPoll(1);
  ASSERT_TRUE(RunUntil([&] { return ping_failures_ == 1; }));
  EXPECT_EQ(pings_written_, 3);
  client()->Disconnect();
  service_.Stop();
  EXPECT_EQ(PingsSent(), 3);
}

TEST_F(SessionServiceTest, RunningTableFoundThenRejoinAcceptedAndRefused) {
  StartService(fake_service::ScenarioPath("active_table.json"));
  struct Outcome {
    bool ok;
    std::string tableid, choice, error, from;
  };
  // One entry for each login, in the order the scenario plays them: the first rejoin is accepted,
  // the second refused.
  const Outcome expected[] = {
      {true, "42", "yes", "", "t42@play.game.test"},
      {false, "42", "yes", "table closed", "t42@play.game.test"},
  };
  for (const Outcome& want : expected) {
    SCOPED_TRACE(want.ok ? "accepted" : "refused");
    LogInAgain();
    std::string table;
    auto* check = new talk_common::CheckActiveGameTask();
    check->GetActiveTable(hub_.getGameServer());
    // The callback owns the record and copies out what it needs before deleting it.
    check->SetCallback([&table](bool ok, talk_common::ActiveGameCheckStruct* record) {
      EXPECT_TRUE(ok);
      table = record->table.Str();
      delete record;
    });
    check->Start();
    ASSERT_TRUE(RunMainUntil([&] { return !table.empty(); }));
    EXPECT_EQ(table, "t42@play.game.test");

    // Stays null until the callback runs, which is what the wait below tests. A refusal fills it
    // as well, with ok false and the error text set.
    std::unique_ptr<Outcome> got;
    auto* join = new talk_common::JoinActiveGameTask();
    join->JoinActiveTable(Jid(table), "yes");
    join->SetCallback([&got](bool ok, talk_common::JoinActiveGameStruct* record) {
      got.reset(new Outcome{ok, record->tableid, record->choice, record->error,
                            record->from.Str()});
      delete record;
    });
    join->Start();
    ASSERT_TRUE(RunMainUntil([&] { return got != nullptr; }));
    EXPECT_EQ(got->ok, want.ok);
    EXPECT_EQ(got->tableid, want.tableid);
    EXPECT_EQ(got->choice, want.choice);
    EXPECT_EQ(got->error, want.error);
    EXPECT_EQ(got->from, want.from);
    client()->Disconnect();
    // The callbacks hold references to locals of this pass, and the next pass logs in anew, so
    // every task of this session has to be finished first.
    ASSERT_TRUE(RunUntil([&] { return pump_->AllChildrenDone(); }));
  }
  EXPECT_EQ(service_.Stop(), 0);
  EXPECT_TRUE(hub_.timed_out.empty());
}

TEST_F(SessionServiceTest, PushTokenAcceptedAndOnlyTheServicesPushAcknowledged) {
  Open("session_pushes.json");
  std::vector<std::string> pushes;
  auto* listener = new TestPushListener();
  listener->SetCallback([&pushes](Push* push) {
    pushes.push_back(push->id);
    delete push;
  });
  // The listener starts before the token is sent, so it is in place when the service begins to
  // push.
  listener->Start();
  int set = 0;
  struct Counter : public sigslot::has_slots<> {
    int* count;
    void On() { ++*count; }
  } counter;
  counter.count = &set;
  auto* token = new SetPushTokenTask(client());
  token->SignalPushTokenSet.connect(&counter, &Counter::On);
  token->SendSetPushToken("fcm-token", "android-id-1");
  token->Start();
  // The token's answer comes as a signal but the push through the main thread's queue, so the wait
  // has to serve both.
  ASSERT_TRUE(RunMainUntil([&] { return set == 1 && !pushes.empty(); }));
  // The stranger's push is answered with an error by the engine, never taken.
  ASSERT_TRUE(RunUntil([&] { return service_.Events("ack").size() == 2; }));
  // Drains the queue once more after both acknowledgements, so that a stranger's push, had it been
  // posted, would show in the comparison below.
  vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
  EXPECT_EQ(pushes, std::vector<std::string>{"from-service"});
  client()->Disconnect();
  EXPECT_EQ(service_.Stop(), 0);
}

}  // namespace
}  // namespace buzz
