// A playing card of the single 52-card deck, and its value and suit codes.
#ifndef CLASSES_CARD_H_
#define CLASSES_CARD_H_

// Card values; the numbers are part of the card encoding.
enum CardValue : int {
  CARD_JOKER = 0,  // no card
  CARD_ACE = 1,
  CARD_JACK = 11,
  CARD_QUEEN = 12,
  CARD_KING = 13,
  CARD_BACK = 14,  // the card's back, only for picking a picture
};

// Card suits; the numbers are part of the card encoding.
enum CardSuit : int {
  SUIT_NONE = 0,
  SUIT_CLUB = 1,
  SUIT_DIAMOND = 2,
  SUIT_HEART = 3,
  SUIT_SPADE = 4,
};

// A value holder for one card. Owns nothing; deleted through base pointers by
// the sprites that show cards, hence the virtual destructor.
class Card {
 public:
  // Stores value and suit; the base value is 0 when either is out of range.
  Card(CardValue value, CardSuit suit);
  // Copies another card; a null card gives the empty card (base value 0).
  explicit Card(Card* other);
  virtual ~Card();

  CardValue getvalue() const { return m_value; }
  CardSuit getsuit() const { return m_suit; }
  // Value + 13 x (suit - 1) for a real card, 0 otherwise.
  int getbaseVal() const { return m_baseVal; }

 private:
  CardValue m_value;
  CardSuit m_suit;
  int m_baseVal;
};

#endif  // CLASSES_CARD_H_
