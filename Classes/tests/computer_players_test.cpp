// The computer players' rules: bids, the player's legal cards and the card a
// computer player chooses.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Generator.h"
#include "Classes/tests/offline_test_support.h"

namespace {

using offline_test::C;
using offline_test::Cards;
using offline_test::SavedTable;

// Runs the rules for computer players one at a time, without playing a game. SavedTable builds a
// table in a given state from the hands, the cards on the floor and the card led; a Generator made
// from it then answers one call. Bids are read from the seat, legal cards from the returned list,
// and a played card from what is missing in the hand afterwards. Hands and getSeats() count from 0
// with the player first, while generateBotCard takes a seat number from 1, so seat 2 is index 1.
class ComputerPlayersTest : public ::testing::Test {
 protected:
  offline_test::OfflineFixture fixture_;
};

struct BidCase {
  const char* name;
  std::vector<std::string> hand;
  int position;
  int bid;
};

// Each case fills one hand and reads that seat's bid. Position 0 is the player, who gets 2 even
// with four Aces and four Kings.
TEST_F(ComputerPlayersTest, Bids) {
  const std::vector<BidCase> cases = {
      {"five spades and three high cards",
       {"SA", "SK", "S5", "S4", "S3", "HK", "H2", "H3", "H4", "D2", "D3", "C2", "C3"}, 1, 3},
      {"six low spades and no high card",
       {"S2", "S3", "S4", "S5", "S6", "S7", "H2", "H3", "H4", "D2", "D3", "C2", "C3"}, 2, 3},
      {"five spades with only the Ace",
       {"SA", "S2", "S3", "S4", "S5", "H2", "H3", "H4", "D2", "D3", "D4", "C2", "C3"}, 3, 3},
      {"no high card and four spades",
       {"S2", "S3", "S4", "S5", "H2", "H3", "H4", "D2", "D3", "D4", "C2", "C3", "C4"}, 1, 1},
      {"Aces, Kings and high spades",
       {"CA", "DK", "SQ", "SJ", "S10", "H2", "H3", "H4", "D2", "D3", "D4", "C2", "C3"}, 2, 4},
      {"the player always bids 2",
       {"SA", "SK", "SQ", "SJ", "CA", "DA", "HA", "CK", "DK", "HK", "S2", "S3", "S4"}, 0, 2},
  };
  for (const BidCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The other three hands stay empty, so the bid can come from this hand alone.
    std::vector<std::vector<std::string>> hands(4);
    hands[c.position] = c.hand;
    // Declared before the server, which gets a raw pointer to it, and so destroyed after it.
    auto table = SavedTable("GENERATOR_BID_MISSED", hands);
    Generator server(table.get());
    server.setBotBids(c.position);
    EXPECT_EQ(server.getSeats()[c.position]->bid, c.bid);
  }
}

struct LegalCase {
  const char* name;
  std::map<int, std::string> floor;  // seat index to card
  std::string lead;
  std::vector<std::string> hand;
  std::vector<std::string> legal;
};

// The choice narrows in steps: cards of the led suit that beat the floor, else all cards of that
// suit, else the spades, else the whole hand. With HQ on the floor, HK, H3 and CA leave just HK;
// with HA there as well nothing beats it, and both HK and H3 are legal.
TEST_F(ComputerPlayersTest, LegalCards) {
  const std::vector<LegalCase> cases = {
      {"only the card that beats", {{4, "HQ"}}, "HQ", {"HK", "H3", "CA"}, {"HK"}},
      {"no card beats: every card of the suit", {{3, "HQ"}, {4, "HA"}}, "HQ", {"HK", "H3"},
       {"HK", "H3"}},
      {"the Ace led, seat order reversed", {{3, "HA"}, {4, "HQ"}}, "HA", {"H3", "HK"},
       {"H3", "HK"}},
      {"no card of the suit: the spades", {{4, "H5"}}, "H5", {"CA", "S2", "S9"}, {"S2", "S9"}},
      {"neither suit nor spades: everything", {{4, "H5"}}, "H5", {"CA", "D3"}, {"CA", "D3"}},
      {"an Ace of the suit always beats", {{4, "HK"}}, "HK", {"H2", "HA"}, {"HA"}},
      {"the player leads: the whole hand", {}, "", {"CA", "D3", "S2"}, {"CA", "D3", "S2"}},
  };
  for (const LegalCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto table = SavedTable("GENERATOR_THROW_CARD", {c.hand}, c.floor, c.lead);
    Generator server(table.get());
    // Compares the order too: the legal cards come in the order of the hand.
    EXPECT_EQ(server.getValidCards(), Cards(c.legal));
  }
}

struct ChoiceCase {
  const char* name;
  std::map<int, std::string> floor;
  std::string lead;
  std::vector<std::string> hand;  // seat 2's hand
  std::string played;
};

// A computer player takes a card of the led suit that beats, else the first card of that suit,
// else its last spade, else its first card. On H5, the hand S5, C2, S9 plays S9.
TEST_F(ComputerPlayersTest, CardChoice) {
  const std::vector<ChoiceCase> cases = {
      {"the first card that beats", {{1, "HQ"}}, "HQ", {"D4", "H3", "HK"}, "HK"},
      {"the first card of the suit that does not beat", {{1, "HQ"}}, "HQ", {"H3", "H2", "C5"},
       "H3"},
      {"suit before spades", {{1, "HQ"}}, "HQ", {"S4", "H3", "H2", "C5"}, "H3"},
      {"the last spade", {{1, "H5"}}, "H5", {"S5", "C2", "S9"}, "S9"},
      {"nothing fits: the first card", {{1, "H5"}}, "H5", {"C2", "D7"}, "C2"},
      {"spades led: a higher spade", {{1, "S5"}}, "S5", {"S2", "S9", "H2"}, "S9"},
      {"leading with one card", {}, "", {"D7"}, "D7"},
      {"leading with two cards: the first", {}, "", {"D7", "SA"}, "D7"},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The player's hand at index 0 is empty; the cards go to index 1, which is seat 2.
    auto table = SavedTable("GENERATE_BOT_CARD", {{}, c.hand}, c.floor, c.lead);
    Generator server(table.get());
    server.generateBotCard(2);
    std::vector<std::string> left = server.getSeats()[1]->cards;
    std::vector<std::string> expected = Cards(c.hand);
    // Takes the expected card out of the full hand; what remains must match in order, so this also
    // shows that exactly one card was played.
    std::erase(expected, C(c.played));
    EXPECT_EQ(left, expected);
  }
}

TEST_F(ComputerPlayersTest, LeadingNeverLeadsTheLastCard) {
  // Over many seconds of the clock, a lead from three cards is one of the
  // first two.
  for (int second = 0; second < 50; ++second) {
    auto table = SavedTable("GENERATE_BOT_CARD", {{}, {"D7", "C2", "SA"}});
    Generator server(table.get());
    server.generateBotCard(2);
    // Either of the first two cards may be led, so the test asks just that the last one is still
    // held.
    EXPECT_TRUE(std::find(server.getSeats()[1]->cards.begin(), server.getSeats()[1]->cards.end(),
                          C("SA")) != server.getSeats()[1]->cards.end());
    // Moves the clock on, so that a choice which depends on the time gets many different times.
    fixture_.engine().clock().AdvanceTimeSeconds(1);
  }
}

}  // namespace
