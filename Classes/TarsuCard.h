// The touchable card of the table: dims itself when it may not be played,
// and turns touches into the table's two gestures (tap to raise, second tap
// or drag to play) through the view controller.
#ifndef CLASSES_TARSUCARD_H_
#define CLASSES_TARSUCARD_H_

#include "Classes/CardSprite.h"
#include "Classes/TarsuViewController.h"
#include "platform/engine/geometry.h"

namespace vistrel {
class Event;
class LayerColor;
class Touch;
}  // namespace vistrel

class TarsuCard : public CardSprite {
 public:
  // A new autoreleased card for |controller|; null when the sheet has no
  // frame for |card|.
  static TarsuCard* create(Card* card, TarsuViewController* controller);
  ~TarsuCard() override;
  const char* getTypeName() const override { return "TarsuCard"; }

  // Keeps the card and the controller, playable, and measures the card.
  void initWithCard(Card* card, TarsuViewController* controller);
  // Adds the hidden dark overlay and the touch listener.
  void onEnter() override;

  void isPlayable(bool playable) { m_playable = playable; }
  bool getPlayable() const { return m_playable; }
  // Shows or hides the dark overlay (none before the card entered).
  void showHideTransparentLayer(bool show);
  vistrel::LayerColor* getOverlay() const { return m_overlay; }

  bool onTouchBegan(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchMoved(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchEnded(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchCancelled(vistrel::Touch* touch, vistrel::Event* event);

  // True when the card's tag is a hand card's.
  bool cardFromHand() const;
  bool containsTouchLocation(vistrel::Touch* touch) const;
  vistrel::Rect rectInPoints() const;
  vistrel::Vec2 locationInWorldSpaceFromTouch(vistrel::Touch* touch) const;
  void positionAccordingToTouch(vistrel::Touch* touch);

 private:
  vistrel::LayerColor* m_overlay = nullptr;
  vistrel::Color4B m_overlayColor{0, 0, 0, 0};
  bool m_playable = true;
  ViewControllerRef m_controller;
  vistrel::Size m_cardSize;
};

#endif  // CLASSES_TARSUCARD_H_
