// The table requests and the leaderboard request: their queries byte for byte
// and their answer parsers as tables.
#include <gtest/gtest.h>

#include "Classes/GetLeaderBoardTask.h"
#include "Classes/JoinPrivateTableTask.h"
#include "Classes/JoinPublicTableTask.h"
#include "Classes/JoinTrumpVariationTableTask.h"
#include "Classes/LeaveTableTask.h"
#include "Classes/SendBetValueTask.h"
#include "Classes/SendIAmBackTask.h"
#include "Classes/ThrowCardTask.h"
#include "Classes/TrumpSelectionTask.h"
#include "Classes/tests/protocol_test_support.h"
#include "talk/xmllite/xmlnsstack.h"
#include "talk/xmllite/xmlprinter.h"

namespace {

using namespace Tarsu_Jabber;
using namespace protocol_test;

// As the stream prints a stanza: inside the stream header's declarations.
std::string OnTheWire(const buzz::XmlElement* element) {
  // The two declarations stand in for those the stream header has already made, so the printer
  // does not write them again. Without the seeding, the bytes would be those of a free-standing
  // document, not of a stanza inside a stream.
  buzz::XmlnsStack context;
  context.AddXmlns("stream", "http://etherx.jabber.org/streams");
  context.AddXmlns("", "jabber:client");
  std::string out;
  buzz::XmlPrinter::PrintXml(&out, element, &context);
  return out;
}

// Text is compared rather than parsed elements, so child order and repeated declarations count.
// The public join puts bet_value before message, the private join message before bet_value.
// bet_value repeats the query's xmlns while trump and card inherit it; an XML reader resolves both
// forms alike, but these strings tell them apart.
TEST(TableRequest, QueriesByteForByte) {
  // A plain array builds each pair in place. A vector filled from a braced list would have to copy
  // the pairs, which the unique_ptr in them forbids.
  const std::pair<std::unique_ptr<buzz::XmlElement>, const char*> cases[] = {
      {JoinPublicTableTask::Query("500"),
       "<query xmlns=\"tarsu:iq:jointable\"><bet_value xmlns=\"tarsu:iq:jointable\">500"
       "</bet_value><message xmlns=\"tarsu:iq:jointable\"/></query>"},
      {JoinTrumpVariationTableTask::Query("false"),
       "<query xmlns=\"tarsu:iq:jointrumpvariation\"><bet_value "
       "xmlns=\"tarsu:iq:jointrumpvariation\">false</bet_value><message "
       "xmlns=\"tarsu:iq:jointrumpvariation\"/></query>"},
      {JoinPrivateTableTask::Query("1000", "3"),
       "<query xmlns=\"tarsu:iq:joinprivatetable\"><message "
       "xmlns=\"tarsu:iq:joinprivatetable\"/><bet_value xmlns=\"tarsu:iq:joinprivatetable\">1000"
       "</bet_value><round xmlns=\"tarsu:iq:joinprivatetable\">3</round></query>"},
      {SendBetValueTask::Query("4"),
       "<query xmlns=\"tarsu:iq:bidvalue\"><value xmlns=\"tarsu:iq:bidvalue\">4</value></query>"},
      {TrumpSelectionTask::Query("2"),
       "<query xmlns=\"tarsu:iq:selecttrump\"><trump>2</trump></query>"},
      {ThrowCardTask::Query("27"),
       "<query xmlns=\"tarsu:iq:throwcard\"><card>27</card></query>"},
      {SendIAmBackTask::Query(), "<query xmlns=\"tarsu:iq:iamback\"/>"},
      {LeaveTableTask::Query(), "<query xmlns=\"tarsu:iq:leavetable\"/>"},
      {GetLeaderBoardTask::Query(), "<query xmlns=\"tarsu:iq:fbleaderboard\"/>"},
      // Texts are not checked, only escaped.
      {ThrowCardTask::Query("<&>"),
       "<query xmlns=\"tarsu:iq:throwcard\"><card>&lt;&amp;&gt;</card></query>"},
  };
  for (const auto& [query, wire] : cases) {
    EXPECT_EQ(OnTheWire(query.get()), wire);
  }
  // Ties the constant to the namespace that the bid query above is expected to print.
  EXPECT_EQ(NS_RAVLEN_BET_VALUE, "tarsu:iq:bidvalue");
}

// An answer of |type| from a table, with |inside| right inside the iq.
std::unique_ptr<buzz::XmlElement> Answer(const std::string& type, const std::string& inside) {
  // The inside text is spliced in unescaped, so it must be well-formed markup. Its elements
  // without an xmlns of their own fall into jabber:client. The sender carries the resource
  // "/table", which gives the parsers that report a bare address something to strip.
  return Xml("<iq xmlns='jabber:client' type='" + type +
             "' from='table-1@game.test/table' id='a1'>" + inside + "</iq>");
}

// The flag picks which part of the answer is read. On success it is the message inside the query,
// and an error beside it is ignored. On failure it is an error directly under the iq and in the
// join's namespace; one nested in the query does not count, nor does the query's message.
TEST(TableRequest, JoinAnswers) {
  struct Case {
    const char* type;
    std::string inside;
    const char* message;
    const char* error;
  };
  const std::string ns = "tarsu:iq:jointable";
  const Case cases[] = {
      {"result", "<query xmlns='" + ns + "'><message>Welcome</message></query>", "Welcome", ""},
      {"result", "", "", ""},
      {"result", "<query xmlns='" + ns + "'/><error xmlns='" + ns + "'>ignored</error>", "", ""},
      {"error", "<error xmlns='" + ns + "'>No chips</error>", "", "No chips"},
      {"error", "<query xmlns='" + ns + "'><error>inside</error><message>m</message></query>",
       "", ""},
      {"error", "<error type='cancel'><not-allowed/></error>", "", ""},  // another namespace
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inside);
    auto answer = Answer(c.type, c.inside);
    // Parse is told the outcome by its caller, so the flag is derived here to agree with the iq's
    // type.
    const bool ok = std::string(c.type) == "result";
    std::unique_ptr<JoinPublicTableStruct> r(JoinPublicTableTask::Parse(ok, answer.get()));
    // Even an iq with no children must yield a record, with both texts empty. The tests of other
    // requests below expect null in some such cases.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->message, c.message);
    EXPECT_EQ(r->error, c.error);
  }
  // The other joins read their own namespace only.
  auto trump = Answer("error", "<error xmlns='tarsu:iq:jointrumpvariation'>full</error>");
  std::unique_ptr<JoinPublicTableStruct> t(JoinTrumpVariationTableTask::Parse(false, trump.get()));
  EXPECT_EQ(t->error, "full");
  // The same answer that gave "full" above gives an empty error here, since its error element is
  // in the trump variation's namespace. A record still comes back.
  std::unique_ptr<JoinPublicTableStruct> p(JoinPrivateTableTask::Parse(false, trump.get()));
  EXPECT_EQ(p->error, "");
  auto priv = Answer("result",
                     "<query xmlns='tarsu:iq:joinprivatetable'><message>ok</message></query>");
  std::unique_ptr<JoinPublicTableStruct> p2(JoinPrivateTableTask::Parse(true, priv.get()));
  EXPECT_EQ(p2->message, "ok");
}

