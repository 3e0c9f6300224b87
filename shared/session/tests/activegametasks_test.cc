// The running-table check and the rejoin: their requests and their parsers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shared/session/checkactivegametask.h"
#include "shared/session/joinactivegametask.h"
#include "shared/session/tests/session_fixture.h"

namespace talk_common {
namespace {

// Reports malformed XML together with its text, but only as a non-fatal failure: the fatal ASSERT
// macros need a function that returns void. After a failed parse the empty pointer is still
// returned.
std::unique_ptr<buzz::XmlElement> Parse(const std::string& xml) {
  auto element = buzz::XmlElement::ForStr(xml);
  EXPECT_TRUE(element) << xml;
  return element;
}

// Adds nothing of its own; hub_, Run, Serve, Sent and RunMain are inherited from SessionTaskTest.
class ActiveGameTasksTest : public buzz::SessionTaskTest {};

TEST_F(ActiveGameTasksTest, CheckRequestHoldsOnlyTheEmptyQuery) {
  CheckActiveGameTask task;
  task.GetActiveTable(buzz::Jid("play.game.test"));
  // The id starts with the mangled name of the task's type: 11 characters of "talk_common", then
  // 19 of "CheckActiveGameTask". Searching with rfind from position 0 makes this a pure prefix
  // test, so whatever follows the name is free. Renaming the class or its namespace changes the id
  // and breaks this line.
  ASSERT_EQ(task.id().rfind("N11talk_common19CheckActiveGameTaskE", 0), 0u) << task.id();
  // The whole stanza is compared as text, so attribute order and quoting count too. The id is
  // spliced in from the task because only its prefix is fixed. The task is never started: the
  // request is complete once GetActiveTable returns.
  EXPECT_EQ(task.request()->Str(), "<iq type=\"get\" to=\"play.game.test\" id=\"" + task.id() +
                                       "\" xmlns=\"jabber:client\"><query "
                                       "xmlns=\"game:iq:activetable\"/></iq>");
}

TEST_F(ActiveGameTasksTest, RejoinRequestRepeatsTheNamespaceOnTheChoice) {
  JoinActiveGameTask task;
  // Unlike the check, which asks the service's domain, the rejoin is addressed to the JID of the
  // table itself.
  task.JoinActiveTable(buzz::Jid("t42@play.game.test"), "yes");
  ASSERT_EQ(task.id().rfind("N11talk_common18JoinActiveGameTaskE", 0), 0u) << task.id();
  EXPECT_EQ(task.request()->Str(),
            "<iq type=\"get\" to=\"t42@play.game.test\" id=\"" + task.id() +
                "\" xmlns=\"jabber:client\"><query xmlns=\"game:iq:joinactivetable\"><choice "
                "xmlns=\"game:iq:joinactivetable\">yes</choice><variation_set2/><variation/>"
                "<casino_enabled/></query></iq>");
}

// The table is read only from a result, and both the query and its table element must be in the
// activetable namespace. The error is read only inside the query of a failed answer: "no table" is
// found there, while the error element beside the query in the next case gives an empty text.
TEST_F(ActiveGameTasksTest, CheckAnswersAsATable) {
  CheckActiveGameTask task;
  struct Case {
    bool ok;
    const char* answer;
    const char* table;
    const char* error;
  } cases[] = {
      {true,
       "<iq xmlns='jabber:client' type='result'><query xmlns='game:iq:activetable'>"
       "<table>t42@play.game.test</table></query></iq>",
       "t42@play.game.test", ""},
      {true, "<iq xmlns='jabber:client' type='result'><query xmlns='game:iq:activetable'/></iq>",
       "", ""},
      {true, "<iq xmlns='jabber:client' type='result'/>", "", ""},
      {true,
       "<iq xmlns='jabber:client' type='result'><query xmlns='game:iq:other'>"
       "<table>t1@play.game.test</table></query></iq>",
       "", ""},
      {true,
       "<iq xmlns='jabber:client' type='result'><query xmlns='game:iq:activetable'>"
       "<table xmlns='other'>t1@play.game.test</table></query></iq>",
       "", ""},
      {false,
       "<iq xmlns='jabber:client' type='error'><query xmlns='game:iq:activetable'>"
       "<error>no table</error></query></iq>",
       "", "no table"},
      {false,
       "<iq xmlns='jabber:client' type='error'><query xmlns='game:iq:activetable'>"
       "<table>t42@play.game.test</table></query><error type='cancel'/></iq>",
       "", ""},
      {true,
       "<iq xmlns='jabber:client' type='result'><query xmlns='game:iq:activetable'>"
       "<table><b>x</b></table></query></iq>",
       "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // The parsed element is a temporary that dies at the end of this statement, so the record has
    // to hold its own copies of the texts checked below. The parser gets the outcome through the
    // flag, which each case keeps in step with the type attribute of its XML. One task parses
    // every case, so a value left over from an earlier answer would show up here.
    auto record = task.ExtractFromPacket(c.ok, Parse(c.answer).get());
    EXPECT_EQ(record->table.Str(), c.table);
    EXPECT_EQ(record->error, c.error);
  }
}

TEST_F(ActiveGameTasksTest, RejoinAnswersAsATable) {
  struct Case {
    bool ok;
    const char* answer;
    const char* from;
    const char* choice;
    const char* tableid;
    const char* error;
  } cases[] = {
      {true,
       "<iq xmlns='jabber:client' type='result' from='t42@play.game.test/seat'>"
       "<query xmlns='game:iq:joinactivetable'><tableid>42</tableid><choice>yes</choice>"
       "</query></iq>",
       "t42@play.game.test", "yes", "42", ""},
      {true, "<iq xmlns='jabber:client' type='result'/>", "", "", "", ""},
      // The error is read beside the query, not in it.
      {false,
       "<iq xmlns='jabber:client' type='error' from='t42@play.game.test'>"
       "<query xmlns='game:iq:joinactivetable'><tableid>42</tableid><choice>yes</choice>"
       "<error>inside</error></query><error xmlns='game:iq:joinactivetable'>table full</error>"
       "</iq>",
       "t42@play.game.test", "yes", "42", "table full"},
      {false,
       "<iq xmlns='jabber:client' type='error'><query xmlns='game:iq:joinactivetable'>"
       "<error>inside</error></query><error type='cancel'>xmpp</error></iq>",
       "", "", "", ""},
      // A result's error is not read.
      {true,
       "<iq xmlns='jabber:client' type='result'><error xmlns='game:iq:joinactivetable'>x"
       "</error></iq>",
       "", "", "", ""},
      {true,
       "<iq xmlns='jabber:client' type='result'><query xmlns='game:iq:joinactivetable'>"
       "<tableid> 7 </tableid><choice><x/></choice></query></iq>",
       "", "", " 7 ", ""},
  };
  JoinActiveGameTask task;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    auto record = task.ExtractFromPacket(c.ok, Parse(c.answer).get());
    EXPECT_EQ(record->from.Str(), c.from);
    EXPECT_EQ(record->choice, c.choice);
    EXPECT_EQ(record->tableid, c.tableid);
    EXPECT_EQ(record->error, c.error);
  }
}

// Runs both tasks in the order a client needs them: the table found by the check becomes the
// address of the rejoin.
TEST_F(ActiveGameTasksTest, CheckThenRejoinDeliverTheirRecordsToTheMainThread) {
  std::string table;
  auto* check = new CheckActiveGameTask();
  check->GetActiveTable(hub_.getGameServer());
  // The callback owns the record it is given and has to delete it.
  check->SetCallback([&table](bool ok, ActiveGameCheckStruct* record) {
    EXPECT_TRUE(ok);
    table = record->table.Str();
    delete record;
  });
  check->Start();
  Run();
  Serve("<iq type='result' from='play.game.test' id='" + check->id() +
        "'><query xmlns='game:iq:activetable'><table>t42@play.game.test</table></query></iq>");
  RunMain();
  // Fatal on purpose, since the second half builds its JID from this text.
  ASSERT_EQ(table, "t42@play.game.test");

  std::string error;
  auto* join = new JoinActiveGameTask();
  join->JoinActiveTable(buzz::Jid(table), "yes");
  join->SetCallback([&error](bool ok, JoinActiveGameStruct* record) {
    EXPECT_FALSE(ok);
    error = record->error;
    delete record;
  });
  join->Start();
  Run();
  Sent();
  // The service itself may not answer for the table.
  Serve("<iq type='result' from='play.game.test' id='" + join->id() + "'/>");
  // Carries the same id as the refused answer but comes from the JID the request went to. Had the
  // service's result been accepted, the callback would have seen ok as true and an empty error.
  // Reading join->id() here also relies on the task still waiting after that first answer.
  Serve("<iq type='error' from='t42@play.game.test' id='" + join->id() +
        "'><error xmlns='game:iq:joinactivetable'>gone</error></iq>");
  RunMain();
  EXPECT_EQ(error, "gone");
}

}  // namespace
}  // namespace talk_common
