// The turn, hand, trick, seat, bid, dealer, trump, stand-up and scoreboard pushes.
#include <gtest/gtest.h>

#include "Classes/BetValueListenerTask.h"
#include "Classes/DealerTrumpListenerTask.h"
#include "Classes/HandCardsReceivedListenerTask.h"
#include "Classes/MainApp.h"
#include "Classes/MoveCardListenerTask.h"
#include "Classes/PlayerTurnListenerTask.h"
#include "Classes/RoundStartListenerTask.h"
#include "Classes/ScoreBoardInfoListenerTask.h"
#include "Classes/SelectedTrumpListenerTask.h"
#include "Classes/StandUpTableListenerTask.h"
#include "Classes/SuitListenerTask.h"
#include "Classes/UpdateSeatListenerTask.h"
#include "Classes/WinnerCardListenerTask.h"
#include "Classes/tests/protocol_test_support.h"

#include "talk/base/timeutils.h"

namespace {

using namespace Tarsu_Jabber;
using namespace protocol_test;

// The pushes carry timers in milliseconds, and the parsers turn several of them into seconds on
// the wall clock. The fixture therefore pins that clock before a test parses anything, which lets
// the tests expect exact times. A test that needs another instant sets the clock again before its
// first Parse.
class TablePushTest : public testing::Test {
 protected:
  TablePushTest() { clock_.SetWallClockMicros(kWallMicros); }

  // Parses <query xmlns=NS>BODY</query> with |Listener|.
  template <typename Listener,
            typename R = typename decltype(Listener::Parse(nullptr))::element_type>
  std::unique_ptr<R> Parse(const std::string& ns, const std::string& body) {
    // The stanza is destroyed when this returns, so a record must hold nothing that points into
    // it. R comes from the smart pointer type that the listener's Parse returns; the call with
    // nullptr stands in a decltype and is never run.
    auto iq = Push(ns, body);
    return std::unique_ptr<R>(Listener::Parse(iq.get()));
  }

