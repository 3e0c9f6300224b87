// The generic modal dialog: a dimmed screen, a panel with title, message and buttons or a cross.
#ifndef CLASSES_POPUPDIALOG_H_
#define CLASSES_POPUPDIALOG_H_

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

namespace vistrel {
class Label;
class LayerColor;
class MenuItem;
class Ref;
class Touch;
namespace ui {
class Scale9Sprite;
class ScrollView;
}  // namespace ui
}  // namespace vistrel

// What the player did, as reported to the dialog's callback.
enum POPUP_CALLBACK_TYPE {
  POPUP_CALLBACK_DISMISSED = 0,
  POPUP_CALLBACK_NEGATIVE = 1,
  POPUP_CALLBACK_THIRD = 2,
  POPUP_CALLBACK_POSITIVE = 3,
  POPUP_CALLBACK_CROSS = 4,
};

// A dialog builds its nodes in its constructor and attaches itself to the
// running scene's main layer (z-order 5000), which then owns it; with no
// main layer it shows nothing and is freed with the frame's autoreleases.
// It swallows every touch and key while shown and ends on one action: a
// button of the row, the cross, the back key or a touch ending outside the
// panel. Closing removes this dialog itself, not another one that happens
// to carry the same tag. Main thread only.
class PopUpDialog : public vistrel::Layer {
 public:
  using Callback = std::function<void(POPUP_CALLBACK_TYPE)>;

  // Node tags.
  static constexpr int kPanelTag = 10101;
  static constexpr int kPortraitLayerTag = 10102;
  static constexpr int kHeaderAndBodyTag = 10103;
  static constexpr int kScrollViewTag = 22;
  static constexpr int kButtonRowTag = 2100;
  static constexpr int kPositiveTag = 2101;
  static constexpr int kNegativeTag = 2102;
  static constexpr int kThirdTag = 2103;
  static constexpr int kLocalZOrder = 5000;

  // The message-only dialog, with the cross and no callback, tagged |tag|.
  static void createAndShowPopUpDialog(std::string title, std::string message, int tag);
  // The dialog with a regular button row (an empty text gives no button).
  static void createAndShowPopUpDialog(std::string title, std::string message, std::string positive,
                                       std::string negative, const Callback& callback, int tag, bool portrait);
  // The dialog with the Facebook button row.
  static void createAndShowPopUpDialogWithFacebookButton(std::string title, std::string message,
                                                         std::string positive, std::string negative,
                                                         const Callback& callback, int tag);

  // Message only; |large| makes the panel 0.9 instead of 0.55 of the screen.
  PopUpDialog(std::string title, std::string message, bool large);
  // With buttons; |kind| "facebookPopUp" selects the Facebook row.
  PopUpDialog(std::string title, std::string message, std::string positive, std::string negative,
              const Callback& callback, bool portrait, std::string kind);
  ~PopUpDialog() override;

  const char* getTypeName() const override { return "PopUpDialog"; }
  // Drops the listeners of the panel's nodes and the schedules.
  void onExit() override;
  // Consumes every key; the back key dismisses the dialog.
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);

  // Building steps.
  void showCrossButton();
  void createAndShowPopUp();
  void acceptTouchesOnPopUp();
  void showPositiveNegativeButtons(const Callback& callback);
  void showFaceBookAndNegativeButtons(const Callback& callback);
  vistrel::ui::Scale9Sprite* getSpriteWithText(std::string text, std::string picture);
  vistrel::ui::Scale9Sprite* getFacebookSpriteWithText(std::string text, std::string picture);
  void addPortraitModeLayer();

  // Handlers: a button of the row, and the cross.
  void positiveNegativePressed(vistrel::Ref* sender);
  void crossPressed(vistrel::Ref* sender);

  float getButtonRowHeight() const { return m_buttonRowHeight; }
  bool isPortrait() const { return m_isPortrait; }

 private:
  // Both constructors' first steps; false when there is no main layer.
  bool initDialog(float fraction);
  void onTouchEnded(vistrel::Touch* touch);
  // Removes this dialog from its parent; it stays valid until the frame ends.
  void closeDialog();
  // Stores |callback|; true when the row exists already, which is then
  // only shown again.
  bool reuseButtonRow(const Callback& callback);
  // Builds a row of the items made so far (see the layouts).
  void layoutButtonRow(std::vector<vistrel::MenuItem*> items, const vistrel::Color4B& separator);
  vistrel::MenuItem* makeButton(vistrel::Node* normal, vistrel::Node* selected, int tag);

  std::string m_title;
  std::string m_message;
  std::string m_messageFont;
  float m_fontSize = 0;
  float m_panelWidth = 0;
  float m_panelHeight = 0;
  float m_buttonRowHeight = 0;
  bool m_isPortrait = false;
  std::string m_positiveText;
  std::string m_negativeText;
  vistrel::Label* m_titleLabel = nullptr;
  vistrel::LayerColor* m_dimLayer = nullptr;
  vistrel::Node* m_hostLayer = nullptr;
  vistrel::Size m_visibleSize;
  vistrel::Label* m_messageLabel = nullptr;
  vistrel::ui::Scale9Sprite* m_panel = nullptr;
  vistrel::ui::ScrollView* m_scrollView = nullptr;
  Callback m_callback;
  bool m_closed = false;
};

#endif  // CLASSES_POPUPDIALOG_H_
