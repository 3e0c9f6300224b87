// The player's own profile popup: picture, name, level, chips, win rate, the
// last games' results and six play counters, read once when it is built.
#ifndef CLASSES_USERPROFILELAYER_H_
#define CLASSES_USERPROFILELAYER_H_

#include <string>

#include "platform/engine/event.h"
#include "platform/engine/layer.h"

namespace vistrel {
class Touch;
}

// Swallows every touch and key while shown; a touch that ends outside the
// panel or the back key closes it. Changes nothing. Main thread only.
class UserProfileLayer : public vistrel::Layer {
 public:
  static constexpr int kPanelTag = 791;
  static constexpr const char* kPlaceholderPicture = "player_male.png";

  // A new autoreleased popup; null when its initialisation fails.
  static UserProfileLayer* createLayer();
  static UserProfileLayer* create();
  // "Win Rate  N%": N the leading digits of |percent|, 0 without any.
  static std::string WinRateText(const std::string& percent);

  const char* getTypeName() const override { return "UserProfileLayer"; }
  void onEnter() override;
  bool init() override;
  bool onTouchBegan(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchMoved(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchEnded(vistrel::Touch* touch, vistrel::Event* event);
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);

  void ShowProlife();
  void touchOptions();

 private:
  vistrel::Size size;
  bool m_built = false;
};

#endif  // CLASSES_USERPROFILELAYER_H_
