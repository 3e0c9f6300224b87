// Roster, subscription and vCard tasks: their stanzas, answers and pushes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/session/rosterouttask.h"
#include "shared/session/subscriptionouttask.h"
#include "shared/session/subscriptionpushtask.h"
#include "shared/session/tests/session_fixture.h"
#include "shared/session/vcardtask.h"

namespace buzz {
namespace {

// Drives the roster, subscription and vCard tasks over the fixture's in-memory connection and
// checks the exact stanzas they write and the signals they raise. A test creates a task, connects
// the signals it checks, makes the request, starts the task and runs it, then compares Sent() with
// the expected bytes and plays answers back through Serve(). Each slot appends one line of text to
// reports_, so its final content shows which signals fired and in what order.
class RosterTasksTest : public SessionTaskTest {
 public:
  void OnItem(const Jid& jid, const std::string& subscription, const std::string& name,
              const std::string& group, RosterOutType type) {
    reports_.push_back(jid.Str() + "|" + subscription + "|" + name + "|" + group + "|" +
                       std::to_string(type));
  }
  void OnDone() { reports_.push_back("done"); }
  void OnSetDone(const Jid& jid, bool added, RosterOutType) {
    reports_.push_back("set " + jid.Str() + (added ? " added" : " removed"));
  }
  void OnFailed() { reports_.push_back("failed"); }
  void OnSetFailed(RosterOutType) { reports_.push_back("set failed"); }
  void OnSaved() { reports_.push_back("saved"); }
  void OnVCardFailed(const Jid&, bool set) { reports_.push_back(set ? "set timeout" : "get timeout"); }


 protected:
  // Creates the task and connects its signals, but neither sends nor starts it: the caller still
  // has to make a request and call Start().
  RosterOutTask* StartRoster() {
    auto* task = new RosterOutTask(client());
    task->SignalRosterItem.connect(this, &RosterTasksTest::OnItem);
    task->SignalRosterDone.connect(this, &RosterTasksTest::OnDone);
    task->SignalRosterSetDone.connect(this, &RosterTasksTest::OnSetDone);
    task->SignalRosterFailed.connect(this, &RosterTasksTest::OnFailed);
    task->SignalRosterSetFailed.connect(this, &RosterTasksTest::OnSetFailed);
    return task;
  }

