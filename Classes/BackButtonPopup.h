// The quit popup of the home screen: "Yes" ends the app, "No" closes it.
#ifndef CLASSES_BACKBUTTONPOPUP_H_
#define CLASSES_BACKBUTTONPOPUP_H_

#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

namespace vistrel {
class Ref;
class Touch;
namespace ui {
class Scale9Sprite;
}
}  // namespace vistrel

// Fills the screen, swallows every touch and key while shown; "No", a touch
// ending outside the panel and the back key close it, each with the click.
// Built when it enters. Main thread only.
class BackButtonPopup : public vistrel::Layer {
 public:
  static constexpr int kPanelTag = 821;

  // A new autoreleased popup; null when its initialisation fails.
  static BackButtonPopup* createLayer();

  ~BackButtonPopup() override = default;
  const char* getTypeName() const override { return "BackButtonPopup"; }
  void onEnter() override;
  bool init() override;
  bool onTouchBegan(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchMoved(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchEnded(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchCancelled(vistrel::Touch* touch, vistrel::Event* event);
  // Consumes every key; the back key closes the popup.
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);

  // Builds the panel, the question and the two buttons.
  void ShowDialogBox();
  // Registers the swallowing touch listener.
  void touchOptions();
  // "Yes": the click, then the director ends.
  void ExitGame(vistrel::Ref* sender);
  // "No": the click, then the popup closes.
  void RemoveExitPopup(vistrel::Ref* sender);

 private:
  void closeWithClick();

  vistrel::Size m_visibleSize;
  vistrel::ui::Scale9Sprite* m_panel = nullptr;
};

#endif  // CLASSES_BACKBUTTONPOPUP_H_
