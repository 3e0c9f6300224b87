// The table protocol end to end on loopback: the scripted service hosts a
// table; its pushes reach the main thread as records in order, the client's
// requests are taken or refused, forged senders are ignored.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/JoinPublicTableTask.h"
#include "Classes/SendBetValueTask.h"
#include "Classes/ThrowCardTask.h"
#include "Classes/testing/TableRecordLog.h"
#include "platform/engine/director.h"
#include "shared/session/tests/fake_task_hub.h"
#include "xmpp/tests/servicesession.h"

namespace {

using namespace Tarsu_Jabber;

constexpr char kService[] = "tarsu.game.test";
constexpr char kTable[] = "table-1@tarsu.game.test";
constexpr char kMe[] = "alice@game.test";

struct Answer {
  std::string ns;
  bool ok;
  std::string text;  // the echoed bid or card, or the join's message
};

class TableServiceTest : public buzz::ServiceSessionTest {
 protected:
  // This runs in the destructor body because log_ and answers_ are still alive there; the queued
  // functions write to both.
  ~TableServiceTest() override {
    pump_.reset();  // no more posts; then what is queued runs while the log lives
    Main();
  }

  // Brings the client to the point where the tests start. The wait also ends on state 4, so a
  // login that ends there fails at the next assertion instead of using up the time limit. The hub
  // gets its client and the listeners start only once state 3 is reached.
  void Open(const std::string& scenario, double time_scale = -1) {
    ASSERT_TRUE(service_.Start({scenario, time_scale})) << service_.error();
    settings_ = buzz::AliceSettings(talk_base::SocketAddress("127.0.0.1", service_.port()));
    Login();
    ASSERT_TRUE(RunUntil([&] { return Reached(3) || Reached(4); }));
    ASSERT_TRUE(Reached(3));
    hub_.client = client();
    log_.StartListeners();
  }
  // Runs what other threads queued for the main thread. The test's own thread plays that part, so
  // records and task callbacks run only while a test calls this, mostly through Serve.
  static size_t Main() {
    return vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
  }
  // Serves the XMPP side and the main thread until |done| holds.
  bool Serve(const std::function<bool()>& done, int ms = 30000) {
    return RunUntil(
        [&] {
          // The queue is drained before the condition is checked, so that done() sees the records
          // and answers delivered in this same pass.
          Main();
          return done();
        },
        ms);
  }
  // Join, Bid and Throw share one pattern: fill the task, set the callback, then start it, so that
  // no answer can come before there is a callback to take it. The callback owns the result struct
  // and deletes it after copying out the text.
  void Join() {
    auto* join = new JoinPublicTableTask;
    join->JoinPublicTable(buzz::Jid(kService), "100");
    join->SetCallback([this](bool ok, JoinPublicTableStruct* r) {
      // Message and error are joined so that one field shows whichever was filled; an accepted
      // join gives "Joined".
      answers_.push_back({"join", ok, r->message + r->error});
      delete r;
    });
    join->Start();
  }
  void Bid(const std::string& table, const std::string& value) {
    auto* bid = new SendBetValueTask;
    bid->SendBet(buzz::Jid(table), value);
    bid->SetCallback([this](bool ok, BetValueStruct* r) {
      answers_.push_back({"bid", ok, r->value});
      delete r;
    });
    bid->Start();
  }
  void Throw(const std::string& table, int card) {
    auto* task = new ThrowCardTask;
    task->SendCard(table, std::to_string(card));
    task->SetCallback([this](bool ok, TableCardReceivedStruct* r) {
      answers_.push_back({"card", ok, r->card});
      delete r;
    });
    task->Start();
  }
  // The namespace of the query of every push the service sent, in order.
  std::vector<std::string> PushedNamespaces() {
    std::vector<std::string> out;
    const std::string query = "<query xmlns=\"";
    for (const std::string& line : service_.Events("send")) {
      // rfind with position 0 is a prefix test: an event counts when its "what" begins with
      // "push".
      if (fake_service::StringField(line, "what").rfind("push", 0) != 0) continue;
      const std::string text = fake_service::StringField(line, "text");
      const size_t at = text.find(query);
      // A push whose text does not contain this exact opening is left out of the list.
      if (at == std::string::npos) continue;
      const size_t from = at + query.size();
      // Takes the text up to the closing quote: <query xmlns="tarsu:iq:tableinfo"> yields
      // tarsu:iq:tableinfo.
      out.push_back(text.substr(from, text.find('"', from) - from));
    }
    return out;
  }

