// The table tasks on a session: requests on the wire with their ids, answers
// and pushes by sender (forged ones ignored), records on the main thread.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/GetLeaderBoardTask.h"
#include "Classes/JoinPrivateTableTask.h"
#include "Classes/JoinPublicTableTask.h"
#include "Classes/JoinTrumpVariationTableTask.h"
#include "Classes/LeaveTableTask.h"
#include "Classes/PlayerTurnListenerTask.h"
#include "Classes/PlayerUpdateMoneyTask.h"
#include "Classes/SendBetValueTask.h"
#include "Classes/SendIAmBackTask.h"
#include "Classes/TableInformationListenerTask.h"
#include "Classes/ThrowCardTask.h"
#include "Classes/TrumpSelectionTask.h"
#include "shared/session/tests/session_fixture.h"

namespace {

using namespace Tarsu_Jabber;

constexpr char kTable[] = "table-1@play.game.test";
constexpr char kService[] = "play.game.test";

// The joins this process has built so far: the three join classes share one
// counter for the whole process, so a test's first id follows the joins of
// the tests that ran before it, in whatever order they ran.
int joins_built = 0;

template <typename Join>
Join* NewJoin() {
  ++joins_built;
  return new Join;
}

class TableTasksTest : public buzz::SessionTaskTest {
 protected:
  // Starts |task| with a callback that keeps ok and the record.
  template <typename Task, typename R>
  Task* StartRequest(Task* task, std::vector<std::pair<bool, std::unique_ptr<R>>>* out) {
    task->SetCallback([out](bool ok, R* record) { out->emplace_back(ok, record); });
    task->Start();
    Run();
    return task;
  }
  template <typename Task, typename R>
  void StartListener(std::vector<std::unique_ptr<R>>* out) {
    auto* task = new Task;
    task->SetCallback([out](R* record) { out->emplace_back(record); });
    task->Start();
    Run();
  }
  static std::string Iq(const std::string& type, const std::string& from, const std::string& id,
                        const std::string& inside) {
    std::string iq = "<iq type=\"" + type + "\" id=\"" + id + "\" to=\"alice@game.test/Tarsu\"";
    if (!from.empty()) iq += " from=\"" + from + "\"";
    return iq + ">" + inside + "</iq>";
  }
  // The acknowledgements among what was sent: refused pushes get none (the
  // engine answers them with its error for unhandled requests).
  std::string Acks() {
    std::string acks;
    const std::string sent = Sent();
    for (size_t at = sent.find("<iq type=\"result\""); at != std::string::npos;
         at = sent.find("<iq type=\"result\"", at + 1)) {
      acks += sent.substr(at, sent.find("/>", at) + 2 - at);
    }
    return acks;
  }
};

// The first join of the process has the counter value 0; the joins of the
// tests that ran before this one come first.
TEST_F(TableTasksTest, RequestsOnTheWireWithTheirIds) {
  const std::string n0 = std::to_string(joins_built);
  const std::string n1 = std::to_string(joins_built + 1);
  const std::string n2 = std::to_string(joins_built + 2);
  const std::string n3 = std::to_string(joins_built + 3);
  std::vector<std::pair<bool, std::unique_ptr<JoinPublicTableStruct>>> joins;
  auto* pub = NewJoin<JoinPublicTableTask>();
  pub->JoinPublicTable(buzz::Jid(kService), "500");
  StartRequest(pub, &joins);
  EXPECT_EQ(Sent(),
            "<iq type=\"set\" to=\"play.game.test\" id=\"N12Tarsu_Jabber19JoinPublicTableTaskE" +
                n0 + "\">"
            "<query xmlns=\"tarsu:iq:jointable\"><bet_value xmlns=\"tarsu:iq:jointable\">500"
            "</bet_value><message xmlns=\"tarsu:iq:jointable\"/></query></iq>");
  // The three joins share one counter.
  auto* priv = NewJoin<JoinPrivateTableTask>();
  priv->JoinPrivateTable(buzz::Jid(kService), "1000", "3");
  StartRequest(priv, &joins);
  EXPECT_EQ(Sent(),
            "<iq type=\"set\" to=\"play.game.test\" id=\"N12Tarsu_Jabber20JoinPrivateTableTaskE" +
                n1 + "\">"
            "<query xmlns=\"tarsu:iq:joinprivatetable\"><message "
            "xmlns=\"tarsu:iq:joinprivatetable\"/><bet_value "
            "xmlns=\"tarsu:iq:joinprivatetable\">1000</bet_value><round "
            "xmlns=\"tarsu:iq:joinprivatetable\">3</round></query></iq>");
  auto* trump = NewJoin<JoinTrumpVariationTableTask>();
  trump->JoinTable(buzz::Jid(kService), "false");
  StartRequest(trump, &joins);
  EXPECT_EQ(Sent(),
            "<iq type=\"set\" to=\"play.game.test\" "
            "id=\"N12Tarsu_Jabber27JoinTrumpVariationTableTaskE" +
                n2 + "\"><query "
            "xmlns=\"tarsu:iq:jointrumpvariation\"><bet_value "
            "xmlns=\"tarsu:iq:jointrumpvariation\">false</bet_value><message "
            "xmlns=\"tarsu:iq:jointrumpvariation\"/></query></iq>");

  std::vector<std::pair<bool, std::unique_ptr<BetValueStruct>>> bids;
  auto* bid = new SendBetValueTask;
  bid->SendBet(buzz::Jid(kTable), "4");
  StartRequest(bid, &bids);
  EXPECT_EQ(Sent(), "<iq type=\"set\" to=\"table-1@play.game.test\" id=\"" + bid->id() +
                        "\"><query xmlns=\"tarsu:iq:bidvalue\"><value "
                        "xmlns=\"tarsu:iq:bidvalue\">4</value></query></iq>");
  EXPECT_EQ(bid->id().rfind("N12Tarsu_Jabber16SendBetValueTaskE", 0), 0u);

  std::vector<std::pair<bool, std::unique_ptr<TrumpCardInfoStruct>>> trumps;
  auto* select = new TrumpSelectionTask;
  select->SendTrump(kTable, "2");
  StartRequest(select, &trumps);
  EXPECT_EQ(Sent(), "<iq type=\"set\" to=\"table-1@play.game.test\" id=\"" + select->id() +
                        "\"><query xmlns=\"tarsu:iq:selecttrump\"><trump>2</trump></query></iq>");

  std::vector<std::pair<bool, std::unique_ptr<TableCardReceivedStruct>>> cards;
  auto* card = new ThrowCardTask;
  card->SendCard(kTable, "27");
  StartRequest(card, &cards);
  EXPECT_EQ(Sent(), "<iq type=\"set\" to=\"table-1@play.game.test\" id=\"" + card->id() +
                        "\"><query xmlns=\"tarsu:iq:throwcard\"><card>27</card></query></iq>");

  std::vector<std::pair<bool, std::unique_ptr<BackOnTableStruct>>> backs;
  auto* back = new SendIAmBackTask;
  back->SendIAmBack(kTable);
  StartRequest(back, &backs);
  EXPECT_EQ(Sent(), "<iq type=\"set\" to=\"table-1@play.game.test\" id=\"" + back->id() +
                        "\"><query xmlns=\"tarsu:iq:iamback\"/></iq>");

  std::vector<std::pair<bool, std::unique_ptr<StandUpTableStruct>>> leaves;
  auto* leave = new LeaveTableTask;
  leave->LeaveTable(buzz::Jid(kTable));
  StartRequest(leave, &leaves);
  EXPECT_EQ(Sent(), "<iq type=\"set\" to=\"table-1@play.game.test\" id=\"" + leave->id() +
                        "\"><query xmlns=\"tarsu:iq:leavetable\"/></iq>");

  std::vector<std::pair<bool, std::unique_ptr<LeaderBoardInfoStruct>>> boards;
  auto* board = new GetLeaderBoardTask;
  board->SendLeaderBoardRequest(buzz::Jid(kService));
  StartRequest(board, &boards);
  EXPECT_EQ(Sent(),
            "<iq type=\"set\" to=\"play.game.test\" id=\"N12Tarsu_Jabber18GetLeaderBoardTaskE" +
                board->id().substr(board->id().size() - 1) +
                "\"><query xmlns=\"tarsu:iq:fbleaderboard\"/></iq>");
  // A new session goes on counting the joins.
  pump_.reset();
  SetUp();
  auto* again = NewJoin<JoinPublicTableTask>();
  again->JoinPublicTable(buzz::Jid(kService), "false");
  StartRequest(again, &joins);
  EXPECT_EQ(again->id(), "N12Tarsu_Jabber19JoinPublicTableTaskE" + n3);
  pump_.reset();  // the tasks go with the client
}

TEST_F(TableTasksTest, AnswersOnlyFromTheAddressee) {
  std::vector<std::pair<bool, std::unique_ptr<TableCardReceivedStruct>>> cards;
  auto* card = new ThrowCardTask;
  card->SendCard(kTable, "27");
  StartRequest(card, &cards);
  const std::string id = card->id();
  const std::string echo = "<query xmlns=\"tarsu:iq:throwcard\"><card>27</card></query>";
  // Another player, another table of the service, the service itself, the own server.
  for (const char* forged : {"bob@game.test/Tarsu", "table-2@play.game.test", kService, ""}) {
    Serve(Iq("result", forged, id, echo));
  }
  EXPECT_EQ(RunMain(), 0u);
  Serve(Iq("error", "table-1@play.game.test/t", id, echo));
  RunMain();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_FALSE(cards[0].first);
  EXPECT_EQ(cards[0].second->from, kTable);

  // A join goes to the service: any JID of its domain answers it, others do not.
  std::vector<std::pair<bool, std::unique_ptr<JoinPublicTableStruct>>> joins;
  auto* join = NewJoin<JoinPublicTableTask>();
  join->JoinPublicTable(buzz::Jid(kService), "false");
  StartRequest(join, &joins);
  const std::string jq = "<query xmlns=\"tarsu:iq:jointable\"><message>in</message></query>";
  Serve(Iq("result", "bob@game.test", join->id(), jq));
  Serve(Iq("result", "play.other.test", join->id(), jq));
  EXPECT_EQ(RunMain(), 0u);
  Serve(Iq("result", kService, join->id(), jq));
  RunMain();
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_TRUE(joins[0].first);
  EXPECT_EQ(joins[0].second->message, "in");
}

TEST_F(TableTasksTest, TablePlayOnlyFromTheTableTheSnapshotNamed) {
  std::vector<std::unique_ptr<TableInfoStruct>> snapshots;
  std::vector<std::unique_ptr<TurnReceivedStruct>> turns;
  std::vector<std::unique_ptr<PlayerUpdateMoneyStruct>> money;
  StartListener<TableInformationListenerTask>(&snapshots);
  StartListener<PlayerTurnListenerTask>(&turns);
  StartListener<PlayerUpdateMoneyTask>(&money);
  Sent();
  const std::string snapshot =
      "<query xmlns=\"tarsu:iq:tableinfo\"><boot_value>5</boot_value></query>";
  const std::string turn =
      "<query xmlns=\"tarsu:iq:broadcast:turn\"><playerid>x</playerid></query>";
  const std::string cash = "<query xmlns=\"tarsu:iq:updatemoney\"><money>9</money></query>";

  // Before any snapshot a turn from the service passes the session's check.
  Serve(Iq("set", kService, "t0", turn));
  // Snapshots from another player, another domain or the own server are refused.
  Serve(Iq("set", "bob@game.test/Tarsu", "s-forged", snapshot));
  Serve(Iq("set", "table-9@other.test", "s-other", snapshot));
  Serve(Iq("set", "", "s-own", snapshot));
  Serve(Iq("set", "table-1@play.game.test/t", "s1", snapshot));
  EXPECT_EQ(Acks(),
            "<iq type=\"result\" to=\"play.game.test\" id=\"t0\"/>"
            "<iq type=\"result\" to=\"table-1@play.game.test/t\" id=\"s1\"/>");
  // Now only table-1 may push table play.
  for (const char* forged : {"bob@game.test/Tarsu", "table-2@play.game.test", kService, ""}) {
    Serve(Iq("set", forged, std::string("t-") + forged, turn));
  }
  Serve(Iq("set", "table-1@play.game.test/t", "t1", turn));
  // Account pushes still come from the own server or the service.
  Serve(Iq("set", "", "m1", cash));
  Serve(Iq("set", "bob@game.test", "m-forged", cash));
  EXPECT_EQ(Acks(),
            "<iq type=\"result\" to=\"table-1@play.game.test/t\" id=\"t1\"/>"
            "<iq type=\"result\" id=\"m1\"/>");
  RunMain();
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(snapshots[0]->from, kTable);
  EXPECT_EQ(snapshots[0]->to, "alice@game.test");
  EXPECT_EQ(turns.size(), 2u);
  ASSERT_EQ(money.size(), 1u);
  EXPECT_EQ(money[0]->money, "9");

  // A new session forgets the table.
  pump_.reset();
  SetUp();
  StartListener<TableInformationListenerTask>(&snapshots);
  StartListener<PlayerTurnListenerTask>(&turns);
  Sent();
  Serve(Iq("set", "table-2@play.game.test", "t2", turn));
  EXPECT_EQ(Acks(), "<iq type=\"result\" to=\"table-2@play.game.test\" id=\"t2\"/>");
  RunMain();
  EXPECT_EQ(turns.size(), 3u);
}

}  // namespace
