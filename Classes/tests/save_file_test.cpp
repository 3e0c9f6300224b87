// The offline save file: its exact format, reading it back, the checks that
// turn a corrupt or inconsistent file into a fresh game, and failed writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Classes/Generator.h"
#include "Classes/JsonReadAndWrite.h"
#include "Classes/TarsuViewController.h"
#include "Classes/tests/offline_test_support.h"

namespace {

using namespace Tarsu_Jabber;
using offline_test::C;
using offline_test::SavedTable;

// Round 2, eleven tricks made, seat 3 led the twelfth and seat 4 followed;
// the player's turn.
std::unique_ptr<TableInfoStruct> MidTrick() {
  // Hands in seat order, then the cards on the table by seat, then the card led. Seats 1 and 2
  // hold two cards and seats 3 and 4 one, because the latter have already played to this trick.
  auto t = SavedTable("GENERATOR_THROW_CARD", {{"HK", "H3"}, {"C2", "D9"}, {"D5"}, {"S9"}},
                      {{3, "H5"}, {4, "HQ"}}, "H5");
  t->bid_type = "1";
  t->game_state = 6;
  t->winner_index = 3;
  t->hand.round_no = 2;
  t->announcedealer.dealer = "2";
  // 3 + 4 + 2 + 2 = 11 tricks. With two cards in hand, or one in hand and one on the table, each
  // seat comes to 13, a sum that a change here must keep if the table is to stay consistent.
  const int made[] = {3, 4, 2, 2};
  const int bids[] = {3, 4, 2, 1};
  // A whole, a fractional and a negative total, so the file's number format is tried on each: 2.0,
  // 3.2 and -4.0.
  const double totals[] = {2, 3.2, -4, 1.1};
  for (int k = 0; k < 4; ++k) {
    t->seats[k]->hand_count = made[k];
    t->seats[k]->bid = bids[k];
    t->seats[k]->total_score = totals[k];
  }
  // Play goes round from seat 3 over seat 4 to seat 1, so the turn has to be 1 for the table to
  // hold together.
  t->turn.playerindex = 1;
  t->turn.playerid = "1";
  // The file stores cards as numbers in steps of 13 per suit, clubs first, then diamonds, hearts
  // and spades: HK is 26 + 13 = 39, D9 is 13 + 9 = 22.
  t->turn.card_list = {C("HK")};
  t->scoreboardinfo.current_round = 1;
  t->scoreboardinfo.crown = "2";
  for (int k = 0; k < 4; ++k) {
    // A new row copied from the seat, not the seat's own pointer; clearing the cards of a shared
    // row would empty the hand at the table as well.
    auto row = std::make_shared<SeatInfoStruct>(*t->seats[k]);
    row->cards.clear();
    row->score = totals[k];
    t->scoreboardinfo.rounds[1].push_back(row);
  }
  return t;
}

std::string Serialized(TableInfoStruct* table) {
  // The table stays with the caller, which can compare it with the result afterwards.
  Generator server(table);
  return JsonReadAndWrite::serialize(&server);
}

class SaveFileTest : public ::testing::Test {
 protected:
  void writeFile(const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the test reads it.
    std::ofstream(JsonReadAndWrite::getFilePath(), std::ios::binary) << text;
  }
  bool fileExists() { return std::filesystem::exists(JsonReadAndWrite::getFilePath()); }