  buzz::FakeTaskHub hub_{kService};
  TableRecordLog log_;
  std::vector<Answer> answers_;
};

TEST_F(TableServiceTest, AWholeRoundReachesTheMainThreadInOrder) {
  const std::string scenario = WriteScenario("table_round_e2e", R"({
    "service_jid": "tarsu.game.test", "login": {"user": "alice", "domain": "game.test"},
    "table": {"seed": 11, "bid_ms": 60000, "turn_ms": 60000, "step_ms": 100}})");
  // The factor shortens the service's times: a 60000 ms turn lasts 3 s and a 100 ms step 5 ms, so
  // a whole round fits into the default wait of Serve.
  Open(scenario, 0.05);
  std::string table;
  bool refused_once = false;
  // The records themselves drive the play: the snapshot gives the table's address, the hand
  // triggers the bid, and each turn of ours triggers a throw. The snapshot has to come first,
  // because the later requests are addressed to the table it named.
  log_.set_on_record([&](const TableRecordEntry& e) {
    if (e.ns == "tarsu:iq:tableinfo") table = e.get<TableInfoStruct>().from;
    if (e.ns == "tarsu:iq:player_cards") Bid(table, "3");
    if (e.ns != "tarsu:iq:broadcast:turn") return;
    const TurnReceivedStruct& turn = e.get<TurnReceivedStruct>();
    if (turn.playerid != kMe) return;
    ASSERT_FALSE(turn.card_list.empty());
    if (!refused_once) {
      refused_once = true;
      // On our first turn only, the lowest card that is not in the turn's list is thrown, to
      // provoke a refusal. With a list of "1" and "4" that is card 2.
      for (int c = 1; c <= 52; ++c) {
        if (std::find(turn.card_list.begin(), turn.card_list.end(), std::to_string(c)) ==
            turn.card_list.end()) {
          Throw(table, c);
          break;
        }
      }
    }
    // The listed card follows in the same turn, right behind the unlisted one, so the round can
    // only go on if the refusal did not use up the turn.
    Throw(table, std::stoi(turn.card_list[0]));
  });
  Join();
  // The level-up record is the signal that the round is over; the pushes are read from the
  // service's log only after it.
  ASSERT_TRUE(Serve([&] { return log_.Count("tarsu:iq:userlevelup") == 1; }));

  ASSERT_FALSE(answers_.empty());
  EXPECT_TRUE(answers_[0].ns == "join" && answers_[0].ok && answers_[0].text == "Joined");
  // The records in the order the service pushed them, the snapshot first.
  const std::vector<std::string> pushed = PushedNamespaces();
  // Comparing the whole sequences catches a lost, a repeated and a reordered record alike.
  EXPECT_EQ(log_.Namespaces(), pushed);
  ASSERT_GE(log_.entries().size(), 2u);
  const TableInfoStruct& snapshot = log_.entries()[0].get<TableInfoStruct>();
  EXPECT_EQ(snapshot.from, kTable);
  EXPECT_EQ(snapshot.to, kMe);
  ASSERT_EQ(snapshot.seats.size(), 4u);
  EXPECT_EQ(snapshot.seats[0]->player, kMe);
  // Four seats with 13 cards each make 52 turns and 52 moves, and four cards to a trick make 13
  // winners.
  EXPECT_EQ(log_.Count("tarsu:iq:broadcast:turn"), 52u);
  EXPECT_EQ(log_.Count("tarsu:iq:broadcast:move"), 52u);
  EXPECT_EQ(log_.Count("tarsu:iq:broadcast:winner"), 13u);
  EXPECT_EQ(log_.Count("tarsu:iq:broadcast:leader"), 1u);
  for (const TableRecordEntry& e : log_.entries()) {
    if (e.ns == "tarsu:iq:player_cards") {
      EXPECT_EQ(e.get<TarsuHandCardsReceivedStruct>().card_list.size(), 13u);
      EXPECT_EQ(e.get<TarsuHandCardsReceivedStruct>().from, kTable);
    }
    if (e.ns == "tarsu:iq:broadcast:bid") {
      // Seat 0 of the snapshot is ours, so its bid must be the 3 sent when the hand arrived.
      EXPECT_EQ(e.get<BetValueStruct>().seats.at(0)->bid, 3);
    }
    if (e.ns == "tarsu:iq:broadcast:leader") {
      const ScoreBoardInfoStruct& board = e.get<ScoreBoardInfoStruct>();
      EXPECT_EQ(board.rounds.at(1).size(), 4u);
      EXPECT_FALSE(board.game_winners.empty());
    }
  }
  int bids = 0, cards = 0, refused = 0;
  for (const Answer& a : answers_) {
    if (a.ns == "bid") {
      ++bids;
      EXPECT_TRUE(a.ok);
      EXPECT_EQ(a.text, "3");
    }
    // Thirteen accepted throws, one for each card of the hand, and the single provoked refusal are
    // counted apart.
    if (a.ns == "card") (a.ok ? cards : refused)++;
  }
  EXPECT_EQ(bids, 1);
  EXPECT_EQ(cards, 13);
  EXPECT_EQ(refused, 1);

