// The quit popup of the home screen: "Yes" ends the app, "No" closes it.
#include "Classes/BackButtonPopup.h"

#include "Classes/GameSoundManager.h"
#include "Classes/PopupSupport.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"
#include "shared/foundation/log.h"

using namespace vistrel;
using namespace vistrel::ui;
using popups::kHeavyFont;

namespace {

// A button of two pictures with a Heavy caption centred on it.
MenuItemSprite* Button(const char* normal, const char* pressed, const char* caption,
                       const MenuCallback& callback) {
  // The caption is a child of the item and sits at half the item's own size, so it stays centred
  // whatever size the picture has.
  MenuItemSprite* item = MenuItemSprite::create(Sprite::create(normal), Sprite::create(pressed), callback);
  const Size size = item->getContentSize();
  item->addChild(popups::TrueTypeLabel(caption, kHeavyFont, 12, Vec2(size.width / 2, size.height / 2)));
  return item;
}

}  // namespace

BackButtonPopup* BackButtonPopup::createLayer() { return createAutoreleased<BackButtonPopup>(); }

// Only the visible size is read here; the nodes and listeners are made in onEnter, which works
// from this size.
bool BackButtonPopup::init() {
  if (!Layer::init()) return false;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  return true;
}

void BackButtonPopup::onEnter() {
  Layer::onEnter();
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, "BackButtonPopup",
                                       "onEnter in Back button Popup");
  // Sets m_panel, which onTouchEnded tests, so it comes before the touch listener is registered.
  ShowDialogBox();
  touchOptions();
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void BackButtonPopup::ShowDialogBox() {
  // The layout is in fractions of the visible size. With 1000 x 500 the panel is 500 x 200, the
  // question sits at (250, 120) in it, "Yes" at (125, 40) and "No" at (375, 40).
  const Size& v = m_visibleSize;
  m_panel = Scale9Sprite::create("HomeScreen/Pop-up.png");
  // Without the picture an empty sprite takes its place, so the text and buttons still have a
  // parent.
  if (m_panel == nullptr) m_panel = Scale9Sprite::create();
  m_panel->setPosition(v.width / 2, v.height / 2);
  m_panel->setContentSize(Size(0.5f * v.width, 0.4f * v.height));
  m_panel->setTag(kPanelTag);
  addChild(m_panel);
  const Size p = m_panel->getContentSize();

  m_panel->addChild(popups::TrueTypeLabel("Are you sure you want to quit the Game?", kHeavyFont, 12,
                                          Vec2(0.5f * p.width, 0.6f * p.height)));
  MenuItemSprite* yes = Button("HomeScreen/Button_1.png", "HomeScreen/Button_1_Pressed.png", "Yes",
                               [this](Ref* sender) { ExitGame(sender); });
  yes->setPosition(0.25f * p.width, 0.2f * p.height);
  MenuItemSprite* no = Button("HomeScreen/Button_2.png", "HomeScreen/Button_2_Pressed.png", "No",
                              [this](Ref* sender) { RemoveExitPopup(sender); });
  no->setPosition(0.75f * p.width, 0.2f * p.height);
  Menu* menu = Menu::create(yes, no);
  // The menu sits at the panel's origin, so the items' positions, worked out from the panel's
  // size, count from there.
  menu->setPosition(0, 0);
  m_panel->addChild(menu);
}

void BackButtonPopup::touchOptions() {
  popups::ListenToPopupTouches(this, this);
}

// Claims the touch wherever it starts; whether it closes the popup is decided only when it ends.
bool BackButtonPopup::onTouchBegan(Touch*, Event*) { return true; }

void BackButtonPopup::onTouchMoved(Touch*, Event*) {}

void BackButtonPopup::onTouchCancelled(Touch*, Event*) {}

void BackButtonPopup::onTouchEnded(Touch* touch, Event*) {
  // Only the end point counts: a touch begun on the panel and dragged off it closes the popup. The
  // box is in this layer's coordinates and the touch is not converted, so the layer must stay
  // unmoved and unscaled.
  if (m_panel != nullptr && m_panel->getBoundingBox().containsPoint(touch->getLocation())) return;
  closeWithClick();
}

void BackButtonPopup::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  // Stopped before the key is looked at, so keys that do nothing here do not reach the screen
  // behind either.
  event->stopPropagation();
  if (code == EventKeyboard::KeyCode::KEY_BACK) closeWithClick();
}

void BackButtonPopup::ExitGame(Ref*) {
  GameSoundManager::getInstance()->playButtonSound();
  Director::getInstance()->end();
}

void BackButtonPopup::RemoveExitPopup(Ref*) { closeWithClick(); }

// The one way out for "No", an outside touch and the back key, so each gives a single click. The
// removal stays last: it may free the popup, and no member may be used after it.
void BackButtonPopup::closeWithClick() {
  GameSoundManager::getInstance()->playButtonSound();
  removeFromParentAndCleanup(true);
}
