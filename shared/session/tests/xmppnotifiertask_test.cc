// The request template: ids, sending, answers by sender, delivery to the main thread, the time-out.
#include "shared/session/xmppnotifiertask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/session/tests/session_fixture.h"
#include "talk/xmllite/qname.h"

namespace fenn_probe {

// Checks the request template from building the packet to handing over its answer. Ask() builds
// the request and draws an id, and the started task sends it and waits. An accepted answer is
// parsed into a record and posted to the main thread, where the callback receives it.
// StartRequest() does the first part, Serve() plays the answer, and RunMain() fills deliveries_.
// An unanswered request is instead reported to hub_ when the tasks are polled after 30 seconds.
struct Answer {
  std::string type;
  bool ok = false;
};

// Two request classes over one record type share its counter.
class ProbeRequestTask : public buzz::XmppNotifierTask<Answer> {
 public:
  using XmppNotifierTask::XmppNotifierTask;
  // MakePacket() returns the new iq, and the query is added to it as a child. Calling Ask() again
  // on the same task makes a new request with a new id.
  void Ask(const buzz::Jid& to) {
    MakePacket(buzz::STR_GET, to)
        ->AddElement(std::make_unique<buzz::XmlElement>(buzz::QName("test:probe", "query"), true));
  }

 protected:
  // ok is worked out by the template. The type is stored as it arrived, so that the tests can
  // check the two against each other.
  std::unique_ptr<Answer> ExtractFromPacket(bool ok, const buzz::XmlElement* stanza) override {
    auto answer = std::make_unique<Answer>();
    answer->ok = ok;
    answer->type = stanza->Attr(buzz::QN_TYPE);
    return answer;
  }
};

class OtherRequestTask : public ProbeRequestTask {
 public:
  using ProbeRequestTask::ProbeRequestTask;
};

}  // namespace fenn_probe

namespace buzz {
namespace {

using fenn_probe::Answer;
using fenn_probe::OtherRequestTask;
using fenn_probe::ProbeRequestTask;

// A copy of the answer's fields, as the callback deletes the Answer itself.
struct Delivery {
  bool ok;
  std::string type;
};

class XmppNotifierTaskTest : public SessionTaskTest {
 protected:
  // Starts a request to |to| whose deliveries land in deliveries_.
  ProbeRequestTask* StartRequest(const std::string& to) {
    // The request is made before Start(), because a task started without one ends without sending.
    auto* task = new ProbeRequestTask();
    task->Ask(Jid(to));
    task->SetCallback([this](bool ok, Answer* answer) {
      deliveries_.push_back({ok, answer->type});
      delete answer;
    });
    task->Start();
    Run();
    // The pointer is for reading the id while the request waits. Tests that need the id after an
    // answer copy it first.
    return task;
  }
  static std::string AnswerIq(const std::string& id, const std::string& from,
                            const std::string& type = "result") {
    std::string iq = "<iq";
    // An empty type or sender leaves its attribute out, so "" in the tables below stands for a
    // missing attribute.
    if (!type.empty()) iq += " type=\"" + type + "\"";
    if (!from.empty()) iq += " from=\"" + from + "\"";
    return iq + " id=\"" + id + "\"/>";
  }

