// The one-line popup about the chips won or lost since the last money update.
#ifndef CLASSES_CHIPSWINLOSEPOPUP_H_
#define CLASSES_CHIPSWINLOSEPOPUP_H_

#include <string>

#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

namespace vistrel {
class Touch;
namespace ui {
class Scale9Sprite;
}
}  // namespace vistrel

// Fills the screen and swallows every touch while shown; a touch ending
// outside the panel closes it. Keys pass to the screen behind. Built when it
// enters. Main thread only.
class ChipsWinLosePopup : public vistrel::Layer {
 public:
  static constexpr int kPanelTag = 821;

  // A new autoreleased popup showing |text|; null when its initialisation fails.
  static ChipsWinLosePopup* createLayer(std::string text);

  explicit ChipsWinLosePopup(std::string text) : m_message(std::move(text)) {}
  ~ChipsWinLosePopup() override = default;
  const char* getTypeName() const override { return "ChipsWinLosePopup"; }
  void onEnter() override;
  bool init() override;
  // Closes the popup when |touch| ends outside the panel.
  void onTouchEnded(vistrel::Touch* touch);

 private:
  vistrel::Size m_visibleSize;
  std::string m_message;
  vistrel::ui::Scale9Sprite* m_panel = nullptr;
};

#endif  // CLASSES_CHIPSWINLOSEPOPUP_H_
