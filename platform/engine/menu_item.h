// Menu items: pictures and labels that call back when tapped in a menu.
#ifndef PLATFORM_ENGINE_MENU_ITEM_H_
#define PLATFORM_ENGINE_MENU_ITEM_H_

#include <functional>
#include <string>

#include "platform/engine/node.h"

namespace vistrel {

class Label;
class SpriteFrame;

using MenuCallback = std::function<void(Ref*)>;

// Base of the items. A menu selects an item while a touch presses it and
// activates it when the touch ends on it. Items cascade their opacity.
// Anchor (0.5, 0.5).
class MenuItem : public Node {
 public:
  static MenuItem* create(const MenuCallback& callback = nullptr);
  MenuItem();
  const char* getTypeName() const override { return "MenuItem"; }
  void describeContent(std::string& out) const override;

  // Calls the callback with the item (when enabled). The callback may remove
  // the item or its menu with cleanup; the item stays valid until it returns.
  virtual void activate();
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  void setCallback(const MenuCallback& callback) { callback_ = callback; }
  // The item's box in its parent's space.
  Rect rect() const;

 private:
  MenuCallback callback_;
  bool selected_ = false;
  bool enabled_ = true;
};

// An item showing one of up to three nodes: the normal one, the selected
// one while pressed, the disabled one while disabled (each falls back to
// the normal one). Its content size is the normal node's.
class MenuItemSprite : public MenuItem {
 public:
  static MenuItemSprite* create(Node* normal, Node* selected, const MenuCallback& callback = nullptr);
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback = nullptr);
  const char* getTypeName() const override { return "MenuItemSprite"; }
  void describeContent(std::string& out) const override;

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selected_image_; }
  Node* getDisabledImage() const { return disabled_; }

 protected:
  bool initWithNodes(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);
  // Shows the face that fits the item's state.
  void updateImagesVisibility();

 private:
  void replaceImage(Node*& slot, Node* image, int z);

  Node* normal_ = nullptr;
  Node* selected_image_ = nullptr;
  Node* disabled_ = nullptr;
};

// A MenuItemSprite of picture files. A picture that cannot be loaded is
// logged and left out.
class MenuItemImage : public MenuItemSprite {
 public:
  static MenuItemImage* create();
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               const MenuCallback& callback = nullptr);
  static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                               const MenuCallback& callback = nullptr);
  const char* getTypeName() const override { return "MenuItemImage"; }

  void setNormalSpriteFrame(SpriteFrame* frame);
  void setSelectedSpriteFrame(SpriteFrame* frame);
  void setDisabledSpriteFrame(SpriteFrame* frame);
};

// An item showing a label (or any node): pressed it grows by a tenth,
// disabled it turns grey.
class MenuItemLabel : public MenuItem {
 public:
  static MenuItemLabel* create(Node* label, const MenuCallback& callback = nullptr);
  const char* getTypeName() const override { return "MenuItemLabel"; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  void setLabel(Node* label);
  Node* getLabel() const { return label_; }
  // The label's text when it is a Label.
  void setString(const std::string& text);
  void setDisabledColor(const Color3B& color) { disabled_color_ = color; }

 private:
  Node* label_ = nullptr;
  float original_scale_ = 1;
  Color3B normal_color_;
  Color3B disabled_color_ = Color3B(126, 126, 126);
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_MENU_ITEM_H_
