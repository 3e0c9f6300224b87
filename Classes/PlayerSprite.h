// The avatar of one seat: the player's picture cut to the mask and set in a
// frame, with the bid badge under it; a tap opens the player panel online.
#ifndef CLASSES_PLAYERSPRITE_H_
#define CLASSES_PLAYERSPRITE_H_

#include <memory>

#include "Classes/SpriteBase.h"
#include "Classes/TarsuViewController.h"
#include "platform/engine/geometry.h"

namespace vistrel {
class Event;
class Node;
class Touch;
}  // namespace vistrel

class GamePlayLayer;
class TarsuPlayer;

class PlayerSprite : public SpriteBase {
 public:
  // A new autoreleased avatar of a copy of |player| for |controller|.
  static PlayerSprite* create(TarsuPlayer* player, TarsuViewController* controller);
  ~PlayerSprite() override;
  const char* getTypeName() const override { return "PlayerSprite"; }

  // Stores the player, the controller and the table layer; listens to touches.
  void initWithPlayer(TarsuPlayer* player, TarsuViewController* controller);
  // The picture frame with the clipped picture in it.
  vistrel::Node* createPlayerIcons();
  // Keeps a copy of |player| in place of the one held.
  void setTarsuPlayer(TarsuPlayer* player);
  TarsuPlayer* getTarsuPlayer() const { return m_player.get(); }
  vistrel::Node* getAvatar() const { return m_avatar; }
  // The table layer an online tap opens the player panel on.
  GamePlayLayer* getTableLayer() const { return m_tableLayer; }

  bool onTouchBegan(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchMoved(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchEnded(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchCancelled(vistrel::Touch* touch, vistrel::Event* event);
  bool containsTouchLocation(vistrel::Touch* touch) const;
  vistrel::Rect rectInPoints() const;

 private:
  vistrel::Node* m_avatar = nullptr;
  std::unique_ptr<TarsuPlayer> m_player;
  ViewControllerRef m_controller;
  GamePlayLayer* m_tableLayer = nullptr;
};

#endif  // CLASSES_PLAYERSPRITE_H_
