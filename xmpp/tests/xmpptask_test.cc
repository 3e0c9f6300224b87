// The task base: IQ building, the answer matchers as a table, stanza queueing, IqTask.
#include "xmpp/xmpptask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "talk/base/timeutils.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/tests/memoryclient.h"

namespace buzz {
namespace {

// A task that only waits; the test calls its building blocks.
class ProbeTask : public XmppTask {
 public:
  // The using lines below make these functions public here, so that a test body can call them
  // directly.
  explicit ProbeTask(talk_base::TaskParent* parent, XmppEngine::HandlerLevel level = XmppEngine::HL_NONE)
      : XmppTask(parent, level) {}
  using XmppTask::NextStanza;
  using XmppTask::QueueStanza;
  using XmppTask::SendStanza;
  // Blocked at once, so a started probe would do no work of its own.
  int ProcessStart() override { return STATE_BLOCKED; }
};

// Takes IQs with a "query" child in "test:push", answers them and records their ids.
class PushTask : public XmppTask {
 public:
  explicit PushTask(talk_base::TaskParent* parent) : XmppTask(parent, XmppEngine::HL_TYPE) {}
  // Runs while the engine is handing out the stanza, so it just queues it and leaves the answer to
  // ProcessStart. Returning true claims the stanza; false leaves it to others.
  bool HandleStanza(const XmlElement* stanza) override {
    if (!MatchRequestIq(stanza, STR_SET, QName("test:push", "query"))) return false;
    QueueStanza(stanza);
    return true;
  }
  int ProcessStart() override {
    // Handles one stanza per call. With p1 and p2 queued, the first call answers p1 and returns
    // STATE_START because ids holds one entry; the second answers p2 and returns STATE_DONE. An
    // empty queue blocks the task until more arrives.
    const XmlElement* stanza = NextStanza();
    if (stanza == nullptr) return STATE_BLOCKED;
    ids.push_back(stanza->Attr(QN_ID));
    SendStanza(MakeIqResult(stanza).get());
    return ids.size() == 2 ? STATE_DONE : STATE_START;
  }
  std::vector<std::string> ids;
};

// What a ResultTask saw; outlives the task, which its runner deletes.
struct Outcome {
  std::string result;
  int errors = 0;
  std::string error_text;
};

// Sends a get request with an empty query child and writes what comes back into the caller's
// Outcome. It keeps a bare pointer, so the Outcome must live at least as long as the task.
class ResultTask : public IqTask {
 public:
  ResultTask(talk_base::TaskParent* parent, const Jid& to, Outcome* outcome)
      : IqTask(parent, STR_GET, to, std::make_unique<XmlElement>(QName("test:q", "query"), true)),
        outcome_(outcome) {
    // Connected in the constructor, before Start can run, so no error can be signalled without a
    // listener.
    SignalError.connect(this, &ResultTask::OnError);
  }
  void HandleResult(const XmlElement* stanza) override { outcome_->result = stanza->Str(); }
  // The pointer is null when no answer came at all. That is recorded as "none", which tells
  // silence apart from an error stanza.
  void OnError(const XmlElement* error) {
    outcome_->errors++;
    outcome_->error_text = error ? error->Str() : "none";
  }