  // The fake clock replaces the real one for as long as it lives, so as a member it gives each
  // test a fresh clock.
  talk_base::ScopedFakeClock clock_;
};

// The leading digits are read as whole milliseconds and divided by 1000, dropping the remainder
// toward zero, though the field is a float. So 5999 gives 5 and not 5.999, -1500 gives -1 and not
// -2, and "12000ms" gives 12 because the trailing letters are ignored.
TEST_F(TablePushTest, RoundStartDelayIsWholeSecondsByIntegerDivision) {
  const std::pair<const char*, float> cases[] = {
      {"5999", 5}, {"-1500", -1}, {"999", 0}, {"x", 0}, {"12000ms", 12},
  };
  for (const auto& [text, seconds] : cases) {
    auto r = Parse<RoundStartListenerTask>(
        "tarsu:iq:broadcast:gamestart",
        std::string("<round>3</round><game_start_timer>") + text + "</game_start_timer>");
    EXPECT_EQ(r->game_start_timer, seconds) << text;
    EXPECT_EQ(r->round, "3");
  }
  // A query without children still yields a record, with its fields at their defaults.
  auto bare = Parse<RoundStartListenerTask>("tarsu:iq:broadcast:gamestart", "");
  EXPECT_EQ(bare->game_start_timer, 0);
  EXPECT_TRUE(bare->round.empty());
}

TEST_F(TablePushTest, DealtHand) {
  // The fraction is there to show the rounding: the start below is 1000, so the .7 is dropped.
  clock_.SetWallClockMicros(1000700000);  // 1000.7 s
  auto r = Parse<HandCardsReceivedListenerTask>(
      "tarsu:iq:player_cards",
      "<card_list><card>7</card><card>52</card><card>7</card></card_list>"
      "<bid_timer>15500</bid_timer><round_no>2</round_no>"
      "<bid_start_timer>whatever</bid_start_timer><bid_end_timer>15500</bid_end_timer>");
  EXPECT_EQ(r->from, "table-1@game.test");
  // The card list keeps the order of the push and its duplicates; it is not treated as a set.
  EXPECT_EQ(r->card_list, (std::vector<std::string>{"7", "52", "7"}));
  // This timer stays in milliseconds as sent, unlike the end timer, which becomes a time in
  // seconds.
  EXPECT_EQ(r->bid_timer, 15500);
  EXPECT_EQ(r->round_no, 2);
  // The text "whatever" is not a number, yet the start is set: the element's presence counts, and
  // the time comes from the clock.
  EXPECT_EQ(r->bid_start_timer, 1000);
  // Both parts are cut to whole seconds before they are added: 1000 + 15 = 1015. Adding first
  // would give 1000.7 + 15.5 = 1016.2, and so 1016.
  EXPECT_EQ(r->bid_end_timer, 1015);

  auto no_start = Parse<HandCardsReceivedListenerTask>("tarsu:iq:player_cards",
                                                       "<bid_end_timer>15000</bid_end_timer>");
  // Without a start element the start stays 0 and the end is counted from there, so 15000 becomes
  // 15 and not a time near now.
  EXPECT_EQ(no_start->bid_start_timer, 0);
  EXPECT_EQ(no_start->bid_end_timer, 15);
  EXPECT_TRUE(no_start->card_list.empty());
}

TEST_F(TablePushTest, TurnTimerAndCards) {
  auto r = Parse<PlayerTurnListenerTask>(
      "tarsu:iq:broadcast:turn",
      "<playerid>bob@game.test</playerid><playerindex>3</playerindex><floorcount>2</floorcount>"
      "<start_timeout>0</start_timeout><end_timeout>10000</end_timeout><timeout>10000</timeout>"
      "<card_list><card>40</card><card>41</card><card>40</card></card_list>");
  EXPECT_EQ(r->from, "table-1@game.test");
  EXPECT_EQ(r->to, "alice@game.test");
  EXPECT_EQ(r->playerid, "bob@game.test");
  EXPECT_EQ(r->playerindex, 3);
  EXPECT_EQ(r->floorcount, 2);
  // Unlike the dealt hand's start, this one is compared with the clock as a double.
  EXPECT_DOUBLE_EQ(r->start_timeout, kNow);
  EXPECT_DOUBLE_EQ(r->end_timeout, kNow + 10.0);
  // The end stays where the push put it and counts down as the clock moves.
  clock_.AdvanceTimeMillis(4250);
  // The end is an absolute time, so what remains is the end less the clock: 10 - 4.25 = 5.75 here,
  // and 0 after the further 5.75 seconds below. The tolerance allows for rounding in the
  // subtraction of large doubles.
  EXPECT_NEAR(MainApp::GetUTCTimeIntervalSinceCurrent(r->end_timeout), 5.75, 1e-6);
  clock_.AdvanceTimeMillis(5750);
  EXPECT_NEAR(MainApp::GetUTCTimeIntervalSinceCurrent(r->end_timeout), 0.0, 1e-6);
  EXPECT_EQ(r->timeout, 10000);
  EXPECT_EQ(r->card_list, (std::vector<std::string>{"40", "41", "40"}));

  auto bare = Parse<PlayerTurnListenerTask>("tarsu:iq:broadcast:turn",
                                            "<end_timeout>10000</end_timeout>");
  EXPECT_EQ(bare->start_timeout, 0);
  EXPECT_DOUBLE_EQ(bare->end_timeout, 10.0);
  // A missing index is -1, which keeps it apart from an index of 0.
  EXPECT_EQ(bare->playerindex, -1);
  EXPECT_TRUE(bare->card_list.empty());
}

// The move and the winner push name the card differently, throw_card and win_card, but both fill
// the same field. The winner push here also carries a throw_card of 1, which must not displace the
// 40.
TEST_F(TablePushTest, CardsOnTheTable) {
  auto move = Parse<MoveCardListenerTask>(
      "tarsu:iq:broadcast:move",
      "<throw_card>27</throw_card><player>bob@game.test</player><auto_turn>true</auto_turn>"
      "<index>2</index>");
  EXPECT_EQ(move->card, "27");
  EXPECT_EQ(move->player, "bob@game.test");
  EXPECT_EQ(move->auto_turn, "true");
  EXPECT_EQ(move->index, 2);
  EXPECT_TRUE(move->from.empty() && move->hand_count.empty());
  // An index that is present but not a number reads as 0, not as the -1 that a turn gives for a
  // missing one.
  EXPECT_EQ(Parse<MoveCardListenerTask>("tarsu:iq:broadcast:move", "<index>two</index>")->index,
            0);

  auto win = Parse<WinnerCardListenerTask>(
      "tarsu:iq:broadcast:winner",
      "<win_card>40</win_card><player>carol@game.test</player><index>3</index>"
      "<hand_count>4</hand_count><throw_card>1</throw_card>");
  EXPECT_EQ(win->card, "40");
  EXPECT_EQ(win->player, "carol@game.test");
  EXPECT_EQ(win->index, 3);
  EXPECT_EQ(win->hand_count, "4");

  EXPECT_EQ(Parse<SuitListenerTask>("tarsu:iq:broadcast:challcolor", "<card>14</card>")->card,
            "14");
  // An empty query of the right namespace gives a record with an empty card, not null; null is
  // kept for stanzas the listener does not take.
  EXPECT_EQ(Parse<SuitListenerTask>("tarsu:iq:broadcast:challcolor", "")->card, "");
}

TEST_F(TablePushTest, SeatUpdate) {
  auto r = Parse<UpdateSeatListenerTask>(
      "tarsu:iq:updateseat",
      "<seat index='2' event='replace'><player>bob@game.test</player><name>Bob</name>"
      "<money>900</money><level>3</level><vcard>b.png</vcard><message>Bob sat</message>"
      "<last5win>10-1x0</last5win><Winpercent>41</Winpercent></seat><seat index='3'/>");
  // Only the first seat element is read, so the second one, with index 3, leaves no trace.
  EXPECT_EQ(r->index, 2);
  EXPECT_EQ(r->event, "replace");
  EXPECT_EQ(r->player, "bob@game.test");
  EXPECT_EQ(r->name, "Bob");
  EXPECT_EQ(r->money, "900");
  EXPECT_EQ(r->level, "3");
  EXPECT_EQ(r->vcard, "b.png");
  EXPECT_EQ(r->message, "Bob sat");
  // Each character becomes one entry: 1 is "W", 0 is "L" and the dash stays. The x matches none of
  // these and is skipped, so six characters give five entries.
  EXPECT_EQ(r->last5win, (std::vector<std::string>{"W", "L", "-", "W", "L"}));
  EXPECT_EQ(r->Winpercent, "41");

  auto kill = Parse<UpdateSeatListenerTask>("tarsu:iq:updateseat",
                                            "<seat index='4' event='kill'/>");
  EXPECT_EQ(kill->index, 4);
  EXPECT_EQ(kill->event, "kill");
  EXPECT_TRUE(kill->player.empty());
  auto none = Parse<UpdateSeatListenerTask>("tarsu:iq:updateseat", "<player>x</player>");
  // The player element here lies outside any seat, so it is not read and the index keeps its
  // default.
  EXPECT_EQ(none->index, -1);
  EXPECT_TRUE(none->player.empty());
}

TEST_F(TablePushTest, Bids) {
  auto r = Parse<BetValueListenerTask>(
      "tarsu:iq:broadcast:bid",
      "<seat index='1'><playerid>alice</playerid><bid>3</bid></seat>"
      "<seat><playerid>bob</playerid><bid>x</bid></seat>"
      "<seat index='3'><playerid>carol</playerid><bid>2</bid><bid>9</bid></seat>");
  // The assertion guards the indexing below. A seat with bad or missing values still takes its
  // place in the list, so the rows stay in step with the push.
  ASSERT_EQ(r->seats.size(), 3u);
  EXPECT_EQ(r->seats[0]->index, 1);
  EXPECT_EQ(r->seats[0]->player, "alice");
  EXPECT_EQ(r->seats[0]->bid, 3);
  // The two defaults differ: a missing index attribute gives -1, while a bid that is not a number
  // gives 0.
  EXPECT_EQ(r->seats[1]->index, -1);
  EXPECT_EQ(r->seats[1]->bid, 0);
  // When a child is repeated the first one counts, so the 9 is ignored.
  EXPECT_EQ(r->seats[2]->bid, 2);
  EXPECT_TRUE(r->from.empty() && r->value.empty());
  EXPECT_TRUE(Parse<BetValueListenerTask>("tarsu:iq:broadcast:bid", "")->seats.empty());
}

TEST_F(TablePushTest, DealerAndTrump) {
  auto r = Parse<DealerTrumpListenerTask>(
      "tarsu:iq:announcedealer",
      "<dealer>carol</dealer><current_player>dave</current_player>"
      "<trump_start_timeout>77</trump_start_timeout><trump_end_timeout>8000</trump_end_timeout>"
      "<msg>Pick</msg><trump_card_list><card>1</card><card>14</card></trump_card_list>");
  EXPECT_EQ(r->dealer, "carol");
  EXPECT_EQ(r->current_player, "dave");
  // The 77 in the start element adds nothing to the start, which is the clock's time; the end lies
  // 8000 ms, or 8 seconds, after it.
  EXPECT_DOUBLE_EQ(r->trump_start_timeout, kNow);
  EXPECT_DOUBLE_EQ(r->trump_end_timeout, kNow + 8.0);
  EXPECT_EQ(r->msg, "Pick");
  EXPECT_EQ(r->trump_card_list, (std::vector<std::string>{"1", "14"}));
  auto bare = Parse<DealerTrumpListenerTask>("tarsu:iq:announcedealer",
                                             "<trump_end_timeout>8000</trump_end_timeout>");
  // As with a turn, an end without a start is counted from 0.
  EXPECT_EQ(bare->trump_start_timeout, 0);
  EXPECT_DOUBLE_EQ(bare->trump_end_timeout, 8.0);

  EXPECT_EQ(Parse<SelectedTrumpListenerTask>("tarsu:iq:broadcast:trumpcard",
                                             "<trump_card>3</trump_card>")
                ->trump_card,
            "3");
  EXPECT_EQ(Parse<SelectedTrumpListenerTask>("tarsu:iq:broadcast:trumpcard", "")->trump_card,
            "");
  auto up = Parse<StandUpTableListenerTask>("tarsu:iq:standup", "<stand_up>true</stand_up>");
  EXPECT_EQ(up->stand_up, "true");
  EXPECT_TRUE(up->error.empty());
}

TEST_F(TablePushTest, Scoreboard) {
  auto r = Parse<ScoreBoardInfoListenerTask>(
      "tarsu:iq:broadcast:leader",
      "<round round_no='1'><seat index='1'><score>3.2</score><total_score>3.2</total_score>"
      "<bid>3</bid><made>5</made><vcard>a.png</vcard><player_name>Alice</player_name>"
      "<player_ID>alice</player_ID></seat></round>"
      "<round round_no='2'><seat index='1'><score>-4</score></seat></round>"
      "<round round_no='2'><seat index='2'><score>1</score></seat></round>"
      "<round><seat index='3'/></round><round round_no='5'/>"
      "<crown>alice</crown><game_winner>alice</game_winner><game_winner>bob</game_winner>"
      "<game_winner>carol</game_winner><win_amount>1800</win_amount>"
      "<current_round>2</current_round><scoreboard_start_timeout>1</scoreboard_start_timeout>"
      "<scoreboard_end_timeout>10000</scoreboard_end_timeout>");
  // Rounds are keyed by round_no, and a round without one goes under key 0. The assertion comes
  // first because at() throws on a missing key.
  ASSERT_EQ(r->rounds.size(), 3u);  // 0, 1, 2; round 5 has no seats
  const SeatInfoStruct& a = *r->rounds.at(1)[0];
  EXPECT_EQ(a.index, 1);
  EXPECT_DOUBLE_EQ(a.score, 3.2);
  EXPECT_DOUBLE_EQ(a.total_score, 3.2);
  EXPECT_EQ(a.bid, 3);
  // Some elements land in fields of another name: made in hand_count, player_name in name and
  // player_ID in player.
  EXPECT_EQ(a.hand_count, 5);
  EXPECT_EQ(a.vcard, "a.png");
  EXPECT_EQ(a.name, "Alice");
  EXPECT_EQ(a.player, "alice");
  ASSERT_EQ(r->rounds.at(2).size(), 1u);
  EXPECT_EQ(r->rounds.at(2)[0]->index, 2);  // the later round 2 replaced the earlier
  EXPECT_EQ(r->rounds.at(0)[0]->index, 3);
  EXPECT_EQ(r->crown, "alice");
  EXPECT_EQ(r->game_winners, (std::vector<std::string>{"alice", "bob", "carol"}));
  // The list keeps each game_winner in order, while the single field is overwritten by each in
  // turn and ends with the last.
  EXPECT_EQ(r->game_winner, "carol");
  EXPECT_EQ(r->win_amount, "1800");
  EXPECT_EQ(r->current_round, 2);
  EXPECT_DOUBLE_EQ(r->scoreboard_start_timeout, kNow);
  EXPECT_DOUBLE_EQ(r->scoreboard_end_timeout, kNow + 10);
  // The parser leaves this display flag unset; it is not part of the push.
  EXPECT_FALSE(r->show_winners);
  // A copy keeps every round by its key, the unnumbered one included, in rows of its own.
  ScoreBoardInfoStruct copy(*r);
  ASSERT_EQ(copy.rounds.size(), 3u);
  // The rows are held by shared pointers, so copying the map alone would leave both records with
  // the same rows, and a change to one would show in the other. The differing pointers show that
  // the copy made new rows.
  EXPECT_NE(copy.rounds.at(0)[0], r->rounds.at(0)[0]);
  EXPECT_EQ(copy.rounds.at(0)[0]->index, 3);
  EXPECT_EQ(copy.rounds.at(2)[0]->index, 2);

  auto empty = Parse<ScoreBoardInfoListenerTask>("tarsu:iq:broadcast:leader", "");
  EXPECT_TRUE(empty->rounds.empty() && empty->game_winners.empty());
  EXPECT_EQ(empty->scoreboard_end_timeout, 0);
}

// A null result means that the push is not the listener's own, which differs from the default
// record given for an empty query of its own. The foreign push carries a seat on purpose: a parser
// that looked only at the body, not at the namespace, would accept it. The stanza without a child
// makes sure that the query is checked before it is read.
TEST_F(TablePushTest, EachListenerTakesOnlyItsOwnQuery) {
  // Every parser of this group against a push of another namespace and a
  // stanza without any child.
  auto other = Push("tarsu:iq:not-a-push", "<seat index='1'/>");
  auto empty = Xml("<iq xmlns='jabber:client' type='set' id='x'/>");
  // These are borrowed pointers; the two owners above must outlive the loop.
  for (const buzz::XmlElement* iq : {other.get(), empty.get()}) {
    EXPECT_EQ(RoundStartListenerTask::Parse(iq), nullptr);
    EXPECT_EQ(HandCardsReceivedListenerTask::Parse(iq), nullptr);
    EXPECT_EQ(PlayerTurnListenerTask::Parse(iq), nullptr);
    EXPECT_EQ(MoveCardListenerTask::Parse(iq), nullptr);
    EXPECT_EQ(WinnerCardListenerTask::Parse(iq), nullptr);
    EXPECT_EQ(SuitListenerTask::Parse(iq), nullptr);
    EXPECT_EQ(UpdateSeatListenerTask::Parse(iq), nullptr);
    EXPECT_EQ(BetValueListenerTask::Parse(iq), nullptr);
    EXPECT_EQ(DealerTrumpListenerTask::Parse(iq), nullptr);
    EXPECT_EQ(SelectedTrumpListenerTask::Parse(iq), nullptr);
    EXPECT_EQ(StandUpTableListenerTask::Parse(iq), nullptr);
    EXPECT_EQ(ScoreBoardInfoListenerTask::Parse(iq), nullptr);
  }
}

}  // namespace