  offline_test::OfflineFixture fixture_;
};

TEST_F(SaveFileTest, ExactFormat) {
  auto table = MidTrick();
  // Compared as one text, so the order of members, the repeated m_tableId and the decimal point on
  // whole totals are all part of the format. Cards and ids are written as texts, counts and scores
  // as numbers.
  const std::string expected =
      R"({"m_tableId":"offline","m_maxRounds":2,"m_maxPlayers":"4","m_tableInformation":"",)"
      R"("m_bidType":"1","m_tableType":0,"m_penaltyChips":"","m_winPot":"","m_tableId":"offline",)"
      R"("m_timeout":"","m_currentTimeout":"","m_currentTurnIndex":-1,"m_DealerPlayerId":"2",)"
      R"("m_tableState":"","m_roundNo":2,"m_winnerIndex":3,"m_gameState":6,"m_SuitCard":"31",)"
      R"("m_generatorState":"GENERATOR_THROW_CARD","m_seats":[)"
      R"({"m_playerId":"1","m_playerName":"You","m_index":1,"m_totalScore":2.0,"m_bet":3,)"
      R"("m_handsMade":3,"m_cards":[{"m_cardBaseVal":"39"},{"m_cardBaseVal":"29"}]},)"
      R"({"m_playerId":"2","m_playerName":"Bot 2","m_index":2,"m_totalScore":3.2,"m_bet":4,)"
      R"("m_handsMade":4,"m_cards":[{"m_cardBaseVal":"2"},{"m_cardBaseVal":"22"}]},)"
      R"({"m_playerId":"3","m_playerName":"Bot 3","m_index":3,"m_totalScore":-4.0,"m_bet":2,)"
      R"("m_handsMade":2,"m_cards":[{"m_cardBaseVal":"18"}]},)"
      R"({"m_playerId":"4","m_playerName":"Bot 4","m_index":4,"m_totalScore":1.1,"m_bet":1,)"
      R"("m_handsMade":2,"m_cards":[{"m_cardBaseVal":"48"}]}],)"
      R"("m_turnIndex":1,"m_nextPlayerId":"1","m_ValidCards":[{"m_cardBaseVal":"39"}],)"
      R"("m_mapOfPlayerAndCard":{"m_arrayOfPlayerAndCard":[{"m_index":3,"m_card":"31"},)"
      R"({"m_index":4,"m_card":"38"}]},"m_RoundAndSeatsMap":[{"m_roundNo":1,"m_seats":[)"
      R"({"m_index":1,"m_bet":3,"m_handsMade":3,"m_score":2.0,"m_totalScore":2.0,"m_playerName":"You","m_playerId":"1"},)"
      R"({"m_index":2,"m_bet":4,"m_handsMade":4,"m_score":3.2,"m_totalScore":3.2,"m_playerName":"Bot 2","m_playerId":"2"},)"
      R"({"m_index":3,"m_bet":2,"m_handsMade":2,"m_score":-4.0,"m_totalScore":-4.0,"m_playerName":"Bot 3","m_playerId":"3"},)"
      R"({"m_index":4,"m_bet":1,"m_handsMade":2,"m_score":1.1,"m_totalScore":1.1,"m_playerName":"Bot 4","m_playerId":"4"}]}],)"
      R"("m_CurrentRound":1,"m_crownPlayerId":"2"})";
  EXPECT_EQ(Serialized(table.get()), expected);
}

TEST_F(SaveFileTest, OptionalMembersAreLeftOut) {
  // Before the first deal: no floor, no scoreboard, no turn, no dealer.
  Generator fresh(std::unique_ptr<TableInfoStruct>(Generator::getTableInfo()).get());
  const std::string text = JsonReadAndWrite::serialize(&fresh);
  for (const char* name : {"m_mapOfPlayerAndCard", "m_RoundAndSeatsMap", "m_CurrentRound",
                           "m_crownPlayerId", "m_turnIndex", "m_ValidCards", "m_DealerPlayerId"}) {
    EXPECT_EQ(text.find(name), std::string::npos) << name;
  }
  EXPECT_NE(text.find(R"("m_generatorState":"GENERATOR_START_GAME")"), std::string::npos);
  EXPECT_NE(text.find(R"("m_roundNo":1)"), std::string::npos);
  // A turn of a computer player carries no legal cards.
  auto table = MidTrick();
  // The list of legal cards from MidTrick is still filled in here; the writer drops it because the
  // turn is no longer seat 1's.
  table->turn.playerindex = 4;
  table->turn.playerid = "4";
  const std::string other = Serialized(table.get());
  // m_mapOf directly after the player id shows that no m_ValidCards stands between them.
  EXPECT_NE(other.find(R"("m_turnIndex":4,"m_nextPlayerId":"4","m_mapOf)"), std::string::npos);
  // Only the offline server is written.
  TarsuGame online(table.get());
  // A game that is not the offline server serializes to an empty text, and the file writer reports
  // that as a failure.
  EXPECT_EQ(JsonReadAndWrite::serialize(&online), "");
  std::string error;
  EXPECT_FALSE(JsonReadAndWrite::getInstance()->createJsonFileForObject(&online, &error));
  EXPECT_EQ(error, "Can't write the JSON string to the file!");
}

TEST_F(SaveFileTest, ReadsBackWhatWasWritten) {
  auto table = MidTrick();
  // Starts as false so that the reader has to set it; the tests of corrupt texts start with true
  // for the same reason.
  bool valid = false;
  std::unique_ptr<TableInfoStruct> r = JsonReadAndWrite::parse(Serialized(table.get()), &valid);
  ASSERT_TRUE(valid);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->from, "offline");
  EXPECT_EQ(r->max_rounds, 2);
  EXPECT_EQ(r->maxplayers, "4");
  EXPECT_EQ(r->bid_type, "1");
  EXPECT_EQ(r->type, "offline");  // whatever was saved
  EXPECT_EQ(r->current_turn, -1);
  EXPECT_EQ(r->announcedealer.dealer, "2");
  EXPECT_EQ(r->hand.round_no, 2);
  EXPECT_EQ(r->winner_index, 3);
  EXPECT_EQ(r->game_state, 6);
  EXPECT_EQ(r->suit_card, C("H5"));
  EXPECT_EQ(r->tablestate, "GENERATOR_THROW_CARD");
  ASSERT_EQ(r->seats.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    const SeatInfoStruct& a = *table->seats[k];
    const SeatInfoStruct& b = *r->seats[k];
    EXPECT_EQ(b.index, a.index);
    EXPECT_EQ(b.player, a.player);
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.bid, a.bid);
    EXPECT_EQ(b.hand_count, a.hand_count);
    EXPECT_EQ(b.total_score, a.total_score);
    EXPECT_EQ(b.cards, a.cards);
    // Compares pointers, not contents: the reader puts each seat's row into the bids as well, so a
    // bid or trick written through one list shows in the other.
    EXPECT_EQ(r->bids.seats[k], r->seats[k]);  // the same row
  }
  // The file has no list of its own for the player's hand; the reader fills it from the cards of
  // seat 1.
  EXPECT_EQ(r->hand.card_list, table->seats[0]->cards);
  EXPECT_EQ(r->turn.playerindex, 1);
  EXPECT_EQ(r->turn.playerid, "1");
  EXPECT_EQ(r->turn.card_list, std::vector<std::string>{C("HK")});
  EXPECT_EQ(r->floor_cards, table->floor_cards);
  EXPECT_EQ(r->scoreboardinfo.current_round, 1);
  EXPECT_EQ(r->scoreboardinfo.crown, "2");
  ASSERT_EQ(r->scoreboardinfo.rounds.at(1).size(), 4u);
  EXPECT_EQ(r->scoreboardinfo.rounds.at(1)[2]->score, -4);
  EXPECT_EQ(r->scoreboardinfo.rounds.at(1)[1]->total_score, 3.2);
  EXPECT_EQ(r->scoreboardinfo.rounds.at(1)[3]->name, "Bot 4");
  // Written but not read back.
  EXPECT_TRUE(r->timeout.empty());
  EXPECT_TRUE(r->current_timeout.empty());
}