// The parsers differ in what makes them return null, so a caller cannot carry one rule over to the
// next.
TEST(TableRequest, InTableAnswers) {
  // Each answer parser over each kind of answer: whether it yields a record.
  auto bid_echo = Answer("error", "<query xmlns='tarsu:iq:bidvalue'><value>5</value></query>");
  // A failed answer still yields the bid when its query holds one, while a successful answer
  // without a query yields null.
  std::unique_ptr<BetValueStruct> bid(SendBetValueTask::Parse(false, bid_echo.get()));
  ASSERT_NE(bid, nullptr);
  EXPECT_EQ(bid->value, "5");
  EXPECT_EQ(bid->from, "table-1@game.test");
  EXPECT_TRUE(bid->seats.empty());
  EXPECT_EQ(SendBetValueTask::Parse(true, Answer("result", "").get()), nullptr);

  auto card = Answer("result", "<query xmlns='tarsu:iq:throwcard'><card>27</card></query>");
  std::unique_ptr<TableCardReceivedStruct> thrown(ThrowCardTask::Parse(true, card.get()));
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(thrown->from, "table-1@game.test");  // without the resource
  EXPECT_EQ(thrown->card, "27");
  // An empty query is enough for a record with no card, even on failure; with the query gone as
  // well, the result is null.
  std::unique_ptr<TableCardReceivedStruct> refused(ThrowCardTask::Parse(
      false, Answer("error", "<query xmlns='tarsu:iq:throwcard'/><error>no</error>").get()));
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->card, "");
  EXPECT_EQ(ThrowCardTask::Parse(false, Answer("error", "").get()), nullptr);

  // Here the flag decides: success gives a record even without a query, and failure gives null
  // even when a trump is named.
  std::unique_ptr<TrumpCardInfoStruct> trump(TrumpSelectionTask::Parse(
      true, Answer("result", "<query xmlns='tarsu:iq:selecttrump'/>").get()));
  ASSERT_NE(trump, nullptr);
  EXPECT_EQ(trump->trump_card, "");
  std::unique_ptr<TrumpCardInfoStruct> trump2(TrumpSelectionTask::Parse(
      true, Answer("result", "<query xmlns='tarsu:iq:selecttrump'><trump>3</trump></query>")
                .get()));
  EXPECT_EQ(trump2->trump_card, "3");
  std::unique_ptr<TrumpCardInfoStruct> trump3(
      TrumpSelectionTask::Parse(true, Answer("result", "").get()));
  EXPECT_EQ(trump3->trump_card, "");
  EXPECT_EQ(TrumpSelectionTask::Parse(
                false, Answer("error", "<query xmlns='tarsu:iq:selecttrump'><trump>3</trump></query>")
                           .get()),
            nullptr);

  // The answer is a temporary freed at the end of this statement, so the sender checked below must
  // be the record's own copy.
  std::unique_ptr<BackOnTableStruct> back(SendIAmBackTask::Parse(true, Answer("result", "").get()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->from, "table-1@game.test");
  EXPECT_EQ(SendIAmBackTask::Parse(false, Answer("error", "").get()), nullptr);

  // Leaving turns the pattern round: success gives null, whatever the answer contains, and only
  // failure has something to report.
  EXPECT_EQ(LeaveTableTask::Parse(
                true, Answer("result", "<tableid>table-1</tableid>").get()),
            nullptr);
  std::unique_ptr<StandUpTableStruct> leave(LeaveTableTask::Parse(
      false, Answer("error", "<error xmlns='tarsu:iq:leavetable'>Not now</error>").get()));
  ASSERT_NE(leave, nullptr);
  EXPECT_EQ(leave->error, "Not now");
  EXPECT_EQ(leave->stand_up, "");
  // An error in jabber:client has no text to offer, yet the record is still made, so the failure
  // itself is not lost.
  std::unique_ptr<StandUpTableStruct> bare_leave(
      LeaveTableTask::Parse(false, Answer("error", "<error><x/></error>").get()));
  ASSERT_NE(bare_leave, nullptr);
  EXPECT_EQ(bare_leave->error, "");
}

