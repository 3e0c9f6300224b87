// The status dialog: a modal box with a turning spinner, a text and, while offline, "Cancel".
#ifndef CLASSES_LOADINGDIALOG_H_
#define CLASSES_LOADINGDIALOG_H_

#include <string>

#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

namespace vistrel {
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class Ref;
class Touch;
namespace ui {
class Scale9Sprite;
}  // namespace ui
}  // namespace vistrel

// Builds its nodes in its constructor and attaches itself to the running
// scene's main layer (tag 11, z-order 3000), which then owns it; with no
// main layer it shows nothing and is freed with the frame's autoreleases.
// It swallows every touch and key, the back key included; only "Cancel"
// reacts, shown while the session is not open as tested at construction
// and at each text change. Main thread only.
class LoadingDialog : public vistrel::Layer {
 public:
  static constexpr int kDialogTag = 11;
  static constexpr int kCancelMenuTag = 1000;
  static constexpr int kLocalZOrder = 3000;

  // |withCancel| adds "Cancel" at once unless the session is open.
  LoadingDialog(std::string message, bool withCancel);
  ~LoadingDialog() override;

  const char* getTypeName() const override { return "LoadingDialog"; }
  // Registers the touch and key listeners.
  void onEnter() override;
  void onExit() override;
  // Claims every touch.
  bool onTouchBegan(vistrel::Touch* touch, vistrel::Event* event);
  // Consumes every key and does nothing else.
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);
  void acceptTouchesOnPopUp();

  // Replaces the text and shows or hides "Cancel" as the session state says.
  void setMessage(std::string text);
  // Removes the dialog and its listeners.
  void removeDialog();
  // Adds "Cancel" unless the session is open.
  void showCancelButton();
  // "Cancel": the player's logout; no sound, the dialog stays.
  void cancelPressed(vistrel::Ref* sender);

  const vistrel::Size& getPanelBaseSize() const { return m_panelSize; }

 private:
  // True when the session hub exists and its session is open.
  static bool isSessionOpen();

  std::string m_message;
  vistrel::Size m_panelSize;
  std::string m_fontName;
  float m_fontSize = 0;
  vistrel::LayerColor* m_dimLayer = nullptr;
  vistrel::Node* m_hostLayer = nullptr;
  vistrel::Size m_visibleSize;
  vistrel::Label* m_messageLabel = nullptr;
  vistrel::ui::Scale9Sprite* m_panel = nullptr;
  // Retained while held.
  vistrel::EventListenerTouchOneByOne* m_touchListener = nullptr;
};

#endif  // CLASSES_LOADINGDIALOG_H_