  // The acknowledgements go out after the records were posted.
  EXPECT_TRUE(Serve([&] { return service_.Events("ack").size() >= pushed.size(); }));
  client()->Disconnect();
  // 0: every push acknowledged in time and every request in its exact form.
  EXPECT_EQ(service_.Stop(), 0);
  // The wait above is content with more acknowledgements than pushes; this exact count, taken
  // after the stop, rejects a second one.
  EXPECT_EQ(service_.Events("ack").size(), pushed.size());
  EXPECT_TRUE(service_.Events("unexpected-answer").empty());
  EXPECT_TRUE(service_.Events("table-timeout").empty());
}

TEST_F(TableServiceTest, ForgedAnswersAndPushesNeverReachTheMainThread) {
  // The backslashes stay in the raw string because the stanza is pasted into a JSON string of the
  // scenario, where they escape the quotes. The sender is a player, not the service to which the
  // join was addressed.
  const std::string forged_join =
      R"(<iq type=\"result\" id=\"${id}\" from=\"bob@game.test/Tarsu\" to=\"${jid}\">)"
      R"(<query xmlns=\"tarsu:iq:jointable\"><message>forged</message></query></iq>)";
  // The forged join answer leaves 20 ms before the real one, so a client that did not check the
  // sender would take it first. The turns that follow come from another table and from a player;
  // the last one comes from the joined table's address with a resource, which is still accepted.
  const std::string scenario = WriteScenario("table_forged", R"({
    "service_jid": "tarsu.game.test", "login": {"user": "alice", "domain": "game.test"},
    "after_login": [
      {"do": "push", "ns": "tarsu:iq:updatemoney", "from": "mallory@evil.test", "id": "m-forged",
       "ack": null, "payload": "<money>999999</money>"},
      {"do": "push", "ns": "tarsu:iq:tableinfo", "from": "bob@game.test/Tarsu", "id": "s-forged",
       "ack": null, "payload": "<boot_value>1</boot_value>"}
    ],
    "requests": [{"ns": "tarsu:iq:jointable", "type": "set", "required": true, "do": [
      {"do": "send", "xml": ")" + forged_join + R"("},
      {"do": "reply", "delay_ms": 20, "payload": "<message>real</message>"},
      {"do": "push", "ns": "tarsu:iq:tableinfo", "from": "table-1@tarsu.game.test",
       "id": "s1", "payload": "<boot_value>100</boot_value>"},
      {"do": "push", "ns": "tarsu:iq:broadcast:turn", "from": "table-2@tarsu.game.test",
       "id": "t-forged", "ack": null, "payload": "<playerid>x</playerid>"},
      {"do": "push", "ns": "tarsu:iq:broadcast:turn", "from": "bob@game.test",
       "id": "t-player", "ack": null, "payload": "<playerid>x</playerid>"},
      {"do": "push", "ns": "tarsu:iq:broadcast:turn", "from": "table-1@tarsu.game.test/t",
       "id": "t1", "payload": "<playerid>alice@game.test</playerid>"},
      {"do": "push", "ns": "tarsu:iq:updatemoney", "id": "m1", "payload": "<money>5</money>"}
    ]}]})");
  Open(scenario);
  Join();
  // The genuine money push is the last step of the script, so once its record is here the stanzas
  // sent before it have already gone through the client.
  ASSERT_TRUE(Serve([&] { return log_.Count("tarsu:iq:updatemoney") == 1; }));
  Serve([] { return false; }, 200);  // anything forged would have arrived by now

  // A single answer shows that the forged result neither completed the join nor led to a second
  // callback.
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_EQ(answers_[0].text, "real");
  EXPECT_EQ(log_.Namespaces(),
            (std::vector<std::string>{"tarsu:iq:tableinfo", "tarsu:iq:broadcast:turn",
                                      "tarsu:iq:updatemoney"}));
  // The values tell the senders apart: the forged snapshot carried a boot value of 1, and the
  // forged money push 999999.
  EXPECT_EQ(log_.entries()[0].get<TableInfoStruct>().boot_value, "100");
  EXPECT_EQ(log_.entries()[1].get<TurnReceivedStruct>().playerid, kMe);
  EXPECT_EQ(log_.entries()[2].get<PlayerUpdateMoneyStruct>().money, "5");
  // Waits for the three expected acknowledgements; the full list is compared after the stop, so an
  // answer to a forged push would show up there.
  EXPECT_TRUE(Serve([&] { return service_.Events("ack").size() >= 3; }));
  client()->Disconnect();
  EXPECT_EQ(service_.Stop(), 0);
  // The forged pushes got no result; the real ones one each.
  std::vector<std::string> acked;
  for (const std::string& ack : service_.Events("ack")) {
    acked.push_back(fake_service::StringField(ack, "push"));
  }
  EXPECT_EQ(acked, (std::vector<std::string>{"s1", "t1", "m1"}));
}

}  // namespace
