// One card of the deck, shown from the card sheet; may keep its own copy of
// the card it shows.
#ifndef CLASSES_CARDSPRITE_H_
#define CLASSES_CARDSPRITE_H_

#include "Classes/SpriteBase.h"

class Card;

class CardSprite : public SpriteBase {
 public:
  // A new autoreleased sprite showing |card|'s face (the card is not kept);
  // null when the sheet has no such frame.
  static CardSprite* create(Card* card);
  ~CardSprite() override;
  const char* getTypeName() const override { return "CardSprite"; }

  // Keeps a copy of |card|, freeing the copy held before.
  void initWithOption(Card* card);
  // The kept copy, or null.
  Card* card() const { return m_card; }
  // Shows the kept card's face, or the back when the sheet lacks it.
  void showCardFace();
  // Shows the card back when the sheet has it.
  void hideCardFace();

 protected:
  Card* m_card = nullptr;  // owned
};

#endif  // CLASSES_CARDSPRITE_H_