 private:
  Outcome* const outcome_;
};

// A null from leaves the attribute out, which is different from an empty one. The type is fixed to
// "result"; a test that needs another overwrites it.
std::unique_ptr<XmlElement> Iq(const char* from, const char* id, const char* name = "iq") {
  auto iq = std::make_unique<XmlElement>(QName("jabber:client", name));
  iq->AddAttr(QN_TYPE, "result");
  if (from) iq->AddAttr(QN_FROM, from);
  iq->AddAttr(QN_ID, id);
  return iq;
}

// An empty type, JID or id leaves its attribute out altogether. MakeIqResult turns the request
// around: its sender becomes the addressee and the id is copied, so a request without a sender
// gets an answer without "to".
TEST(XmppTaskIqTest, MakeIqWritesOnlyGivenAttributesInOrder) {
  EXPECT_EQ(XmppTask::MakeIq("", JID_EMPTY, "")->Str(), "<iq xmlns=\"jabber:client\"/>");
  EXPECT_EQ(XmppTask::MakeIq("get", Jid("tarsu.game.test"), "7")->Str(),
            "<iq type=\"get\" to=\"tarsu.game.test\" id=\"7\" xmlns=\"jabber:client\"/>");

  XmlElement request(QN_IQ);
  request.AddAttr(QN_TYPE, "set");
  request.AddAttr(QN_ID, "push-1");
  EXPECT_EQ(XmppTask::MakeIqResult(&request)->Str(),
            "<iq type=\"result\" id=\"push-1\" xmlns=\"jabber:client\"/>");
  request.AddAttr(QN_FROM, "table-1@tables.game.test");
  EXPECT_EQ(XmppTask::MakeIqResult(&request)->Str(),
            "<iq type=\"result\" to=\"table-1@tables.game.test\" id=\"push-1\" "
            "xmlns=\"jabber:client\"/>");
}

using XmppTaskTest = MemoryClientTest;

TEST_F(XmppTaskTest, AnswerMatchersCheckTheSender) {
  Login();
  // The session's own JID matters to the rows without an addressee: MatchResponseIq accepts no
  // sender, the own domain or the own bare JID there, but not the full JID.
  Open("alice@game.test/Tarsu");
  ProbeTask task(client());

  struct Case {
    const char* from;  // nullptr: no "from"
    const char* to;    // "": the request had no addressee
    bool response;     // MatchResponseIq
    bool arbitrary;    // MatchResponseIqFromArbitrary
    bool addressee;    // MatchResponseIqFromAddressee
  };
  const Case cases[] = {
      {nullptr, "", true, true, true},
      {"game.test", "", true, true, true},
      {"alice@game.test", "", true, true, true},
      {"alice@game.test/Tarsu", "", false, true, false},
      {"mallory@evil.test", "", false, true, false},
      {"tables.game.test", "", false, true, false},
      {"@@", "", true, true, false},
      {"tarsu.game.test", "tarsu.game.test", true, true, true},
      {"table-1@tarsu.game.test", "tarsu.game.test", false, false, true},
      {"tarsu.game.test/node-2", "tarsu.game.test", false, false, true},
      {"evil.test", "tarsu.game.test", false, false, false},
      {nullptr, "tarsu.game.test", false, false, false},
      {"bob@game.test", "bob@game.test", true, true, true},
      {"bob@game.test/phone", "bob@game.test", false, false, true},
      {"carol@game.test", "bob@game.test", false, false, false},
      {"game.test", "bob@game.test", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from ? c.from : "(none)") + " -> " + c.to);
    // An empty string in the table stands for a request sent without an addressee, so it is mapped
    // to JID_EMPTY.
    Jid to = *c.to ? Jid(c.to) : JID_EMPTY;
    auto answer = Iq(c.from, "r1");
    EXPECT_EQ(task.MatchResponseIq(answer.get(), to, "r1"), c.response);
    EXPECT_EQ(XmppTask::MatchResponseIqFromArbitrary(answer.get(), to, "r1"), c.arbitrary);
    EXPECT_EQ(task.MatchResponseIqFromAddressee(answer.get(), to, "r1"), c.addressee);
    // Another id, or a message with the same id, never matches.
    auto other = Iq(c.from, "r2");
    EXPECT_FALSE(task.MatchResponseIqFromAddressee(other.get(), to, "r1"));
    EXPECT_FALSE(XmppTask::MatchResponseIqFromArbitrary(other.get(), to, "r1"));
    auto message = Iq(c.from, "r1", "message");
    EXPECT_FALSE(task.MatchResponseIqFromAddressee(message.get(), to, "r1"));
    EXPECT_FALSE(XmppTask::MatchResponseIqFromArbitrary(message.get(), to, "r1"));
  }
  // The type is not looked at: an error answers too.
  auto error = Iq(nullptr, "r1");
  error->SetAttr(QN_TYPE, "error");
  EXPECT_TRUE(task.MatchResponseIqFromAddressee(error.get(), JID_EMPTY, "r1"));
}

TEST_F(XmppTaskTest, TasksTakeIdsFromTheClientAndQueueCopies) {
  Login();
  Open();
  ProbeTask first(client());
  ProbeTask second(client());
  EXPECT_EQ(first.GetClient(), client());
  // Two tasks made one after the other get consecutive numbers, so their requests cannot share an
  // id.
  EXPECT_EQ(std::stoi(second.task_id()), std::stoi(first.task_id()) + 1);

  auto stanza = Iq(nullptr, "a");
  first.QueueStanza(stanza.get());
  // The queue must hold copies: this temporary is gone at the end of the statement, and the other
  // stanza is destroyed before anything is taken out.
  first.QueueStanza(Iq(nullptr, "b").get());
  stanza.reset();
  // This call already takes "a" off the queue, which is why the next one yields "b" and the third
  // finds nothing.
  ASSERT_NE(first.NextStanza(), nullptr);
  EXPECT_EQ(first.NextStanza()->Attr(QN_ID), "b");
  EXPECT_EQ(first.NextStanza(), nullptr);
}

TEST_F(XmppTaskTest, ARegisteredTaskTakesItsStanzasUntilItEnds) {
  Login();
  Open();
  // Made with new because the runner deletes a task once it is done. The pointer must not be used
  // after the Run in which both pushes are answered.
  auto* task = new PushTask(client());
  task->Start();
  Run();
  const std::string push = "<iq type=\"set\" from=\"tarsu.game.test\" id=\"p1\">"
                           "<query xmlns=\"test:push\"/></iq>";
  socket_->Feed(push);
  // Both pushes arrive before the task gets a turn, so this also covers two stanzas waiting in its
  // queue.
  socket_->Feed("<iq type=\"set\" from=\"tarsu.game.test\" id=\"p2\"><query xmlns=\"test:push\"/></iq>");
  Run();
  // The second to last write belongs to p1 and the last to p2: answers leave in the order of
  // arrival.
  EXPECT_EQ(record_.writes[record_.writes.size() - 2],
            "<iq type=\"result\" to=\"tarsu.game.test\" id=\"p1\"/>");
  EXPECT_EQ(record_.writes.back(), "<iq type=\"result\" to=\"tarsu.game.test\" id=\"p2\"/>");
  // The task is done and gone: the engine answers the next push itself.
  socket_->Feed(push);
  Run();
  EXPECT_NE(record_.writes.back().find("feature-not-implemented"), std::string::npos);
}

TEST_F(XmppTaskTest, DeletingThePumpOfAnOpenSessionTakesItsTasksDown) {
  Login();
  Open();
  (new PushTask(client()))->Start();
  Outcome outcome;
  (new ResultTask(client(), JID_EMPTY, &outcome))->Start();
  Run();
  // outcome lives on the stack and can still be read after the tasks are gone. Being deleted is
  // not an error, so the waiting request must not report one.
  pump_.reset();  // as the session's teardown does; ASan reports what is left behind
  EXPECT_TRUE(record_.deleted);
  EXPECT_EQ(outcome.errors, 0);
}

TEST_F(XmppTaskTest, IqTaskHandsOverTheResultOrTheError) {
  Login();
  Open();
  Outcome ok, failing;
  auto* ok_task = new ResultTask(client(), JID_EMPTY, &ok);
  auto* failing_task = new ResultTask(client(), Jid("tarsu.game.test"), &failing);
  // The ids are read before Start, while both tasks are sure to exist; a finished task is deleted.
  std::string ok_id = ok_task->task_id();
  std::string failing_id = failing_task->task_id();
  ok_task->Start();
  failing_task->Start();
  Run();
  // The failing task was started second, so its request is the last write.
  EXPECT_EQ(record_.writes.back(), "<iq type=\"get\" to=\"tarsu.game.test\" id=\"" + failing_id +
                                       "\"><query xmlns=\"test:q\"/></iq>");
  // A wrong sender is ignored; the addressee's error ends the task.
  socket_->Feed("<iq type=\"error\" from=\"evil.test\" id=\"" + failing_id + "\"/>");
  Run();
  EXPECT_EQ(failing.errors, 0);
  socket_->Feed("<iq type=\"error\" from=\"tarsu.game.test\" id=\"" + failing_id +
                "\"><error code=\"404\"/></iq>");
  Run();
  EXPECT_EQ(failing.errors, 1);
  EXPECT_EQ(failing.error_text, "<error code=\"404\" xmlns=\"jabber:client\"/>");
  // This answer has no "from". For a request without an addressee that is accepted, as in the
  // first row of the matcher table.
  socket_->Feed("<iq type=\"result\" id=\"" + ok_id + "\"><done/></iq>");
  Run();
  EXPECT_EQ(ok.errors, 0);
  EXPECT_EQ(ok.result, "<iq type=\"result\" id=\"" + ok_id + "\" xmlns=\"jabber:client\"><done/></iq>");
}

TEST_F(XmppTaskTest, IqTaskReportsSilenceAfter15Seconds) {
  // Also when the 32-bit millisecond clock wraps while the request waits.
  for (int64_t start : {int64_t{1000}, (int64_t{1} << 32) - 5000}) {
    SCOPED_TRACE(start);
    // Set up before Login, so the session and the request run on the fake time from the start.
    talk_base::ScopedFakeClock clock;
    clock.AdvanceTimeMillis(start);
    Login();
    Open();
    Outcome silent;
    (new ResultTask(client(), JID_EMPTY, &silent))->Start();
    Run();
    // One millisecond short of the limit nothing may be reported; the single millisecond added
    // below completes the 15,000.
    clock.AdvanceTimeMillis(14999);
    // Moving the fake clock does not run anything by itself: PollTasks looks for expired tasks and
    // Run lets them act.
    pump_->PollTasks();
    Run();
    EXPECT_EQ(silent.errors, 0);
    clock.AdvanceTimeMillis(1);
    pump_->PollTasks();
    Run();
    EXPECT_EQ(silent.errors, 1);
    EXPECT_EQ(silent.error_text, "none");
    // Ends this round's session while its fake clock still exists, before the next round logs in
    // again.
    pump_.reset();
  }
}

}  // namespace
}  // namespace buzz
