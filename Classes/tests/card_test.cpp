// Cards: base values, text parsing, picture names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/Card.h"
#include "Classes/CardUtils.h"

namespace {

// Checks the three forms of a card against each other: its number from 1 to 52, its value and
// suit, and its picture name. The number is 13 * (suit - 1) + value, with clubs 1, diamonds 2,
// hearts 3 and spades 4, so "40" is 3 * 13 + 1, the Ace of spades. Text that holds no number gives
// 0 for all three results, and parsing replaces whatever the variables held before.
TEST(CardUtils, ParsesCardTexts) {
  struct Case {
    std::string text;
    int n;
    int value;
    int suit;
  } cases[] = {
      {"0", 0, 0, 0},    {"abc", 0, 0, 0},   {"", 0, 0, 0},     {"1", 1, 1, 1},
      {"13", 13, 13, 1}, {"14", 14, 1, 2},   {"26", 26, 13, 2}, {"27", 27, 1, 3},
      {"40", 40, 1, 4},  {"52", 52, 13, 4},  {" 7x", 7, 7, 1},  {"+39", 39, 13, 3},
  };
  for (auto& c : cases) {
    CardValue value = CARD_BACK;
    CardSuit suit = SUIT_SPADE;
    EXPECT_EQ(CardUtils::ConvertCardInfoFromString(c.text, value, suit), c.n) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(suit, c.suit) << c.text;
  }
}

// Takes all 52 numbers to value and suit and back, through both CardUtils and a Card.
TEST(CardUtils, BaseValueInvertsParsingForEveryCard) {
  for (int n = 1; n <= 52; ++n) {
    std::string text = std::to_string(n);
    CardValue value;
    CardSuit suit;
    CardUtils::ConvertCardInfoFromString(text, value, suit);
    EXPECT_EQ(CardUtils::ConvertCardInfoToIntValue(value, suit), n);
    EXPECT_EQ(Card(value, suit).getbaseVal(), n);
  }
}

// A value outside 1 to 13 or a suit outside 1 to 4 must give 0. The plain formula would turn value
// 0 of suit 4 into 39, which is the King of hearts. The Card still keeps the value and suit it was
// given.
TEST(CardUtils, OutOfRangeCardsHaveNoBaseValue) {
  struct Case {
    int value;
    int suit;
    int base;
  } cases[] = {{13, 4, 52}, {1, 1, 1}, {0, 4, 0}, {14, 4, 0}, {1, 0, 0}, {1, 5, 0}, {-1, 2, 0}};
  for (const auto& c : cases) {
    const auto value = static_cast<CardValue>(c.value);
    const auto suit = static_cast<CardSuit>(c.suit);
    EXPECT_EQ(CardUtils::ConvertCardInfoToIntValue(value, suit), c.base) << c.value << "/" << c.suit;
    Card card(value, suit);
    EXPECT_EQ(card.getbaseVal(), c.base);
    EXPECT_EQ(card.getvalue(), value);
    EXPECT_EQ(card.getsuit(), suit);
  }
}

// Value 14 is the card's back and 0 the joker, whatever the suit; otherwise both value and suit
// must be in range, or the name is empty.
TEST(CardUtils, NamesPictures) {
  struct Case {
    int value;
    int suit;
    std::string name;
  } cases[] = {
      {14, 1, "Card_background.png"}, {14, 7, "Card_background.png"}, {0, 0, "Card_joker.png"},
      {0, 3, "Card_joker.png"},       {1, 4, "Spade_1.png"},          {13, 3, "Heart_13.png"},
      {10, 1, "Club_10.png"},         {12, 2, "Diamond_12.png"},      {5, 7, ""},
      {15, 1, ""},                    {-1, 1, ""},                    {5, 0, ""},
  };
  for (const auto& c : cases) {
    const auto value = static_cast<CardValue>(c.value);
    const auto suit = static_cast<CardSuit>(c.suit);
    EXPECT_EQ(CardUtils::getCardName(value, suit), c.name) << c.value << "/" << c.suit;
    const std::string bare = CardUtils::getCardNameWithoutExtention(value, suit);
    // An empty name stays empty here; adding the ending would make ".png" of it.
    EXPECT_EQ(bare.empty() ? "" : bare + ".png", c.name);
  }
}

TEST(Card, CopiesThroughBasePointers) {
  std::unique_ptr<Card> ace = std::make_unique<Card>(CARD_ACE, SUIT_SPADE);
  std::unique_ptr<Card> copy = std::make_unique<Card>(ace.get());
  EXPECT_EQ(copy->getvalue(), CARD_ACE);
  EXPECT_EQ(copy->getsuit(), SUIT_SPADE);
  EXPECT_EQ(copy->getbaseVal(), 40);
  EXPECT_EQ(std::to_string(copy->getbaseVal()), "40");  // the text a throw sends

  // A null source makes a joker with base value 0.
  Card none(static_cast<Card*>(nullptr));
  EXPECT_EQ(none.getbaseVal(), 0);
  EXPECT_EQ(none.getvalue(), CARD_JOKER);
}

}  // namespace
