// Menus.
#include "platform/engine/menu.h"

#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/menu_item.h"

namespace vistrel {

// Turns one touch at a time into pressed, released and activated items. onEnter registers a
// swallowing touch listener whose callbacks lead to the onTouch methods: a begun touch picks an
// item through itemForTouch, moves shift the selection, and the end activates the item under the
// finger. tracking_ tells that a touch is being followed and selected_item_ which item it presses;
// the latter may be null while tracking goes on. onExit resets both, so a menu that has left the
// scene holds no pressed item.
Menu* Menu::create() { return create({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
  return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  Menu* menu = createAutoreleased<Menu>();
  int z = 0;
  for (MenuItem* item : items) {
    // z advances for non-null entries alone, and later items lie above earlier ones.
    if (item != nullptr) menu->addChild(item, z++);
  }
  return menu;
}

Menu::~Menu() {
  setSelected(nullptr);
  if (listener_ != nullptr) listener_->release();
}

void Menu::setSelected(MenuItem* item) {
  // Held while pressed, so that an item removed meanwhile stays valid.
  if (item != nullptr) item->retain();
  // Released after the new item is retained, so that passing the item already selected cannot
  // destroy it in between.
  if (selected_item_ != nullptr) selected_item_->release();
  selected_item_ = item;
}

bool Menu::init() {
  Layer::init();
  setCascadeOpacityEnabled(true);
  const Size size = Director::getInstance()->getVisibleSize();
  const Vec2 origin = Director::getInstance()->getVisibleOrigin();
  // The position places the layer's lower-left corner, so items at (0, 0) appear mid-screen. A
  // visible size of 960 x 640 with origin (0, 0) gives (480, 320).
  setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
  return true;
}

void Menu::onEnter() {
  Layer::onEnter();
  // Made once; the menu's own reference, given back in the destructor, keeps the pointer valid
  // between exits and later entries.
  if (listener_ == nullptr) {
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
  }
  // The listener leaves with a clean-up: register it again on each entry.
  if (!listener_->isRegistered()) getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Menu::onExit() {
  // A touch still held when the menu leaves ends here without activating anything.
  if (tracking_ && selected_item_ != nullptr) selected_item_->unselected();
  tracking_ = false;
  setSelected(nullptr);
  Layer::onExit();
}

bool Menu::isShown() const {
  for (const Node* n = this; n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
  // The topmost item first: the last in child order is drawn last.
  const auto& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
    // Tested in the item's own space, so the rotation and scale of the item and its ancestors are
    // accounted for.
    const Vec2 local = item->convertTouchToNodeSpace(touch);
    const Size& size = item->getContentSize();
    if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
  // While one touch is tracked, a second one is turned away and stays unclaimed.
  if (tracking_ || !enabled_ || !isRunning() || !isShown()) return false;
  MenuItem* item = itemForTouch(touch);
  if (item == nullptr) return false;
  tracking_ = true;
  setSelected(item);
  item->selected();
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  if (!tracking_) return;
  // The press follows the finger: sliding onto another item presses that one, and sliding onto
  // empty space leaves null with tracking still on, so sliding back presses again.
  MenuItem* item = itemForTouch(touch);
  if (item == selected_item_) return;
  if (selected_item_ != nullptr) selected_item_->unselected();
  setSelected(item);
  if (selected_item_ != nullptr) selected_item_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
  if (!tracking_) return;
  tracking_ = false;
  MenuItem* item = selected_item_;
  if (item == nullptr) return;
  // The item's callback may remove the menu: keep both until it returns.
  retain();
  item->retain();
  // Cleared before the callback runs, so that an onExit caused by the callback finds no pressed
  // item left to release.
  setSelected(nullptr);
  item->unselected();
  // Looked up again at the end position: an item disabled, hidden or moved away since the last
  // move is not activated.
  if (item == itemForTouch(touch)) item->activate();
  item->release();
  release();
}

void Menu::onTouchCancelled(Touch*) {
  if (!tracking_) return;
  tracking_ = false;
  if (selected_item_ != nullptr) selected_item_->unselected();
  setSelected(nullptr);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
  // Starting at minus one gap cancels the gap added after the last child. Widths 40 and 60 with
  // padding 5 give -5 + 45 + 65 = 105, so x starts at -52.5 and the centres land at -32.5 and
  // 22.5.
  float width = -padding;
  for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
  float x = -width / 2;
  for (Node* child : getChildren()) {
    const float w = child->getContentSize().width * child->getScaleX();
    child->setPosition(x + w / 2, 0);
    x += w + padding;
  }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
  float height = -padding;
  for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
  // Starts at the top edge and works down, as y grows upwards. Heights 20 and 30 with padding 10
  // total 60, which puts the centres at 20 and -15.
  float y = height / 2;
  for (Node* child : getChildren()) {
    const float h = child->getContentSize().height * child->getScaleY();
    child->setPosition(0, y - h / 2);
    y -= h + padding;
  }
}

void Menu::describeContent(std::string& out) const {
  if (!enabled_) out += " enabled=0";
  Layer::describeContent(out);
}

}  // namespace vistrel
