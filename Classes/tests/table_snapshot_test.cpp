// The table snapshot push: every element in the order read, defaults, and its timer rule.
#include <gtest/gtest.h>

#include "Classes/TableInformationListenerTask.h"
#include "Classes/tests/protocol_test_support.h"
#include "talk/base/timeutils.h"

namespace {

using namespace Tarsu_Jabber;
using namespace protocol_test;

constexpr char kNs[] = "tarsu:iq:tableinfo";

// Runs the parser under a fake clock. Timers arrive as milliseconds but are stored as absolute
// seconds, so the expected values hold exactly only while the time stands still.
class SnapshotTest : public testing::Test {
 protected:
  // The clock is set to the same moment that kNow stands for in the expectations; the two must be
  // changed together.
  SnapshotTest() { clock_.SetWallClockMicros(kWallMicros); }

  // Wraps the body in a push stanza and takes ownership of the parsed result. The stanza is gone
  // when this returns, so the result must hold its own copies of the text.
  std::unique_ptr<TableInfoStruct> Parse(const std::string& body) {
    auto iq = Push(kNs, body);
    return std::unique_ptr<TableInfoStruct>(TableInformationListenerTask::Parse(iq.get()));
  }

  talk_base::ScopedFakeClock clock_;
};

// Besides ordinary values this holds edge cases on purpose: a repeated card, floor seats without
// index or card, a round without a number, a round without seats, two winners, a misspelt
// winpercent and a stray letter in last5win. The test below depends on each of them.
const char kFullSnapshot[] =
    "<boot_value>500</boot_value><win_pot>1800</win_pot><information>Rules</information>"
    "<type>1</type><maxplayers>4</maxplayers><current_round>2</current_round>"
    "<tablestate>6</tablestate><max_rounds>5</max_rounds><penalty_chips>50</penalty_chips>"
    "<bid_type>1</bid_type><current_turn>2</current_turn><player_id>bob@game.test</player_id>"
    "<start_timeout>12000</start_timeout><end_timeout>20000</end_timeout>"
    "<bid_start_timeout>0</bid_start_timeout><bid_end_timeout>18000</bid_end_timeout>"
    "<card_list><card>14</card><card>3</card><card>40</card><card>3</card></card_list>"
    "<floor_cards><seat index='1'><card>27</card></seat><seat index='3'><card>29</card></seat>"
    "<seat><card>5</card></seat><seat index='4'/><seat index='3'><card>30</card></seat>"
    "</floor_cards>"
    "<valid_cards><card_list><card>40</card><card>14</card></card_list></valid_cards>"
    "<scoreboardinfo><round round_no='1'><seat index='1'><player_name>Alice</player_name>"
    "<player_ID>alice@game.test</player_ID><vcard>a.png</vcard><score>3.2</score>"
    "<total_score>3.2</total_score><bid>3</bid><made>5</made></seat>"
    "<seat index='2'><player_name>Bob</player_name><score>-4</score><bid>4</bid><made>3</made>"
    "</seat></round><round><seat index='3'/></round><round round_no='2'/>"
    "<crown>alice@game.test</crown><game_winner>alice@game.test</game_winner>"
    "<game_winner>bob@game.test</game_winner>"
    "<scoreboard_start_timeout>4000</scoreboard_start_timeout>"
    "<scoreboard_end_timeout>10000</scoreboard_end_timeout></scoreboardinfo>"
    "<seat index='1'><player>alice@game.test</player><name>Alice</name><level>7</level>"
    "<money>12000</money><state>playing</state><substate>none</substate>"
    "<hand_count>2</hand_count><vcard>a.png</vcard><bid_value>3</bid_value>"
    "<last5win>10-1x</last5win><Winpercent>55</Winpercent></seat>"
    "<seat index='2'><player>bob@game.test</player><name>Bob</name><winpercent>9</winpercent>"
    "</seat>"
    "<dealer>carol@game.test</dealer><current_player>dave@game.test</current_player>"
    "<trump_start_timeout>3000</trump_start_timeout><trump_end_timeout>8000</trump_end_timeout>"
    "<msg>Choose</msg><trump_card_list><card>13</card><card>26</card></trump_card_list>"
    "<suit_card>27</suit_card><trump_card>4</trump_card>";

TEST_F(SnapshotTest, AFullSnapshotFillsEveryField) {
  auto t = Parse(kFullSnapshot);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->from, "table-1@game.test");
  EXPECT_EQ(t->to, "alice@game.test");
  EXPECT_EQ(t->boot_value, "500");
  EXPECT_EQ(t->win_pot, "1800");
  EXPECT_EQ(t->information, "Rules");
  EXPECT_EQ(t->type, "1");
  EXPECT_EQ(t->maxplayers, "4");
  // The round number is stored with the hand, not at the top level.
  EXPECT_EQ(t->hand.round_no, 2);
  EXPECT_EQ(t->tablestate, "6");
  EXPECT_EQ(t->max_rounds, 5);
  EXPECT_EQ(t->penalty_chips, "50");
  EXPECT_EQ(t->bid_type, "1");
  EXPECT_EQ(t->current_turn, 2);
  // One current_turn element fills both the table's field and the turn's player index.
  EXPECT_EQ(t->turn.playerindex, 2);
  EXPECT_EQ(t->turn.playerid, "bob@game.test");
  // 12 s left of a 20 s turn.
  EXPECT_DOUBLE_EQ(t->turn.start_timeout, kNow - 8);
  EXPECT_DOUBLE_EQ(t->turn.end_timeout, kNow + 12);
  // No time left on the bid timer: the start stays 0, the end is now.
  EXPECT_EQ(t->hand.bid_start_timer, 0);
  EXPECT_DOUBLE_EQ(t->hand.bid_end_timer, kNow);
  // Order and duplicates are kept: card 3 is there twice, and nothing is sorted.
  EXPECT_EQ(t->hand.card_list, (std::vector<std::string>{"14", "3", "40", "3"}));
  // Seats without an index or a card are skipped; a later index overwrites.
  EXPECT_EQ(t->floor_cards, (std::map<int, std::string>{{1, "27"}, {3, "30"}}));
  EXPECT_EQ(t->turn.card_list, (std::vector<std::string>{"40", "14"}));

