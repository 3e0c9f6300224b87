// The about popup: the game's icon, its version and the player's account id.
#ifndef CLASSES_ABOUTGAMELAYER_H_
#define CLASSES_ABOUTGAMELAYER_H_

#include <string>

#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

namespace vistrel {
class EventListenerTouchOneByOne;
namespace ui {
class Scale9Sprite;
}
}  // namespace vistrel

// Fills the screen, swallows every touch and key while shown, and closes on
// a touch that ends outside its body (with the click) or on the back key.
// Built when it enters. Main thread only.
class AboutGameLayer : public vistrel::Layer {
 public:
  static constexpr int kPanelTag = 10102;
  static constexpr int kIconTag = 10104;
  static constexpr int kTitleTag = 10105;
  static constexpr int kAccountTag = 10107;
  static constexpr int kVersionTag = 10108;

  // A new autoreleased popup; null when its initialisation fails.
  static AboutGameLayer* createAboutLayer();
  // The account line for |id|: on a line of its own from 26 characters on.
  static std::string AccountText(const std::string& id);

  ~AboutGameLayer() override;
  const char* getTypeName() const override { return "AboutGameLayer"; }
  void onEnter() override;
  // Every way out passes here: the touch listener is given up.
  void onExit() override;
  bool init() override;
  // Consumes every key; the back key closes the popup, without sound.
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);

  // Registers the swallowing touch listener kept in m_touchListener.
  void acceptTouchesOnPopUp();

 private:
  void build();
  void onTouchEnded(vistrel::Touch* touch);
  void releaseTouchListener();

  vistrel::Size m_visibleSize;
  vistrel::EventListenerTouchOneByOne* m_touchListener = nullptr;
  vistrel::ui::Scale9Sprite* m_panel = nullptr;
  vistrel::ui::Scale9Sprite* m_body = nullptr;
};

#endif  // CLASSES_ABOUTGAMELAYER_H_