  // Compared as a whole, so an extra or misplaced signal fails a test just as a missing one does.
  std::vector<std::string> reports_;
};

TEST_F(RosterTasksTest, FetchReportsEachItemThenDone) {
  RosterOutTask* task = StartRoster();
  ASSERT_EQ(task->Send(), XMPP_RETURN_OK);
  task->Start();
  Run();
  const std::string id = task->id();
  // rfind from position 0 can match only at the very start, so this is a prefix check. The rest of
  // the id varies and is read from the task.
  ASSERT_EQ(id.rfind("roster", 0), 0u);
  EXPECT_EQ(Sent(), "<iq type=\"get\" id=\"" + id + "\"><query xmlns=\"jabber:iq:roster\"/></iq>");
  Serve("<iq type='result' id='" + id + "' from='bob@game.test'/>");  // not the server
  // The fetch is still waiting after the foreign answer. This one names no sender and is accepted.
  Serve("<iq type='result' id='" + id +
        "'><query xmlns='jabber:iq:roster'><item jid='bob@game.test' subscription='both' "
        "name='Bob'><group>Friends</group></item><item jid='carl@game.test'/></query></iq>");
  EXPECT_EQ(reports_, (std::vector<std::string>{"bob@game.test|both|Bob|Friends|0",
                                                "carl@game.test||||0", "done"}));
}

TEST_F(RosterTasksTest, SetsAddAndRemoveAndTheirAnswers) {
  RosterOutTask* add = StartRoster();
  add->SendRequest(Jid("bob@game.test/r"), true, "Bob");
  add->Start();
  Run();
  EXPECT_EQ(Sent(), "<iq type=\"set\" id=\"" + add->id() +
                        "\"><query xmlns=\"jabber:iq:roster\"><item jid=\"bob@game.test\" "
                        "name=\"Bob\"/></query></iq>");
  // The account's own bare JID is accepted as the sender, like the answers below that name no
  // sender.
  Serve("<iq type='result' id='" + add->id() + "' from='alice@game.test'/>");

  RosterOutTask* remove = StartRoster();
  remove->SendRequest(Jid("carl@game.test"), false, "");
  remove->Start();
  Run();
  EXPECT_EQ(Sent(), "<iq type=\"set\" id=\"" + remove->id() +
                        "\"><query xmlns=\"jabber:iq:roster\"><item jid=\"carl@game.test\" "
                        "subscription=\"remove\"/></query></iq>");
  Serve("<iq type='error' id='" + remove->id() + "'/>");

  RosterOutTask* failing_add = StartRoster();
  failing_add->SendRequest(Jid("dan@game.test"), true, "");
  failing_add->Start();
  Run();
  Serve("<iq type='error' id='" + failing_add->id() + "'/>");
  // A refused removal raises the general failure signal, a refused addition the one for sets.
  EXPECT_EQ(reports_,
            (std::vector<std::string>{"set bob@game.test/r added", "failed", "set failed"}));
}

TEST_F(RosterTasksTest, UnansweredFetchFails) {
  RosterOutTask* task = StartRoster();
  task->Send();
  task->Start();
  Run();
  // With no answer, the poll at 30 seconds of virtual time ends the fetch through the general
  // failure signal.
  AdvanceAndPoll(30000);
  EXPECT_EQ(reports_, std::vector<std::string>{"failed"});
}

TEST_F(RosterTasksTest, SubscriptionOutSendsTheAddSet) {
  auto* task = new SubscriptionOutTask(client());
  // The first argument is the addressee and the second the item. The id is the fixed text "ADD",
  // not a numbered one.
  ASSERT_EQ(task->Send(Jid("game.test"), "bob@game.test"), XMPP_RETURN_OK);
  task->Start();
  Run();
  EXPECT_EQ(Sent(), "<iq type=\"set\" to=\"game.test\" id=\"ADD\"><query "
                    "xmlns=\"jabber:iq:roster\"><item jid=\"bob@game.test\"/></query></iq>");
}

TEST_F(RosterTasksTest, RosterPushIsAnsweredWithItsIdAndReported) {
  auto* task = new SubscriptionPushTask(client());
  task->SignalRosterPush.connect(this, &RosterTasksTest::OnItem);
  task->Start();
  Run();
  Serve("<iq type='set' id='push1' from='alice@game.test'><query xmlns='jabber:iq:roster'>"
        "<item jid='bob@game.test' subscription='remove' name='Bob'><group>G</group></item>"
        "<item jid='carl@game.test' subscription='to'/></query></iq>");
  // One acknowledgement covers both items. It repeats the push's id and has no "to", although the
  // push named its sender.
  EXPECT_EQ(Sent(), "<iq type=\"result\" id=\"push1\"/>");
  // From another player, and of another type: not taken.
  Serve("<iq type='set' id='push2' from='bob@game.test'><query xmlns='jabber:iq:roster'>"
        "<item jid='x@game.test'/></query></iq>");
  Serve("<iq type='get' id='push3'><query xmlns='jabber:iq:roster'/></iq>");
  // Only the absence of a result is checked, because the engine may write a reply of its own to a
  // stanza that no task takes.
  EXPECT_EQ(Sent().find("type=\"result\""), std::string::npos);
  // The group "G" is not passed on. The type differs by subscription: 3 for "remove", 0 for "to".
  EXPECT_EQ(reports_, (std::vector<std::string>{"bob@game.test|remove|Bob||3",
                                                "carl@game.test|to|||0"}));
}

TEST_F(RosterTasksTest, VCardGetAndSet) {
  auto* get = new VCardTask(client());
  get->SignalVCardFailed.connect(this, &RosterTasksTest::OnVCardFailed);
  get->SignalVCardSaved.connect(this, &RosterTasksTest::OnSaved);
  // The request goes to the bare JID, and the name given here does not appear in the stanza.
  ASSERT_EQ(get->SendGet(Jid("bob@game.test/r"), "Bob"), XMPP_RETURN_OK);
  get->Start();
  Run();
  ASSERT_EQ(get->id().rfind("vcard", 0), 0u);
  EXPECT_EQ(Sent(), "<iq type=\"get\" to=\"bob@game.test\" id=\"" + get->id() +
                        "\"><vCard xmlns=\"vcard-temp\"/></iq>");
  // The empty result ends the get without a report: both signals are connected, yet reports_ holds
  // no entry from it, not even a time-out after the 30 seconds below.
  Serve("<iq type='result' id='" + get->id() + "' from='bob@game.test'/>");

  auto* set = new VCardTask(client());
  set->SignalVCardSaved.connect(this, &RosterTasksTest::OnSaved);
  set->SignalVCardFailed.connect(this, &RosterTasksTest::OnVCardFailed);
  ASSERT_EQ(set->SendSet("Ann"), XMPP_RETURN_OK);
  set->Start();
  Run();
  EXPECT_EQ(Sent(), "<iq type=\"set\" id=\"" + set->id() +
                        "\"><vCard xmlns=\"vcard-temp\"><NICKNAME>Ann</NICKNAME></vCard></iq>");
  Serve("<iq type='result' id='" + set->id() + "' from='bob@game.test'/>");  // not the server
  Serve("<iq type='result' id='" + set->id() + "'/>");

  auto* silent = new VCardTask(client());
  silent->SignalVCardFailed.connect(this, &RosterTasksTest::OnVCardFailed);
  // An empty nickname leaves out the NICKNAME element altogether.
  silent->SendSet("");
  silent->Start();
  Run();
  EXPECT_EQ(Sent(), "<iq type=\"set\" id=\"" + silent->id() +
                        "\"><vCard xmlns=\"vcard-temp\"/></iq>");
  // Only this last set is still waiting, so the time-out is reported once, with the flag that
  // marks a set.
  AdvanceAndPoll(30000);
  EXPECT_EQ(reports_, (std::vector<std::string>{"saved", "set timeout"}));
}

}  // namespace
}  // namespace buzz
