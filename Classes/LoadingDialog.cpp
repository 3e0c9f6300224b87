// The status dialog: a modal box with a turning spinner, a text and, while offline, "Cancel".
#include "Classes/LoadingDialog.h"

#include <algorithm>
#include <utility>

#include "Classes/AppController.h"
#include "Classes/RunningMainLayer.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"
#include "shared/session/cjabber.h"

using namespace vistrel;
using namespace vistrel::ui;

namespace {
constexpr int kSessionOpen = 3;
}

LoadingDialog::LoadingDialog(std::string message, bool withCancel) : m_message(std::move(message)) {
  Layer::init();
  // The main layer owns a shown dialog; an unattached one goes with the
  // frame's autoreleases.
  autorelease();
  m_hostLayer = RunningMainLayer();
  if (m_hostLayer == nullptr) return;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  const Size& v = m_visibleSize;
  const float s = std::clamp(std::min(v.width, v.height) * 0.5f, 160.0f, 250.0f);
  m_panelSize = Size(s, s);
  m_fontName = "fonts/Lato-Heavy.ttf";
  m_fontSize = BaseFontSize(14);
  m_dimLayer = LayerColor::create(Color4B(5, 33, 5, 180));
  m_panel = Scale9Sprite::create("HomeScreen/Pop-up.png");
  if (m_panel == nullptr) m_panel = Scale9Sprite::create();
  m_panel->setContentSize(Size(1.5f * s, 1.25f * s));
  m_panel->setPosition(v.width / 2, v.height / 2);
  m_dimLayer->addChild(m_panel);

  setTag(kDialogTag);
  const Size p = m_panel->getContentSize();
  Sprite* turning = Sprite::create("icon1.png");
  Sprite* still = Sprite::create("icon2.png");
  for (Sprite* spinner : {turning, still}) {
    if (spinner == nullptr) continue;
    spinner->setPosition(p.width / 2, p.height / 2);
    m_panel->addChild(spinner);
  }
  if (turning != nullptr) turning->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));

  m_messageLabel = Label::createWithSystemFont(m_message, "fonts/Lato-Medium.ttf", m_fontSize);
  m_messageLabel->setDimensions(0.9f * p.width, 0);
  m_messageLabel->setHorizontalAlignment(TextHAlignment::CENTER);
  m_messageLabel->setAnchorPoint(Vec2(0.5f, 1));
  m_messageLabel->setPosition(p.width / 2, 0.9f * p.height);
  m_panel->addChild(m_messageLabel);

  addChild(m_dimLayer);
  m_hostLayer->addChild(this, kLocalZOrder);
  if (withCancel) showCancelButton();
}

LoadingDialog::~LoadingDialog() {
  // A dialog that left with its scene never went through removeDialog; the
  // node's own teardown then unregisters the listener.
  if (m_touchListener != nullptr) {
    m_touchListener->release();
    m_touchListener = nullptr;
  }
}

bool LoadingDialog::isSessionOpen() {
  return CJabber::isJabberInitialised() && CJabber::getInstance()->GetJabberState() == kSessionOpen;
}

void LoadingDialog::showCancelButton() {
  if (m_panel == nullptr || isSessionOpen()) return;
  Label* text = Label::createWithSystemFont("Cancel", "fonts/Lato-Heavy.ttf", BaseFontSize(10));
  text->setTextColor(Color4B(100, 149, 237, 255));
  MenuItemSprite* item = MenuItemSprite::create(text, nullptr, [this](Ref* sender) { cancelPressed(sender); });
  const Size size = item->getContentSize();
  item->setPosition(m_panel->getContentSize().width - size.width / 1.5f, size.height / 1.5f);
  Menu* menu = Menu::createWithItem(item);
  menu->setPosition(0, 0);
  menu->setEnabled(true);
  menu->setTag(kCancelMenuTag);
  m_panel->addChild(menu, 1000);
}

void LoadingDialog::setMessage(std::string text) {
  if (m_messageLabel == nullptr) return;
  m_messageLabel->setString(text);
  Node* menu = m_panel->getChildByTag(kCancelMenuTag);
  if (isSessionOpen()) {
    if (menu != nullptr) menu->setVisible(false);
  } else if (menu != nullptr) {
    menu->setVisible(true);
  } else {
    showCancelButton();
  }
}

void LoadingDialog::cancelPressed(Ref*) {
  if (AppController* controller = AppController::getDelegate()) controller->dologout();
}

void LoadingDialog::onEnter() {
  Layer::onEnter();
  acceptTouchesOnPopUp();
}

void LoadingDialog::acceptTouchesOnPopUp() {
  EventDispatcher* dispatcher = getEventDispatcher();
  if (m_touchListener != nullptr) {
    dispatcher->removeEventListener(m_touchListener);
    m_touchListener->release();
  }
  m_touchListener = EventListenerTouchOneByOne::create();
  m_touchListener->retain();
  m_touchListener->setSwallowTouches(true);
  m_touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
  dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener, this);

  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

bool LoadingDialog::onTouchBegan(Touch* touch, Event*) {
  const Vec2 p = convertToNodeSpace(touch->getLocation());
  const Size& size = getContentSize();
  if (Rect(0, 0, size.width, size.height).containsPoint(p)) {
    vistrel::logDebug("sprite began... x = %f, y = %f", p.x, p.y);
  }
  return true;
}

void LoadingDialog::onKeyReleased(EventKeyboard::KeyCode, Event* event) {
  if (event != nullptr) event->stopPropagation();
}

void LoadingDialog::onExit() { Layer::onExit(); }

void LoadingDialog::removeDialog() {
  EventDispatcher* dispatcher = getEventDispatcher();
  if (m_dimLayer != nullptr) dispatcher->removeEventListenersForTarget(m_dimLayer, true);
  if (m_touchListener != nullptr) {
    dispatcher->removeEventListener(m_touchListener);
    m_touchListener->release();
    m_touchListener = nullptr;
  }
  removeFromParentAndCleanup(true);
}
