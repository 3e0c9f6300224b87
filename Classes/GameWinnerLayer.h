// The winner popup: the player's picture under a crown, stars, a glow and the amount won.
#ifndef CLASSES_GAMEWINNERLAYER_H_
#define CLASSES_GAMEWINNERLAYER_H_

#include <string>

#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

namespace vistrel {
class LayerColor;
class Node;
class Sprite;
class Touch;
}  // namespace vistrel

// Built when it enters: the inner layer grows for 2 s (step A), then the
// stars, the glow and the amount appear (step B). A touch ending outside
// the glow's box closes it at any time; the back key closes it and no key
// passes. Main thread only.
class GameWinnerLayer : public vistrel::Layer {
 public:
  static constexpr float kGrowSeconds = 2.0f;

  // A new autoreleased popup for the amount text |amount|.
  static GameWinnerLayer* createLayer(std::string amount);

  explicit GameWinnerLayer(std::string amount) : m_winAmount(std::move(amount)) {}
  ~GameWinnerLayer() override = default;
  const char* getTypeName() const override { return "GameWinnerLayer"; }
  void onEnter() override;
  bool init() override;
  // Marks the popup as shown over the offline table, which the offline flag
  // no longer says once that game is over.
  void setOfflineTable(bool offline) { m_offlineTable = offline; }
  // Closes the popup when |touch| ends outside the glow's box.
  void onTouchEnded(vistrel::Touch* touch);

 private:
  // The player's picture: the offline avatar, the Facebook picture or the
  // stored guest avatar ("player_male.png" when that cannot be loaded).
  vistrel::Sprite* playerPicture() const;
  void stepA();
  void stepB();

  vistrel::Size m_visibleSize;
  std::string m_winAmount;
  // Read once on entry: the offline server clears the flag before step B.
  bool m_offline = false;
  bool m_offlineTable = false;
  vistrel::LayerColor* m_outer = nullptr;
  vistrel::LayerColor* m_inner = nullptr;
  vistrel::Sprite* m_glow = nullptr;
};

#endif  // CLASSES_GAMEWINNERLAYER_H_
