// The in-game menu: close, leave the table, and the sound and vibration switches.
#ifndef CLASSES_MENULAYER_H_
#define CLASSES_MENULAYER_H_

#include <memory>
#include <string>

#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

class TarsuViewController;
namespace vistrel {
class Label;
class Ref;
class Touch;
namespace ui {
class Scale9Sprite;
}
}  // namespace vistrel

// A full-screen layer over the table. It swallows every touch while shown,
// closes when a touch ends outside its panel and on the back key, and
// stops every key. Main thread only; the view controller is not owned.
class MenuLayer : public vistrel::Layer {
 public:
  static constexpr int kPanelTag = 811;
  static constexpr int kPanelZOrder = 50;
  // The entries' tags.
  static constexpr int kCloseEntry = 0;
  static constexpr int kExitEntry = 1;
  static constexpr int kSoundEntry = 2;
  static constexpr int kVibrateEntry = 3;
  // The state labels of "Sound" and "Vibrate", on their entries.
  static constexpr int kSoundStateTag = 931;
  static constexpr int kVibrateStateTag = 491;
  static constexpr int kExitDialogTag = 3211;

  // A new autoreleased menu for |controller|, or null.
  static MenuLayer* createLayer(TarsuViewController* controller);
  static MenuLayer* create();

  MenuLayer();
  ~MenuLayer() override;
  const char* getTypeName() const override { return "MenuLayer"; }
  void onEnter() override;
  void onExit() override;
  bool init() override;
  virtual bool onTouchBegan(vistrel::Touch* touch, vistrel::Event* event);
  virtual void onTouchMoved(vistrel::Touch* touch, vistrel::Event* event);
  virtual void onTouchEnded(vistrel::Touch* touch, vistrel::Event* event);
  virtual void onTouchCancelled(vistrel::Touch* touch, vistrel::Event* event);
  virtual void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);

  // Builds the panel and its entries, once.
  void ShowMenu();
  void touchOptions();
  // The entries' callback.
  void BackButtonClicked(vistrel::Ref* sender, int entry);
  // Button sound, then the menu goes.
  void RemoveBackButtonPopup();
  // Leaves the table: the leave request, then the home or login screen.
  void LeaveRoom();

  vistrel::ui::Scale9Sprite* getPanel() const { return m_panel; }
  TarsuViewController* getController() const { return m_controller; }

 private:
  // The confirmation text of "Exit To Lobby".
  std::string exitText() const;
  void removeMenu();

  vistrel::Size m_visibleSize;
  vistrel::ui::Scale9Sprite* m_panel = nullptr;
  TarsuViewController* m_controller = nullptr;
  vistrel::Label* m_soundState = nullptr;
  vistrel::Label* m_vibrateState = nullptr;
  // Points at this menu while it exists; the exit dialog, which lives on
  // the scene apart from the menu, holds a copy.
  std::shared_ptr<MenuLayer*> m_self;
};

#endif  // CLASSES_MENULAYER_H_