TEST_F(SaveFileTest, ReadingRules) {
  // The temporary table lives until the end of the whole statement, so the pointer stays good
  // while the text is made.
  const std::string text = Serialized(MidTrick().get());
  // The first of two members of one name counts.
  std::string twice = text;
  // Position 1 is just behind the opening brace, so the inserted member comes before the one
  // already in the text and wins. The m_gameState inserted further down beats the saved 6 in the
  // same way.
  twice.insert(1, R"("m_generatorState":"GENERATOR_TURN_MISSED",)");
  EXPECT_EQ(JsonReadAndWrite::parse(twice)->tablestate, "GENERATOR_TURN_MISSED");
  // Members not listed are ignored; a saved table state of 12 resumes as 10.
  std::string odd = text;
  odd.insert(1, R"("m_extra":[1,2],"m_gameState":12,)");
  std::unique_ptr<TableInfoStruct> r = JsonReadAndWrite::parse(odd);
  // The reader hands the 12 on unchanged; it is the server built from the table that turns it into
  // STATE_RESET.
  EXPECT_EQ(r->game_state, 12);
  Generator server(r.get());
  EXPECT_EQ(server.getGameState(), STATE_RESET);
  EXPECT_EQ(server.getNextState(), GENERATOR_THROW_CARD);
  EXPECT_EQ(server.getRound(), 2);
  // The text ends at its first NUL.
  EXPECT_EQ(JsonReadAndWrite::parse(text + std::string(1, '\0') + "garbage")->tablestate,
            "GENERATOR_THROW_CARD");
  // With the NUL in front the text counts as empty, and empty gives null, whereas malformed text
  // gives a fresh table.
  EXPECT_EQ(JsonReadAndWrite::parse(std::string(1, '\0') + text), nullptr);
  EXPECT_EQ(JsonReadAndWrite::parse(""), nullptr);
  // Inside an element a missing member reads as 0 or an empty text.
  std::string sparse = text;
  const std::string row = R"({"m_index":2,"m_bet":4,"m_handsMade":4,"m_score":3.2,)";
  // Cuts the first four members out of seat 2's scoreboard row and leaves the total, name and id,
  // so the player id below still reads as 2 while the rest falls back to 0.
  sparse.replace(sparse.find(row), row.size(), "{");
  r = JsonReadAndWrite::parse(sparse);
  ASSERT_EQ(r->scoreboardinfo.rounds[1].size(), 4u);
  const SeatInfoStruct& bare = *r->scoreboardinfo.rounds[1][1];
  EXPECT_EQ(bare.index, 0);
  EXPECT_EQ(bare.bid, 0);
  EXPECT_EQ(bare.hand_count, 0);
  EXPECT_EQ(bare.score, 0);
  EXPECT_EQ(bare.player, "2");
  // A saved game without a step (the game was over) gives a fresh game.
  std::string over = text;
  // The erased length takes in the trailing comma, so what remains is still well-formed.
  over.erase(over.find(R"("m_generatorState")"), std::string(R"("m_generatorState":"GENERATOR_THROW_CARD",)").size());
  bool valid = false;
  EXPECT_TRUE(JsonReadAndWrite::parse(over, &valid)->tablestate.empty());
  // valid tells the two kinds of fresh game apart: a finished game and a corrupt file both give an
  // empty step, but only the corrupt one reports false.
  EXPECT_TRUE(valid);
}

