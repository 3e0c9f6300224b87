// The first screen of a player without a stored login: play as a guest,
// play offline, or read the privacy page; the back key quits.
#ifndef CLASSES_LOGINSCENE_H_
#define CLASSES_LOGINSCENE_H_

#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"
#include "platform/engine/widget.h"

namespace vistrel {
class Node;
class Ref;
class Scene;
}  // namespace vistrel

class LoginScene : public vistrel::Layer {
 public:
  // A new scene holding one login layer.
  static vistrel::Scene* createScene();
  // The layer, autoreleased; null when its initialisation fails.
  static LoginScene* create();
  // Takes the visible size and origin.
  bool init() override;
  const char* getTypeName() const override { return "LoginScene"; }
  // Announces the scene with "ShowLoginScene", then builds it, listens to
  // the keys and starts the music.
  void onEnter() override;
  void onExit() override;

  // Builds the screen on the background.
  void LoginLayer();
  // The guest button: any touch it reports opens the guest sign-up.
  void GuestLogin(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  // The offline button: a touch ended on it starts a fresh offline game.
  void offlineButtonPressed(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  // The privacy link: the privacy page in the in-app web view.
  void privacyButtonClicked();
  // Every key is consumed; the back key ends the director.
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);

  // The privacy page's address.
  static std::string privacyPageUrl();

 private:
  vistrel::Size m_visibleSize;
  vistrel::Vec2 m_visibleOrigin;
  vistrel::Node* m_background = nullptr;
};

#endif  // CLASSES_LOGINSCENE_H_
