// A card of the deck from the card sheet.
#include "Classes/CardSprite.h"

#include "Classes/Card.h"
#include "Classes/CardUtils.h"
#include "platform/engine/sprite_frame_cache.h"

namespace {

// Shows a card's face or back by looking up frames in the shared sprite frame cache under the
// names CardUtils builds. The create function only picks the first picture; showCardFace works
// from the copy stored by initWithOption, so without that call it shows the back.
constexpr const char* kCardBack = "Card_background.png";

vistrel::SpriteFrame* Frame(const std::string& name) {
  return name.empty() ? nullptr : vistrel::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

}  // namespace

CardSprite* CardSprite::create(Card* card) {
  if (!card) return nullptr;
  auto* sprite = new CardSprite();
  if (!sprite->initSpriteWithkey(CardUtils::getCardName(card->getvalue(), card->getsuit()))) {
    // Not yet autoreleased at this point, so the failed sprite is deleted directly.
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

CardSprite::~CardSprite() { delete m_card; }

void CardSprite::initWithOption(Card* card) {
  delete m_card;
  m_card = card ? new Card(card) : nullptr;
}

void CardSprite::showCardFace() {
  vistrel::SpriteFrame* face =
      m_card ? Frame(CardUtils::getCardName(m_card->getvalue(), m_card->getsuit())) : nullptr;
  if (!face) face = Frame(kCardBack);
  // With neither frame found, the present picture stays.
  if (face) setSpriteFrame(face);
}

void CardSprite::hideCardFace() {
  if (vistrel::SpriteFrame* back = Frame(kCardBack)) setSpriteFrame(back);
}