  std::vector<Delivery> deliveries_;
};

TEST_F(XmppNotifierTaskTest, IdIsTheMangledClassNameAndACounterSharedByTheRecordType) {
  // These two are never started. They only draw ids, so they can live on the stack.
  ProbeRequestTask first;
  OtherRequestTask second;
  first.Ask(Jid("play.game.test"));
  second.Ask(Jid("play.game.test"));
  // The name has the form the Itanium C++ ABI gives a nested class: each part is preceded by its
  // length, 10 for fenn_probe and 16 for ProbeRequestTask. Renaming the class or its namespace
  // changes the ids.
  const std::string prefix = "N10fenn_probe16ProbeRequestTaskE";
  ASSERT_EQ(first.id().rfind(prefix, 0), 0u) << first.id();
  EXPECT_EQ(second.ClassName(), "N10fenn_probe16OtherRequestTaskE");
  // Other tests may have drawn numbers before, so the first is read, not assumed. If it is 7, the
  // other class gets 8 and the repeated request 9.
  const int n = std::stoi(first.id().substr(prefix.size()));
  EXPECT_EQ(second.id(), "N10fenn_probe16OtherRequestTaskE" + std::to_string(n + 1));
  // A new request from the same task draws the next number.
  first.Ask(JID_EMPTY);
  EXPECT_EQ(first.id(), prefix + std::to_string(n + 2));
}

TEST_F(XmppNotifierTaskTest, ALaterSessionContinuesTheNumbering) {
  const std::string prefix = "N10fenn_probe16ProbeRequestTaskE";
  // The id is copied here, as the task does not outlive the pump reset on the next line.
  const std::string first = StartRequest("play.game.test")->id();
  pump_.reset();  // the session ends with the request in flight
  Login();
  Open();
  // The hub still points to the client of the ended session, so it needs the new one before the
  // next request starts.
  hub_.client = client();
  const std::string next = StartRequest("play.game.test")->id();
  EXPECT_EQ(next, prefix + std::to_string(std::stoi(first.substr(prefix.size())) + 1));
  RunMain();
  EXPECT_TRUE(deliveries_.empty());
  // A request cut off by the end of its session is neither delivered nor reported as timed out.
  EXPECT_TRUE(hub_.timed_out.empty());
}

TEST_F(XmppNotifierTaskTest, SendsTheRequestAndDeliversTheAnswerOnTheMainThread) {
  ProbeRequestTask* task = StartRequest("play.game.test");
  const std::string id = task->id();
  EXPECT_EQ(Sent(), "<iq type=\"get\" to=\"play.game.test\" id=\"" + id +
                        "\"><query xmlns=\"test:probe\"/></iq>");
  Serve(AnswerIq(id, "play.game.test"));
  // Parsed on the XMPP thread, delivered only when the main thread runs.
  EXPECT_TRUE(deliveries_.empty());
  // Exactly one call is waiting in the queue, the one that hands over this answer.
  EXPECT_EQ(RunMain(), 1u);
  ASSERT_EQ(deliveries_.size(), 1u);
  EXPECT_TRUE(deliveries_[0].ok);
  EXPECT_EQ(deliveries_[0].type, "result");
  // A second answer is not taken: the task has ended.
  Serve(AnswerIq(id, "play.game.test"));
  RunMain();
  EXPECT_EQ(deliveries_.size(), 1u);
  EXPECT_TRUE(hub_.timed_out.empty());
}

TEST_F(XmppNotifierTaskTest, AnyAnswerTypeCountsAndOnlyResultIsOk) {
  // The comparison is exact: a missing type and "RESULT" in capitals are delivered like the
  // others, but with ok false.
  for (const char* type : {"result", "error", "", "set", "RESULT"}) {
    SCOPED_TRACE(type);
    deliveries_.clear();
    ProbeRequestTask* task = StartRequest("play.game.test");
    Serve(AnswerIq(task->id(), "play.game.test", type));
    RunMain();
    ASSERT_EQ(deliveries_.size(), 1u);
    EXPECT_EQ(deliveries_[0].ok, std::string(type) == "result");
    EXPECT_EQ(deliveries_[0].type, type);
  }
}

TEST_F(XmppNotifierTaskTest, TwoAnswersInOneReadDeliverOnce) {
  ProbeRequestTask* task = StartRequest("play.game.test");
  const std::string id = task->id();
  // Both answers are read before the woken task can run and end, so the task itself has to refuse
  // the second. The first one wins, which is why ok stays true.
  Serve(AnswerIq(id, "play.game.test") + AnswerIq(id, "play.game.test", "error"));
  RunMain();
  ASSERT_EQ(deliveries_.size(), 1u);
  EXPECT_TRUE(deliveries_[0].ok);
}

// Who may answer: the addressee (same bare JID, or its domain when it is a
// service JID), or the own server for a request without "to".
TEST_F(XmppNotifierTaskTest, AnswersFromAnyoneButTheAddresseeAreIgnored) {
  struct Case {
    const char* to;
    const char* from;
    bool taken;
  } cases[] = {
      {"play.game.test", "play.game.test", true},
      {"play.game.test", "t42@play.game.test/x", true},
      {"play.game.test", "", false},
      {"play.game.test", "game.test", false},
      {"play.game.test", "alice@game.test", false},
      {"play.game.test", "evil.test", false},
      {"play.game.test", "play.game.test.evil.test", false},
      {"t42@play.game.test", "t42@play.game.test", true},
      {"t42@play.game.test", "t42@play.game.test/r", true},
      {"t42@play.game.test", "t43@play.game.test", false},
      {"t42@play.game.test", "play.game.test", false},
      {"t42@play.game.test", "t42@evil.test", false},
      {"", "", true},
      {"", "game.test", true},
      {"", "alice@game.test", true},
      {"", "alice@game.test/Other", false},
      {"", "bob@game.test", false},
      {"", "play.game.test", false},
      {"", "other.test", false},
      {"", "@@", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.to) + " <- " + c.from);
    deliveries_.clear();
    ProbeRequestTask* task = StartRequest(c.to);
    const std::string id = task->id();
    Serve(AnswerIq(id, c.from));
    RunMain();
    EXPECT_EQ(deliveries_.size(), c.taken ? 1u : 0u);
    // A refused answer must not use up the request, so such a case goes on to show that it can
    // still be answered.
    if (c.taken) continue;
    // The request goes on waiting and takes the true answer.
    Serve(AnswerIq(id, *c.to ? c.to : "game.test"));
    RunMain();
    EXPECT_EQ(deliveries_.size(), 1u);
  }
  EXPECT_TRUE(hub_.timed_out.empty());
}

// Level 4: after the single-stanza and sender levels, before the catch-all level.
TEST_F(XmppNotifierTaskTest, AnswersAreOfferedAtTheTypeLevel) {
  // At the sender level the other task gets the answer first and the request sees nothing. At the
  // catch-all level the request takes it and the other task is not asked.
  for (XmppEngine::HandlerLevel level : {XmppEngine::HL_SENDER, XmppEngine::HL_ALL}) {
    SCOPED_TRACE(level);
    deliveries_.clear();
    ProbeRequestTask* task = StartRequest("play.game.test");
    auto* other = new CatchAllTask(client(), level);
    other->Start();
    Serve(AnswerIq(task->id(), "play.game.test"));
    RunMain();
    const bool request_first = level == XmppEngine::HL_ALL;
    EXPECT_EQ(deliveries_.size(), request_first ? 1u : 0u);
    EXPECT_EQ(other->taken, request_first ? 0 : 1);
    // The task stays registered after its round, so it has to decline from now on, or the
    // sender-level one would take the next round's answer as well.
    other->taking = false;
  }
}

TEST_F(XmppNotifierTaskTest, UnansweredFor30SecondsReportsToTheHubAtThePoll) {
  ProbeRequestTask* task = StartRequest("play.game.test");
  // One millisecond short of the limit the poll reports nothing. The next one reaches 30000 ms and
  // hands this very task to the hub.
  AdvanceAndPoll(29999);
  EXPECT_TRUE(hub_.timed_out.empty());
  AdvanceAndPoll(1);
  ASSERT_EQ(hub_.timed_out.size(), 1u);
  EXPECT_EQ(hub_.timed_out[0], task);
  RunMain();
  EXPECT_TRUE(deliveries_.empty());
}

TEST_F(XmppNotifierTaskTest, LateAnswerBeforeThePollIsDeliveredAndTheTimeOutStillReported) {
  ProbeRequestTask* task = StartRequest("play.game.test");
  // Only the clock moves here. AdvanceAndPoll() would poll the tasks at once and report the
  // time-out before the answer came in.
  engine_.clock().AdvanceTimeMillis(31000);
  Serve(AnswerIq(task->id(), "play.game.test"));
  RunMain();
  EXPECT_EQ(deliveries_.size(), 1u);
  // The answer does not cancel a time-out that is already due, so a hub must be ready for both
  // from one request.
  EXPECT_EQ(hub_.timed_out.size(), 1u);
}

TEST_F(XmppNotifierTaskTest, StartedWithoutARequestEndsWithoutSendCallbackOrTimeOut) {
  auto* task = new ProbeRequestTask();
  task->SetCallback([this](bool ok, Answer* answer) {
    deliveries_.push_back({ok, answer->type});
    delete answer;
  });
  task->Start();
  Run();
  EXPECT_EQ(Sent(), "");
  // Without an id nothing is an answer, not even an iq without one.
  Serve("<iq type=\"result\"/>");
  // Twice the usual limit, to show that no time-out is pending for a request that was never made.
  AdvanceAndPoll(60000);
  RunMain();
  EXPECT_TRUE(deliveries_.empty());
  EXPECT_TRUE(hub_.timed_out.empty());
}

TEST_F(XmppNotifierTaskTest, WithoutACallbackTheRecordIsFreed) {
  auto* task = new ProbeRequestTask();
  task->Ask(Jid("play.game.test"));
  task->Start();
  Run();
  // The answer is accepted as usual, but without a callback there is nobody to pass the record to,
  // so it has to be freed on the XMPP side.
  Serve(AnswerIq(task->id(), "play.game.test"));
  EXPECT_EQ(RunMain(), 0u);  // nothing posted; ASan reports a leaked record
}

}  // namespace
}  // namespace buzz