TEST(TableRequest, LeaderboardAnswers) {
  const std::string ns = "tarsu:iq:fbleaderboard";
  auto answer = Answer(
      "result",
      "<query xmlns='" + ns + "'>"
      "<leader rank='3'><user>u3</user><name>Cee</name><name>second</name><gender>f</gender>"
      "<money>300</money><url>c.png</url><level>9</level><status>online</status></leader>"
      "<leader rank='1'><user>u1</user></leader><leader><user>u2</user></leader></query>");
  std::unique_ptr<LeaderBoardInfoStruct> r(GetLeaderBoardTask::Parse(true, answer.get()));
  ASSERT_NE(r, nullptr);
  // Stops the test before the indexing below could run past a shorter list.
  ASSERT_EQ(r->leader.size(), 3u);
  // Leaders keep the order of the answer: rank 3 came first and stays first, ahead of rank 1.
  const LeaderInfoStruct& c = r->leader[0];
  EXPECT_EQ(c.rank, "3");
  EXPECT_EQ(c.user, "u3");
  // With two name elements, the first one wins.
  EXPECT_EQ(c.name, "Cee");
  EXPECT_EQ(c.gender, "f");
  EXPECT_EQ(c.money, "300");
  EXPECT_EQ(c.url, "c.png");
  EXPECT_EQ(c.level, "9");
  EXPECT_EQ(c.status, "online");
  EXPECT_EQ(r->leader[1].rank, "1");
  // A missing status reads as "offline", whereas a missing rank stays empty.
  EXPECT_EQ(r->leader[1].status, "offline");
  EXPECT_EQ(r->leader[2].rank, "");

  // An empty query means an empty board, distinct from the null given when there is no query.
  std::unique_ptr<LeaderBoardInfoStruct> empty(
      GetLeaderBoardTask::Parse(true, Answer("result", "<query xmlns='" + ns + "'/>").get()));
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->leader.empty());
  EXPECT_EQ(GetLeaderBoardTask::Parse(true, Answer("result", "").get()), nullptr);
  // The answer that gave three leaders above gives null once the flag says failure.
  EXPECT_EQ(GetLeaderBoardTask::Parse(false, answer.get()), nullptr);
}

}  // namespace
