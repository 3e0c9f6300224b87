// Table protocol records: defaults, and what a copy shares and what it owns.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/TarsuJabberRecords.h"

namespace {

using namespace Tarsu_Jabber;

// Pins down the starting values of the table protocol's records and what their copies share. Seat
// rows are held through shared pointers: a copy of the bids takes over the pointers, so a change
// made through one copy shows in the other, while a copied or assigned scoreboard gets new rows
// for its rounds. Row builds such a shared row, and the tests compare addresses to tell sharing
// from owning and values to tell that the contents came along.
SeatRow Row(int index, const std::string& player, int bid = 0) {
  auto row = std::make_shared<SeatInfoStruct>();
  row->index = index;
  row->player = player;
  row->bid = bid;
  return row;
}

TEST(Records, Defaults) {
  SeatInfoStruct seat;
  // Starting values differ between the records: a seat's index, the turn's playerindex and
  // current_turn begin at -1, but winner_index begins at 0, so one check for "not set yet" does
  // not fit them all.
  EXPECT_EQ(seat.index, -1);
  EXPECT_EQ(seat.bid, 0);
  EXPECT_EQ(seat.score, 0);
  EXPECT_EQ(seat.total_score, 0);
  EXPECT_EQ(seat.hand_count, 0);
  EXPECT_TRUE(seat.player.empty() && seat.name.empty() && seat.event.empty());
  EXPECT_TRUE(seat.last5win.empty() && seat.cards.empty() && seat.Winpercent.empty());

  TurnReceivedStruct turn;
  EXPECT_EQ(turn.playerindex, -1);
  EXPECT_EQ(turn.start_timeout, 0);
  EXPECT_EQ(turn.end_timeout, 0);
  EXPECT_TRUE(turn.card_list.empty());

  TableInfoStruct table;
  EXPECT_EQ(table.current_turn, -1);
  EXPECT_EQ(table.winner_index, 0);
  EXPECT_EQ(table.game_state, 0);
  EXPECT_EQ(table.max_rounds, 0);
  EXPECT_TRUE(table.tablestate.empty() && table.type.empty() && table.from.empty());
  EXPECT_EQ(table.turn.playerindex, -1);
  EXPECT_TRUE(table.seats.empty() && table.floor_cards.empty() && table.bids.seats.empty());

  PrivateTableInfoStruct priv;
  EXPECT_EQ(priv.public_rounds, 1);
  EXPECT_EQ(priv.variation_rounds, 1);
  GameModeInfoStruct modes;
  // The default of 1 has to hold inside the enclosing record too, not just in a record built
  // alone.
  EXPECT_EQ(modes.private_table.public_rounds, 1);
  EXPECT_TRUE(modes.public_table.default_boot.empty());

  LeaderInfoStruct leader;
  EXPECT_EQ(leader.status, "offline");
  EXPECT_TRUE(leader.rank.empty() && leader.name.empty() && leader.money.empty());

  EXPECT_EQ(TableCardReceivedStruct().index, 0);
  EXPECT_TRUE(TableCardReceivedStruct().auto_turn.empty());
  EXPECT_EQ(RoundStartStruct().game_start_timer, 0.0f);
  EXPECT_EQ(DailyBonusStruct().today, 0);
  EXPECT_EQ(TarsuHandCardsReceivedStruct().round_no, 0);
  ScoreBoardInfoStruct board;
  EXPECT_FALSE(board.show_winners);
  EXPECT_EQ(board.current_round, 0);
}

TEST(Records, BidsCopySharesItsRows) {
  BetValueStruct bids;
  bids.from = "table@games";
  bids.seats = {Row(1, "a", 3), Row(2, "b", 2)};
  BetValueStruct copy(bids);
  EXPECT_EQ(copy.from, "table@games");
  copy.seats[1]->hand_count = 4;  // the model writes tricks made through its copy
  EXPECT_EQ(bids.seats[1]->hand_count, 4);
  EXPECT_EQ(copy.seats[0].get(), bids.seats[0].get());
}

TEST(Records, ScoreboardCopyOwnsEveryRoundUnderItsKey) {
  ScoreBoardInfoStruct board;
  board.crown = "b";
  board.current_round = 5;
  board.game_winners = {"b"};
  board.rounds[1] = {Row(1, "a"), Row(2, "b")};
  board.rounds[2] = {Row(1, "a"), Row(2, "b")};
  board.rounds[5] = {Row(1, "a")};  // keys need not run 1..N
  // A value other than the default, so the check on the copy can tell a copied row from a newly
  // built one.
  board.rounds[2][1]->total_score = 3.2;

  ScoreBoardInfoStruct copy(board);
  ASSERT_EQ(copy.rounds.size(), 3u);
  // Walking the source's own keys covers the gap between 2 and 5: a copy that numbered its rounds
  // 1 to 3 would fail at key 5.
  for (const auto& [round, rows] : board.rounds) {
    // Checked before the copy is indexed, because operator[] would quietly insert an empty round
    // for a key that is not there.
    ASSERT_EQ(copy.rounds.count(round), 1u) << round;
    ASSERT_EQ(copy.rounds[round].size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_NE(copy.rounds[round][i].get(), rows[i].get());
      EXPECT_EQ(copy.rounds[round][i]->player, rows[i]->player);
    }
  }
  EXPECT_EQ(copy.rounds[2][1]->total_score, 3.2);
  EXPECT_EQ(copy.crown, "b");
  EXPECT_EQ(copy.current_round, 5);
  EXPECT_EQ(copy.game_winners, board.game_winners);

  copy.rounds[1][0]->score = -4;
  EXPECT_EQ(board.rounds[1][0]->score, 0);

  ScoreBoardInfoStruct assigned;
  // Round 9 exists only in the target, so its absence afterwards shows that assignment replaces
  // the rounds and does not merge them.
  assigned.rounds[9] = {Row(1, "z")};
  assigned = board;
  EXPECT_EQ(assigned.rounds.count(9), 0u);
  EXPECT_NE(assigned.rounds[5][0].get(), board.rounds[5][0].get());
}

TEST(Records, SnapshotHoldsABiddingRowOnceInBothLists) {
  // A weak pointer sees how many holders the row has without being one of them.
  std::weak_ptr<SeatInfoStruct> watched;
  std::unique_ptr<BetValueStruct> kept;
  {
    auto table = std::make_unique<TableInfoStruct>();
    SeatRow row = Row(2, "b", 3);
    watched = row;
    table->seats.push_back(row);
    table->bids.seats.push_back(row);
    // Drops the test's own pointer, which leaves the seats and the bids as the two holders.
    // Copying the bids makes three, destroying the table takes two away, and the copy is left as
    // the last one.
    row.reset();
    EXPECT_EQ(watched.use_count(), 2);
    kept = std::make_unique<BetValueStruct>(table->bids);
    table.reset();
    EXPECT_FALSE(watched.expired());  // still held by the copy of the bids
  }
  kept.reset();
  EXPECT_TRUE(watched.expired());  // destroyed once, when the last holder went
}

TEST(Records, CardRecordCopiesFromAPointer) {
  TableCardReceivedStruct card;
  card.player = "p";
  card.card = "40";
  card.index = 3;
  card.auto_turn = "true";
  card.hand_count = "2";
  TableCardReceivedStruct copy(&card);
  EXPECT_EQ(copy.player, "p");
  EXPECT_EQ(copy.card, "40");
  EXPECT_EQ(copy.index, 3);
  EXPECT_EQ(copy.auto_turn, "true");
  EXPECT_EQ(copy.hand_count, "2");
  // The cast selects the constructor that takes a pointer; a null source has to leave the card
  // empty.
  TableCardReceivedStruct none(static_cast<const TableCardReceivedStruct*>(nullptr));
  EXPECT_TRUE(none.card.empty());
}

TEST(Records, LobbyRecordsCopyMemberByMember) {
  GameModeInfoStruct modes;
  modes.public_table.boot = {"100", "500"};
  modes.private_table.variation_rounds = 3;
  GameModeInfoStruct copy(modes);
  copy.public_table.boot.push_back("1000");
  EXPECT_EQ(modes.public_table.boot.size(), 2u);
  EXPECT_EQ(copy.private_table.variation_rounds, 3);

  DealerInfoStruct dealer;
  dealer.trump_card_list = {"1", "14"};
  DealerInfoStruct dealerCopy(dealer);
  EXPECT_EQ(dealerCopy.trump_card_list, dealer.trump_card_list);
}

}  // namespace
