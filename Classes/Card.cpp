// A playing card of the single 52-card deck.
#include "Classes/Card.h"

#include "Classes/CardUtils.h"

Card::Card(CardValue value, CardSuit suit)
    : m_value(value), m_suit(suit), m_baseVal(CardUtils::ConvertCardInfoToIntValue(value, suit)) {}

Card::Card(Card* other)
    : m_value(other ? other->m_value : CARD_JOKER),
      m_suit(other ? other->m_suit : SUIT_NONE),
      m_baseVal(other ? other->m_baseVal : 0) {}

Card::~Card() = default;
