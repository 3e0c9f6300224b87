// Conversions between a card's value and suit, its base value, its decimal
// text and the name of its picture in the card sprite sheet.
#ifndef CLASSES_CARDUTILS_H_
#define CLASSES_CARDUTILS_H_

#include <string>

#include "Classes/Card.h"

class CardUtils {
 public:
  // value + 13 x suit - 13 for value 1..13 and suit 1..4; 0 otherwise.
  static int ConvertCardInfoToIntValue(CardValue value, CardSuit suit);

  // Reads the leading decimal integer n of |text| (white space and a sign
  // allowed; no digits reads 0) and splits it into value and suit. Returns n.
  // For 1..52 this inverts ConvertCardInfoToIntValue.
  static int ConvertCardInfoFromString(std::string& text, CardValue& value, CardSuit& suit);

  // Frame name without extension: "Card_background" for the back,
  // "Card_joker" for no card, "<Suit>_<value>" otherwise; empty when there
  // is no such picture.
  static std::string getCardNameWithoutExtention(CardValue value, CardSuit suit);

  // The frame name above plus ".png", or empty when there is no picture.
  static std::string getCardName(CardValue value, CardSuit suit);
};

#endif  // CLASSES_CARDUTILS_H_
