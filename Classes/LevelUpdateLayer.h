// The level-up popup: a badge whose number turns from the old level to the new one, and the reward.
#ifndef CLASSES_LEVELUPDATELAYER_H_
#define CLASSES_LEVELUPDATELAYER_H_

#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

namespace vistrel {
class Touch;
namespace ui {
class Scale9Sprite;
}
}  // namespace vistrel

// Built when it enters, shown in timed steps at 0, 1.0, 1.5, 3.5 and 3.7 s.
// Each step reads the controller's level-up record when it runs (it may be
// gone by then: the texts are then empty, the reward 0). A touch ending
// outside the panel closes it at any time, the back key too; no key passes.
// Main thread only.
class LevelUpdateLayer : public vistrel::Layer {
 public:
  static constexpr int kBadgeTag = 421;
  static constexpr int kLevelTag = 431;

  // A new autoreleased popup.
  static LevelUpdateLayer* createLayer();

  ~LevelUpdateLayer() override = default;
  const char* getTypeName() const override { return "LevelUpdateLayer"; }
  void onEnter() override;
  bool init() override;
  // Closes the popup when |touch| ends outside the panel's box.
  void onTouchEnded(vistrel::Touch* touch);

 private:
  void step1();
  void step2();
  void step3();
  void step4();
  void step5();

  vistrel::Size m_visibleSize;
  vistrel::ui::Scale9Sprite* m_panel = nullptr;
};

#endif  // CLASSES_LEVELUPDATELAYER_H_