// One way to spoil a consistent table. The change is made to the table before it is written, so
// the reader gets well-formed text whose contents do not agree.
struct CorruptCase {
  const char* name;
  std::function<void(TableInfoStruct&)> change;
};

TEST_F(SaveFileTest, InconsistentTablesGiveAFreshGame) {
  // Each case is applied to a new MidTrick table, so its damage does not add to another's. Nine
  // tricks for seat 1, for example, make 9 + 4 + 2 + 2 = 17, more than the 13 a round can have.
  const std::vector<CorruptCase> cases = {
      {"three seats", [](TableInfoStruct& t) { t.seats.pop_back(); }},
      {"seats out of order", [](TableInfoStruct& t) { std::swap(t.seats[1], t.seats[2]); }},
      {"a player id that is not the seat", [](TableInfoStruct& t) { t.seats[2]->player = "7"; }},
      {"a card beyond the deck", [](TableInfoStruct& t) { t.seats[1]->cards[0] = "53"; }},
      {"a card that is no number", [](TableInfoStruct& t) { t.seats[1]->cards[0] = "abc"; }},
      {"a card in another spelling", [](TableInfoStruct& t) { t.seats[1]->cards[0] = "02"; }},
      {"a card held twice", [](TableInfoStruct& t) { t.seats[1]->cards[0] = t.seats[0]->cards[0]; }},
      {"a card in a hand and on the table",
       [](TableInfoStruct& t) { t.seats[1]->cards[0] = t.floor_cards[3]; }},
      {"a hand one card too long", [](TableInfoStruct& t) { t.seats[2]->cards.push_back(C("C5")); }},
      {"more tricks than cards dealt", [](TableInfoStruct& t) { t.seats[0]->hand_count = 9; }},
      {"a card on the table out of turn",
       [](TableInfoStruct& t) {
         // Seat 2 plays straight after seat 3, skipping seat 4. Moving one card out of seat 2's
         // hand and one into seat 4's keeps both at 13 with the 11 tricks made, so the order of
         // play is what is left to object to.
         t.floor_cards.erase(4);
         t.floor_cards[2] = C("HQ");
         t.seats[1]->cards.pop_back();
         t.seats[3]->cards.push_back(C("C9"));
       }},
      {"a lead card that is not the leader's", [](TableInfoStruct& t) { t.suit_card = t.floor_cards[4]; }},
      {"a step that never ends", [](TableInfoStruct& t) { t.tablestate = "GENERATOR_CARD_THROWN_SUCCESS"; }},
      {"a computer player's step on the player's turn",
       [](TableInfoStruct& t) { t.tablestate = "GENERATE_BOT_CARD"; }},
      {"bids awaited in the middle of a round", [](TableInfoStruct& t) { t.tablestate = "GENERATOR_BID_MISSED"; }},
      {"a round beyond the table's rounds", [](TableInfoStruct& t) { t.hand.round_no = 3; }},
      {"a trick winner that is no seat", [](TableInfoStruct& t) { t.winner_index = 9; }},
      {"a turn of no seat", [](TableInfoStruct& t) { t.turn.playerindex = 6; }},
      {"no rounds at all", [](TableInfoStruct& t) { t.max_rounds = 0; }},
  };
  for (const CorruptCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto table = MidTrick();
    c.change(*table);
    bool valid = true;
    std::unique_ptr<TableInfoStruct> r = JsonReadAndWrite::parse(Serialized(table.get()), &valid);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(valid);
    // A rejected file yields a table without step or seats, and none of the damaged data is
    // carried over.
    EXPECT_TRUE(r->tablestate.empty());
    EXPECT_TRUE(r->seats.empty());
  }
  // The unchanged table passes, which shows that the cases fail because of their changes and not
  // because of MidTrick itself.
  bool valid = false;
  JsonReadAndWrite::parse(Serialized(MidTrick().get()), &valid);
  EXPECT_TRUE(valid);
}

