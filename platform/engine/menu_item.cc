// Menu items.
#include "platform/engine/menu_item.h"

#include "platform/engine/engine_log.h"
#include "platform/engine/label.h"
#include "platform/engine/sprite.h"

namespace vistrel {

// Keeps the state of the items that a menu presses and activates, and makes that state visible.
// The base holds the callback and the selected and enabled flags; the sprite item keeps up to
// three faces as children and shows the one that fits, while the label item changes its scale or
// colour. A face or label becomes a child of the item, whose reference keeps it alive, so the
// stored pointers are plain ones. The image item just makes its faces from files or frames and
// leaves the rest to the sprite item.
MenuItem* MenuItem::create(const MenuCallback& callback) {
  MenuItem* item = createAutoreleased<MenuItem>();
  item->setCallback(callback);
  return item;
}

MenuItem::MenuItem() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setCascadeOpacityEnabled(true);
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may drop the last references to the item and to itself.
  retain();
  MenuCallback callback = callback_;
  callback(this);
  release();
}

Rect MenuItem::rect() const { return getBoundingBox(); }

void MenuItem::describeContent(std::string& out) const {
  if (!enabled_) out += " enabled=0";
  if (selected_) out += " selected=1";
  Node::describeContent(out);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const MenuCallback& callback) {
  return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback) {
  MenuItemSprite* item = new MenuItemSprite();
  item->initWithNodes(normal, selected, disabled, callback);
  item->autorelease();
  return item;
}

bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback) {
  setCallback(callback);
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

// Serves all three faces, as the slot is a reference to the member to change. The new image must
// have no parent yet, since addChild refuses one that has; null empties the slot. The old face
// goes with clean-up, which drops its actions and callbacks.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int z) {
  // Setting the same face again must stop here, or the removal below would take out the very node
  // being kept.
  if (image == slot) return;
  if (image != nullptr) {
    addChild(image, z);
    // With a lower-left anchor, a face at position (0, 0) starts at the corner of the item's box.
    image->setAnchorPoint(Vec2(0, 0));
  }
  if (slot != nullptr) removeChild(slot, true);
  slot = image;
  updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(normal_, image, 0);
  // The menu tests touches against this size, so a larger selected or disabled face does not widen
  // the touch area. Clearing the normal face keeps the last size.
  if (normal_ != nullptr) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_image_, image, 0); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image, 0); }

void MenuItemSprite::updateImagesVisibility() {
  Node* shown = normal_;
  // Being disabled outranks being selected: an item disabled while pressed shows its disabled
  // face, or the normal one if it has none.
  if (!isEnabled() && disabled_ != nullptr) {
    shown = disabled_;
  } else if (isEnabled() && isSelected() && selected_image_ != nullptr) {
    shown = selected_image_;
  }
  // Without a normal face the choice can be null, and then the faces that do exist are all hidden.
  for (Node* image : {normal_, selected_image_, disabled_}) {
    if (image != nullptr) image->setVisible(image == shown);
  }
}

void MenuItemSprite::selected() {
  // The flag has to change first, because the choice of face reads it; the same order holds in
  // unselected and setEnabled.
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

void MenuItemSprite::describeContent(std::string& out) const {
  // A face can be any node; one that is not a Sprite is written with an empty name.
  auto name = [](Node* n) {
    auto* sprite = dynamic_cast<Sprite*>(n);
    return sprite != nullptr ? sprite->getImageName() : std::string();
  };
  if (normal_ != nullptr) out += " normal=\"" + name(normal_) + "\"";
  if (selected_image_ != nullptr) out += " pressed=\"" + name(selected_image_) + "\"";
  if (disabled_ != nullptr) out += " disabled=\"" + name(disabled_) + "\"";
  MenuItem::describeContent(out);
}

MenuItemImage* MenuItemImage::create() { return createAutoreleased<MenuItemImage>(); }

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const MenuCallback& callback) {
  return create(normal, selected, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const MenuCallback& callback) {
  MenuItemImage* item = create();
  // An empty name means no face and is not logged. A failed load yields null as well, so the item
  // is still created with the faces that remain.
  auto load = [](const std::string& file) -> Node* {
    if (file.empty()) return nullptr;
    Sprite* sprite = Sprite::create(file);
    if (sprite == nullptr) log("menu item picture missing: %s", file.c_str());
    return sprite;
  };
  item->initWithNodes(load(normal), load(selected), load(disabled), callback);
  return item;
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) { setNormalImage(Sprite::createWithSpriteFrame(frame)); }
void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
  setSelectedImage(Sprite::createWithSpriteFrame(frame));
}
void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
  setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

MenuItemLabel* MenuItemLabel::create(Node* label, const MenuCallback& callback) {
  MenuItemLabel* item = createAutoreleased<MenuItemLabel>();
  item->setCallback(callback);
  item->setLabel(label);
  return item;
}

void MenuItemLabel::setLabel(Node* label) {
  if (label == label_) return;
  if (label != nullptr) {
    addChild(label);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(0, 0);
    setContentSize(label->getContentSize());
    // setEnabled puts this colour back on enabling, so a colour given to the label later is lost
    // after a disable and enable.
    normal_color_ = label->getColor();
  }
  if (label_ != nullptr) removeChild(label_, true);
  label_ = label;
}

void MenuItemLabel::setString(const std::string& text) {
  auto* label = dynamic_cast<Label*>(label_);
  if (label == nullptr) return;
  label->setString(text);
  // New text can change the label's size, and the touch area has to follow it.
  setContentSize(label->getContentSize());
}

void MenuItemLabel::selected() {
  if (!isEnabled()) return;
  // Saved on the first of repeated calls, or a second one would store the enlarged scale. From 1
  // the item grows to 1.1, stays there on a repeat and returns to 1.
  if (!isSelected()) original_scale_ = getScale();
  MenuItem::selected();
  setScale(original_scale_ * 1.1f);
}

void MenuItemLabel::unselected() {
  if (!isEnabled()) return;
  // Restored just when pressed, so that a scale set meanwhile on an unpressed item is not
  // overwritten by an old one.
  if (isSelected()) setScale(original_scale_);
  MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
  // Compared before the base updates the flag, so the colour changes on a real switch and not on a
  // repeated call.
  if (isEnabled() != enabled && label_ != nullptr) label_->setColor(enabled ? normal_color_ : disabled_color_);
  MenuItem::setEnabled(enabled);
}

}  // namespace vistrel