  const ScoreBoardInfoStruct& board = t->scoreboardinfo;
  // Three rounds are sent, but round 2 has no seats and so gets no entry.
  ASSERT_EQ(board.rounds.size(), 2u);  // round 1, and the round without round_no under 0
  const SeatRows& one = board.rounds.at(1);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0]->index, 1);
  EXPECT_EQ(one[0]->name, "Alice");
  EXPECT_EQ(one[0]->player, "alice@game.test");
  EXPECT_EQ(one[0]->vcard, "a.png");
  EXPECT_DOUBLE_EQ(one[0]->score, 3.2);
  EXPECT_DOUBLE_EQ(one[0]->total_score, 3.2);
  EXPECT_EQ(one[0]->bid, 3);
  // The scoreboard's made element lands in hand_count, the field that a table seat fills from its
  // own hand_count element.
  EXPECT_EQ(one[0]->hand_count, 5);
  EXPECT_DOUBLE_EQ(one[1]->score, -4);
  // Bob's row has no total_score, so the default of 0 stays.
  EXPECT_EQ(one[1]->total_score, 0);
  ASSERT_EQ(board.rounds.at(0).size(), 1u);
  EXPECT_EQ(board.rounds.at(0)[0]->index, 3);
  EXPECT_EQ(board.crown, "alice@game.test");
  EXPECT_EQ(board.game_winner, "alice@game.test");  // the first one only
  // The parser fills only the single winner; the list stays empty even though two winners were
  // sent.
  EXPECT_TRUE(board.game_winners.empty());
  // The same timer rule with 4 of 10 seconds left: it began 6 seconds ago and ends in 4.
  EXPECT_DOUBLE_EQ(board.scoreboard_start_timeout, kNow - 6);
  EXPECT_DOUBLE_EQ(board.scoreboard_end_timeout, kNow + 4);
  EXPECT_FALSE(board.show_winners);

  ASSERT_EQ(t->seats.size(), 2u);
  const SeatInfoStruct& alice = *t->seats[0];
  EXPECT_EQ(alice.index, 1);
  EXPECT_EQ(alice.player, "alice@game.test");
  EXPECT_EQ(alice.name, "Alice");
  EXPECT_EQ(alice.level, "7");
  EXPECT_EQ(alice.money, "12000");
  EXPECT_EQ(alice.state, "playing");
  EXPECT_EQ(alice.substate, "none");
  EXPECT_EQ(alice.hand_count, 2);
  EXPECT_EQ(alice.vcard, "a.png");
  EXPECT_EQ(alice.bid, 3);
  // From "10-1x": 1 becomes W, 0 becomes L, the dash stays, and the unknown x is dropped, which
  // leaves four entries.
  EXPECT_EQ(alice.last5win, (std::vector<std::string>{"W", "L", "-", "W"}));
  EXPECT_EQ(alice.Winpercent, "55");
  EXPECT_EQ(t->seats[1]->Winpercent, "");  // the seat's element is Winpercent only
  // The seat with a bid is the same row in the bids.
  ASSERT_EQ(t->bids.seats.size(), 1u);
  // This compares pointers, not contents, so a change made through one list shows in the other.
  // Bob sent no bid_value and is missing from the bids.
  EXPECT_EQ(t->bids.seats[0], t->seats[0]);

  const DealerInfoStruct& dealer = t->announcedealer;
  EXPECT_EQ(dealer.dealer, "carol@game.test");
  EXPECT_EQ(dealer.current_player, "dave@game.test");
  // With 3 of 8 seconds left, the trump choice began 5 seconds ago.
  EXPECT_DOUBLE_EQ(dealer.trump_start_timeout, kNow - 5);
  EXPECT_DOUBLE_EQ(dealer.trump_end_timeout, kNow + 3);
  EXPECT_EQ(dealer.msg, "Choose");
  EXPECT_EQ(dealer.trump_card_list, (std::vector<std::string>{"13", "26"}));
  EXPECT_EQ(t->suit_card, "27");
  EXPECT_EQ(t->trump_card, "4");
  // Never filled from the wire.
  EXPECT_EQ(t->winner_index, 0);
  // These fields keep their initial values even after a full snapshot, so code reading them can't
  // rely on the push to set them.
  EXPECT_EQ(t->game_state, 0);
  EXPECT_TRUE(t->timeout.empty() && t->current_timeout.empty());
}