TEST_F(SaveFileTest, MalformedTextsGiveAFreshGame) {
  const std::string text = Serialized(MidTrick().get());
  auto replaced = [&text](const std::string& from, const std::string& to) {
    std::string out = text;
    // Changes the first match only, in a copy. The text looked for has to occur, since with npos
    // as the position replace throws std::out_of_range.
    out.replace(out.find(from), from.size(), to);
    return out;
  };
  // The first four are no complete JSON object. The others alter one place each: a number given as
  // text or a text as a number, an element or list of the wrong shape, a fraction for a whole
  // number, and 99999999999, which is more than the 2147483647 of a 32-bit int.
  const std::vector<std::string> texts = {
      "{",
      "not json",
      "[]",
      "42",
      replaced(R"("m_maxRounds":2)", R"("m_maxRounds":"2")"),
      replaced(R"("m_generatorState":"GENERATOR_THROW_CARD")", R"("m_generatorState":3)"),
      replaced(R"("m_bet":4)", R"("m_bet":"4")"),
      replaced(R"("m_totalScore":3.2)", R"("m_totalScore":"3.2")"),
      replaced(R"({"m_cardBaseVal":"22"})", R"("22")"),
      replaced(R"({"m_cardBaseVal":"22"})", R"({"m_cardBaseVal":22})"),
      replaced(R"("m_seats":[{"m_playerId":"1")", R"("m_seats":{"a":[{"m_playerId":"1")"),
      replaced(R"("m_mapOfPlayerAndCard":{)", R"("m_mapOfPlayerAndCard":{"x":1},"y":{)"),
      replaced(R"("m_roundNo":2)", R"("m_roundNo":2.5)"),
      replaced(R"("m_winnerIndex":3)", R"("m_winnerIndex":99999999999)"),
  };
  for (const std::string& t : texts) {
    bool valid = true;
    std::unique_ptr<TableInfoStruct> r = JsonReadAndWrite::parse(t, &valid);
    ASSERT_NE(r, nullptr) << t;
    EXPECT_FALSE(valid) << t;
    EXPECT_TRUE(r->tablestate.empty()) << t;
  }
}

