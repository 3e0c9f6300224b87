// The "Sound Options" popup: six rows, each with an on/off toggle bound to
// one of the sound manager's switches; the first silences everything and
// hides the other five.
#ifndef CLASSES_SOUNDOPTIONSLAYER_H_
#define CLASSES_SOUNDOPTIONSLAYER_H_

#include "platform/engine/event.h"
#include "platform/engine/layer.h"
#include "platform/engine/widget.h"

namespace vistrel {
class Node;
class Touch;
namespace ui {
class Scale9Sprite;
}
}  // namespace vistrel

// Swallows every touch and key while shown; a touch that ends outside the
// panel or the back key closes it. Every change is stored at once. Built
// when it enters. Main thread only.
class SoundOptionsLayer : public vistrel::Layer {
 public:
  // Row i carries tag kFirstRowTag + i.
  static constexpr int kFirstRowTag = 231;
  static constexpr int kRowCount = 6;
  static constexpr const char* kMusic = "Pellvarn Sound/Game Background Music.mp3";

  // A new autoreleased popup; null when its initialisation fails.
  static SoundOptionsLayer* createLayer();
  static SoundOptionsLayer* create();

  const char* getTypeName() const override { return "SoundOptionsLayer"; }
  void onEnter() override;
  void onExit() override;
  bool init() override;
  bool onTouchBegan(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchMoved(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchEnded(vistrel::Touch* touch, vistrel::Event* event);
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);

  void createSoundOptionsPopup();
  void createOptions();
  void touchOptions();

  // The toggles' handler (touch-ended phase only).
  void ToggleButtonClicked(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  // Flips the master switch: hides or shows the five other rows and pauses
  // or restarts the music.
  void DisableAllSoundsPressed(vistrel::Node* toggle);
  void setSelected(vistrel::Node* toggle);
  void setUnSelected(vistrel::Node* toggle);
  void GameRequestSoundsPressed(vistrel::Node* toggle);
  void EffectSoundsPressed(vistrel::Node* toggle);
  void PlayerTurnSoundsPressed(vistrel::Node* toggle);
  void TimeOverSoundsPressed(vistrel::Node* toggle);
  void VibrationPressed(vistrel::Node* toggle);

  vistrel::ui::Scale9Sprite* getPanel() const { return m_panel; }

 private:
  // Flips row |index|'s switch (1 to 5) and shows it on |toggle|.
  void flipRow(int index, vistrel::Node* toggle);
  // Shows or hides rows 2 to 6, with the first row placed to match.
  void showSeparateRows(bool shown);

  vistrel::Size m_size;
  vistrel::ui::Scale9Sprite* m_panel = nullptr;
};

#endif  // CLASSES_SOUNDOPTIONSLAYER_H_
