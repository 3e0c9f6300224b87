// Card encoding conversions and picture names.
#include "Classes/CardUtils.h"

#include <climits>
#include <cstdlib>

namespace {

// Converts between a card's value and suit, a single number that counts through the suits thirteen
// at a time, and the name of its picture. The conversions from and to the number must change
// together, as each undoes the other for 1 to 52.
constexpr int kCardsPerSuit = 13;

// Leading decimal integer of |text|, clamped to the range of int.
int LeadingInt(const std::string& text) {
  long n = std::strtol(text.c_str(), nullptr, 10);
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

}  // namespace

int CardUtils::ConvertCardInfoToIntValue(CardValue value, CardSuit suit) {
  if (value < CARD_ACE || value > CARD_KING || suit < SUIT_CLUB || suit > SUIT_SPADE) return 0;
  // The queen of hearts gives 12 + 13 * 3 - 13 = 38.
  return value + kCardsPerSuit * suit - kCardsPerSuit;
}

int CardUtils::ConvertCardInfoFromString(std::string& text, CardValue& value, CardSuit& suit) {
  const int n = LeadingInt(text);
  if (n == 0) {
    value = CARD_JOKER;
    suit = SUIT_NONE;
    return 0;
  }
  const int rem = n % kCardsPerSuit;
  // Kings are the multiples of 13 and need their own case: 26 is the king of suit 2, while the
  // other branch would give value 0 of suit 3. For 38 the remainder is 12 and the suit 38 / 13 + 1
  // = 3. Numbers above 52 are not refused: 53 gives value 1 and suit 5.
  if (rem == 0) {
    value = CARD_KING;
    suit = static_cast<CardSuit>(n / kCardsPerSuit);
  } else {
    value = static_cast<CardValue>(rem);
    suit = static_cast<CardSuit>(n / kCardsPerSuit + 1);
  }
  return n;
}

std::string CardUtils::getCardNameWithoutExtention(CardValue value, CardSuit suit) {
  // The back and the joker are named before the suit is checked, so they work with any suit.
  if (value == CARD_BACK) return "Card_background";
  if (value == CARD_JOKER) return "Card_joker";
  if (value < CARD_JOKER || value > CARD_BACK) return "";
  // Suit 0 has no pictures: no caller builds such a card.
  static const char* const kPrefix[] = {"Club_", "Diamond_", "Heart_", "Spade_"};
  if (suit < SUIT_CLUB || suit > SUIT_SPADE) return "";
  return std::string(kPrefix[suit - SUIT_CLUB]) + std::to_string(static_cast<int>(value));
}

std::string CardUtils::getCardName(CardValue value, CardSuit suit) {
  std::string name = getCardNameWithoutExtention(value, suit);
  // Kept empty so that callers can test for a missing picture; a bare ".png" would pass as a name.
  if (name.empty()) return name;
  return name + ".png";
}