TEST_F(SaveFileTest, TheFile) {
  JsonReadAndWrite* file = JsonReadAndWrite::getInstance();
  EXPECT_EQ(file->getGameData(), nullptr);  // none
  writeFile("");
  EXPECT_EQ(file->getGameData(), nullptr);  // empty

  // A corrupt file is cleared and gives a fresh game.
  writeFile("{\"m_seats\":");
  // getGameData hands over a raw pointer that the caller owns, hence the unique_ptr here and the
  // reset further down.
  std::unique_ptr<TableInfoStruct> r(file->getGameData());
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->tablestate.empty());
  EXPECT_FALSE(fileExists());

  // The server writes through a temporary file; the file holds the text.
  auto table = MidTrick();
  Generator server(table.get());
  std::string error;
  ASSERT_TRUE(file->createJsonFileForObject(&server, &error));
  EXPECT_TRUE(error.empty());
  std::ifstream in(JsonReadAndWrite::getFilePath());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), JsonReadAndWrite::serialize(&server));
  EXPECT_FALSE(std::filesystem::exists(JsonReadAndWrite::getFilePath() + ".tmp"));
  r.reset(file->getGameData());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->tablestate, "GENERATOR_THROW_CARD");
  // Reading a good file leaves it in place; of the files read here only the corrupt one was
  // removed.
  EXPECT_TRUE(fileExists());

  file->clearData();
  EXPECT_FALSE(fileExists());
  EXPECT_EQ(file->getGameData(), nullptr);
}

TEST_F(SaveFileTest, AFailedWriteIsReportedAndTheAppGoesOn) {
  AppController& c = fixture_.controller();
  // Starts an offline game, so that the current game is one the writer accepts and the failure
  // below comes from the path alone.
  c.playOffline();
  fixture_.tick();
  std::filesystem::create_directory(JsonReadAndWrite::getFilePath());  // cannot be replaced
  std::string error;
  EXPECT_FALSE(JsonReadAndWrite::getInstance()->createJsonFileForObject(c.getCurrentGame(), &error));
  EXPECT_EQ(error, JsonReadAndWrite::kWriteError);
  // The path is still blocked while the app goes to the background and returns; both flags and a
  // game that is still there show that it carries on.
  c.applicationDidEnterBackground();
  EXPECT_TRUE(c.IsApplicationRunningInBackground());
  c.applicationWillEnterForeground();
  EXPECT_FALSE(c.IsApplicationRunningInBackground());
  EXPECT_NE(c.getCurrentGame(), nullptr);
  // Takes the directory away again so that it does not stand in the way of a later test's save
  // file; it is empty, which remove requires.
  std::filesystem::remove(JsonReadAndWrite::getFilePath());
}

}  // namespace
