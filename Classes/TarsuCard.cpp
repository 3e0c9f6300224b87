// The touchable card of the table.
#include "Classes/TarsuCard.h"

#include "Classes/Card.h"
#include "Classes/CardUtils.h"
#include "Classes/GamePlayLayer.h"
#include "Classes/TarsuGame.h"
#include "platform/engine/director.h"
#include "platform/engine/event.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/layer_color.h"

using namespace vistrel;

TarsuCard* TarsuCard::create(Card* card, TarsuViewController* controller) {
  if (!card) return nullptr;
  auto* sprite = new TarsuCard();
  // Until autorelease() the sprite belongs to this function, so a failed load must delete it here.
  // After success the pool holds it, and a caller who wants to keep it has to add it to a parent
  // or retain it.
  if (!sprite->initSpriteWithkey(CardUtils::getCardName(card->getvalue(), card->getsuit()))) {
    delete sprite;
    return nullptr;
  }
  sprite->initWithCard(card, controller);
  sprite->autorelease();
  return sprite;
}

TarsuCard::~TarsuCard() = default;

void TarsuCard::initWithCard(Card* card, TarsuViewController* controller) {
  initWithOption(card);
  m_controller = controller;
  m_playable = true;
  // Measured once the sprite has its frame. onEnter() sizes the overlay from this, so the card
  // must be initialised before it enters a scene.
  m_cardSize = getBoundingBox().size;
}

void TarsuCard::onEnter() {
  CardSprite::onEnter();
  m_overlayColor = Color4B(0, 0, 0, 150);
  // Built on the first entry; a later entry keeps the overlay and whether it was showing.
  if (!m_overlay) {
    m_overlay = LayerColor::create(m_overlayColor, m_cardSize.width, m_cardSize.height);
    m_overlay->setVisible(false);
    addChild(m_overlay);
  }
  // One listener however often the card enters (a card moved without
  // clean-up keeps the one it had).
  getEventDispatcher()->removeEventListenersForTarget(this);
  auto* listener = EventListenerTouchOneByOne::create();
  // Swallowing takes effect for touches that onTouchBegan() claims by returning true.
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void TarsuCard::showHideTransparentLayer(bool show) {
  // Before the first onEnter() the call has no effect and is not remembered.
  if (m_overlay) m_overlay->setVisible(show);
}

bool TarsuCard::cardFromHand() const {
  return getTag() >= table_tags::kHandCardFirst && getTag() <= table_tags::kHandCardLast;
}

Rect TarsuCard::rectInPoints() const {
  const Size box = getBoundingBox().size;
  // The origin is zero because the touch is compared in the card's own space, not in its parent's.
  return Rect(0, 0, box.width, box.height);
}

bool TarsuCard::containsTouchLocation(Touch* touch) const {
  return rectInPoints().containsPoint(convertTouchToNodeSpace(touch));
}

Vec2 TarsuCard::locationInWorldSpaceFromTouch(Touch* touch) const { return touch->getLocation(); }

void TarsuCard::positionAccordingToTouch(Touch* touch) {
  setAnchorPoint(Vec2(0.5f, 0));
  setPosition(locationInWorldSpaceFromTouch(touch));
}

bool TarsuCard::onTouchBegan(Touch* touch, Event*) {
  TarsuViewController* controller = m_controller.get();
  if (!controller || !controller->getTarsuGame()) return false;
  const bool inside = containsTouchLocation(touch);
  // The turn is checked before the playable flag and the tag, so a touch on a dimmed or table card
  // also brings up the notice.
  if (controller->getTarsuGame()->getGameState() != STATE_MY_TURN) {
    // Never claimed: the cards beneath see the touch too.
    if (inside) controller->ShowNotYourTurnAnimation();
    return false;
  }
  if (!m_playable || !inside || !cardFromHand()) return false;
  // The last argument tells the controller the phase: false for the first contact, true for each
  // move that follows.
  controller->MoveCard(this, touch->getLocation(), false);
  return true;
}

void TarsuCard::onTouchMoved(Touch* touch, Event*) {
  // Looked up again on each move, since the controller may be gone by now.
  if (TarsuViewController* controller = m_controller.get()) {
    controller->MoveCard(this, touch->getLocation(), true);
  }
}

void TarsuCard::onTouchEnded(Touch*, Event*) {}
void TarsuCard::onTouchCancelled(Touch*, Event*) {}
