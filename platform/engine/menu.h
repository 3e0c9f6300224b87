// Menus: a layer of menu items that takes the touches aimed at them.
#ifndef PLATFORM_ENGINE_MENU_H_
#define PLATFORM_ENGINE_MENU_H_

#include <initializer_list>
#include <vector>

#include "platform/engine/layer.h"

namespace vistrel {

class EventListenerTouchOneByOne;
class MenuItem;

// A full-screen layer, placed at the screen's centre by default, whose
// children are menu items. A touch that begins on an enabled, visible item
// is claimed and swallowed; the item shows pressed while the touch is on
// it and is activated when the touch ends on it. A menu that is hidden
// (itself or through an ancestor), disabled or not running takes no touch.
// Menus cascade their opacity.
class Menu : public Layer {
 public:
  static Menu* create();
  static Menu* create(std::initializer_list<MenuItem*> items);
  // The engine-style list ending in nullptr.
  template <class... Rest>
  static Menu* create(MenuItem* first, Rest... rest) {
    return create({first, static_cast<MenuItem*>(rest)...});
  }
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  static Menu* createWithItem(MenuItem* item) { return create({item}); }
  ~Menu() override;
  bool init() override;

  const char* getTypeName() const override { return "Menu"; }
  void describeContent(std::string& out) const override;
  void onEnter() override;
  void onExit() override;

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Puts the items in one row (column), centred on the menu's origin, with
  // |padding| points between neighbours' boxes.
  void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
  void alignItemsHorizontallyWithPadding(float padding);
  void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
  void alignItemsVerticallyWithPadding(float padding);

  // The item a touch presses now; null when none.
  MenuItem* getSelectedItem() const { return selected_item_; }

 private:
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch);
  void onTouchCancelled(Touch* touch);
  // The enabled, visible item under |touch|; null when none.
  MenuItem* itemForTouch(Touch* touch) const;
  // True when the menu and every ancestor are visible.
  bool isShown() const;
  void setSelected(MenuItem* item);

  bool enabled_ = true;
  MenuItem* selected_item_ = nullptr;
  bool tracking_ = false;
  EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_MENU_H_