TEST_F(SnapshotTest, AnEmptyQueryKeepsEveryDefault) {
  auto t = Parse("");
  // An empty query still gives an object; null is kept for stanzas that are not a snapshot at all.
  ASSERT_NE(t, nullptr);
  // The turn defaults to -1 while counts and timers default to 0, so a missing turn can be told
  // apart from an index of 0.
  EXPECT_EQ(t->current_turn, -1);
  EXPECT_EQ(t->turn.playerindex, -1);
  EXPECT_EQ(t->max_rounds, 0);
  EXPECT_EQ(t->hand.round_no, 0);
  EXPECT_TRUE(t->seats.empty() && t->bids.seats.empty() && t->floor_cards.empty());
  EXPECT_TRUE(t->scoreboardinfo.rounds.empty());
  EXPECT_EQ(t->turn.start_timeout, 0);
  EXPECT_EQ(t->turn.end_timeout, 0);
  EXPECT_TRUE(t->boot_value.empty() && t->trump_card.empty() && t->suit_card.empty());
}

// Covers how the two timer elements combine: the end element decides whether anything is written,
// and the start element, read as time left, decides whether a start time is set.
TEST_F(SnapshotTest, TimerRule) {
  struct Case {
    const char* body;
    double start, end;  // relative to now; start 0 means exactly 0
    bool start_zero;
  };
  // In the fourth case 2.5 of 10 seconds are left, giving an end at +2.5 and a start at 2.5 - 10 =
  // -7.5. In the last, "1500.5x" reads as 1500.5 ms and "x" as 0, so the length is nothing and
  // both times fall at +1.5005.
  const Case cases[] = {
      {"<start_timeout>0</start_timeout><end_timeout>15000</end_timeout>", 0, 0, true},
      {"<start_timeout>12000</start_timeout>", 0, 0, true},  // no end: nothing written
      {"<end_timeout>15000</end_timeout>", 0, 0, true},       // no start: no time left
      {"<start_timeout>2500</start_timeout><end_timeout>10000</end_timeout>", -7.5, 2.5, false},
      {"<start_timeout>1500.5x</start_timeout><end_timeout>x</end_timeout>", 1.5005, 1.5005,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    auto t = Parse(c.body);
    // Separates "no end element", where the field stays 0, from "no time left", where the end is
    // now. The expected end of 0 in the table can't tell these apart on its own.
    const bool has_end = std::string(c.body).find("end_timeout") != std::string::npos;
    if (c.start_zero) {
      // Exactly 0 is meant here, the unset value, and not an offset of 0 from now.
      EXPECT_EQ(t->turn.start_timeout, 0);
    } else {
      EXPECT_DOUBLE_EQ(t->turn.start_timeout, kNow + c.start);
    }
    if (has_end) {
      EXPECT_DOUBLE_EQ(t->turn.end_timeout, kNow + c.end);
    } else {
      EXPECT_EQ(t->turn.end_timeout, 0);
    }
  }
}

// Numbers are read from the front as far as they go, and a bad one never rejects the snapshot.
TEST_F(SnapshotTest, LenientNumbersAndFirstOccurrences) {
  auto t = Parse(
      "<current_turn> -2abc</current_turn><max_rounds>x5</max_rounds>"
      "<boot_value>100</boot_value><boot_value>200</boot_value>"
      "<current_round>99999999999</current_round>"
      "<seat index='x'><hand_count>3.9</hand_count><bid_value>+4</bid_value></seat>");
  // The leading space is skipped and the letters after -2 are ignored, while "x5" has no digits in
  // front and reads as 0.
  EXPECT_EQ(t->current_turn, -2);
  EXPECT_EQ(t->turn.playerindex, -2);
  EXPECT_EQ(t->max_rounds, 0);
  // For a plain element the first occurrence wins, unlike floor cards and rounds, where a later
  // one with the same key replaces the earlier.
  EXPECT_EQ(t->boot_value, "100");
  // A value too large for an int is held at the maximum instead of wrapping round.
  EXPECT_EQ(t->hand.round_no, INT_MAX);
  ASSERT_EQ(t->seats.size(), 1u);
  EXPECT_EQ(t->seats[0]->index, 0);  // present but not a number
  // Fractions are cut, so 3.9 becomes 3, and a leading plus sign is accepted.
  EXPECT_EQ(t->seats[0]->hand_count, 3);
  EXPECT_EQ(t->seats[0]->bid, 4);
}

// Rounds are keyed by number, and a repeated number replaces the whole round instead of merging
// its seats.
TEST_F(SnapshotTest, ScoreboardRoundsByKey) {
  auto t = Parse(
      "<scoreboardinfo><round round_no='1'><seat index='1'><bid>1</bid></seat></round>"
      "<round round_no='1'><seat index='2'><bid>2</bid></seat><seat index='3'/></round>"
      "<round round_no='3'><seat index='1'/></round></scoreboardinfo>");
  const auto& rounds = t->scoreboardinfo.rounds;
  ASSERT_EQ(rounds.size(), 2u);
  ASSERT_EQ(rounds.at(1).size(), 2u);  // the second round 1 replaced the first
  // Seat 1 with bid 1 is gone; the first row is now seat 2 from the later round.
  EXPECT_EQ(rounds.at(1)[0]->bid, 2);
  EXPECT_EQ(rounds.count(3), 1u);  // a gap in the numbers is kept as it came
}

TEST_F(SnapshotTest, OnlyTheSnapshotQueryIsTaken) {
  // The three stanzas have the right element in another namespace, another element in the right
  // namespace, and no child at all. Both name and namespace must match.
  const char* stanzas[] = {
      "<iq xmlns='jabber:client' type='set'><query xmlns='tarsu:iq:broadcast:turn'/></iq>",
      "<iq xmlns='jabber:client' type='set'><other xmlns='tarsu:iq:tableinfo'/></iq>",
      "<iq xmlns='jabber:client' type='set'/>",
  };
  for (const char* xml : stanzas) {
    auto iq = Xml(xml);
    EXPECT_EQ(TableInformationListenerTask::Parse(iq.get()), nullptr) << xml;
  }
  // A null stanza is accepted and gives null as well.
  EXPECT_EQ(TableInformationListenerTask::Parse(nullptr), nullptr);
}

}  // namespace
