// The login scene.
#include "Classes/LoginScene.h"

#include <string>

#include "Classes/AppController.h"
#include "Classes/GameSoundManager.h"
#include "Classes/GuestLogin.h"
#include "Classes/RunningMainLayer.h"
#include "platform/engine/button.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "shared/foundation/log.h"

#ifndef FENN_WEB_HOST
#error "the web host must be defined by the build"
#endif

using namespace vistrel;

namespace {

constexpr const char* kHeavyFont = "fonts/Lato-Heavy.ttf";
constexpr const char* kMediumFont = "fonts/Lato-Medium.ttf";
constexpr const char* kMusic = "Pellvarn Sound/Game Background Music.mp3";
const Color4B kLinkColour(133, 253, 15, 255);

Label* Caption(const std::string& text, float size) {
  Label* label = Label::createWithTTF(text, kHeavyFont, BaseFontSize(size));
  label->setTextColor(Color4B(0, 0, 0, 255));
  return label;
}

}  // namespace

Scene* LoginScene::createScene() {
  Scene* scene = Scene::create();
  if (LoginScene* layer = create()) scene->addChild(layer);
  return scene;
}

LoginScene* LoginScene::create() { return createAutoreleased<LoginScene>(); }

std::string LoginScene::privacyPageUrl() {
  return std::string("https://") + FENN_WEB_HOST + "/privacy-policy.html";
}

bool LoginScene::init() {
  if (!Layer::init()) return false;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  m_visibleOrigin = Director::getInstance()->getVisibleOrigin();
  return true;
}

void LoginScene::onEnter() {
  Layer::onEnter();
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, "LoginScene",
                                       "onEnter in LoginScene");
  // Before the screen is built: a listener that adds a dialog finds the
  // layer but none of its buttons.
  Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ShowLoginScene", this);
  LoginLayer();
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
  if (!GameSoundManager::getInstance()->getDisableAll()) {
    GameSoundManager::getInstance()->playBackgroundSound(kMusic, true);
  }
}

void LoginScene::onExit() { Layer::onExit(); }

void LoginScene::LoginLayer() {
  ui::Scale9Sprite* background = ui::Scale9Sprite::create("HomeScreen/Background.jpg");
  if (background == nullptr) background = ui::Scale9Sprite::create();
  background->setContentSize(m_visibleSize);
  background->setPosition(m_visibleOrigin.x + 0.5f * m_visibleSize.width,
                          m_visibleOrigin.y + 0.5f * m_visibleSize.height);
  addChild(background);
  m_background = background;
  const float w = background->getContentSize().width;
  const float h = background->getContentSize().height;

  if (Sprite* icon = Sprite::create("SplashScreen/Game_Icon.png")) {
    icon->setPosition(0.25f * w, 0.5f * h);
    background->addChild(icon);
  }

  ui::Button* guest = ui::Button::create("SplashScreen/Guest_Button.png");
  guest->setPosition(Vec2(0.6f * w, 0.5f * h));
  guest->setScaleX(1.1f);
  guest->addTouchEventListener(
      [this](Ref* sender, ui::Widget::TouchEventType type) { GuestLogin(sender, type); });
  Label* guestCaption = Caption("Guest User ", 12);
  // Centred at 0.6 of the button, the caption has 0.75 of its width: a longer
  // one widens the button about its centre.
  const Size guestImage = guest->getContentSize();
  const float guestWidth = guestCaption->getContentSize().width / 0.75f;
  if (guestWidth > guestImage.width) {
    guest->setScale9Enabled(true);
    guest->setContentSize(Size(guestWidth, guestImage.height));
  }
  guestCaption->setPosition(0.6f * guest->getContentSize().width, 0.5f * guest->getContentSize().height);
  guest->addChild(guestCaption);
  background->addChild(guest);

  ui::Button* offline = ui::Button::create("SplashScreen/offlineBtn.png");
  offline->setScale9Enabled(true);
  offline->setContentSize(Size(0.175f * w, 0.09f * h));
  offline->setPosition(Vec2(0.8f * w, 0.5f * h));
  offline->addTouchEventListener(
      [this](Ref* sender, ui::Widget::TouchEventType type) { offlineButtonPressed(sender, type); });
  const Size offlineSize = offline->getContentSize();
  Label* offlineCaption = Caption(" Play Offline", 10);
  offlineCaption->setPosition(0.6f * offlineSize.width, 0.5f * offlineSize.height);
  offline->addChild(offlineCaption);
  if (Sprite* offlineIcon = Sprite::create("SplashScreen/offlineBtn_icon.png")) {
    offlineIcon->setPosition(0.13f * offlineSize.width, 0.5f * offlineSize.height);
    offline->addChild(offlineIcon);
  }
  background->addChild(offline);

  Label* privacy = Label::createWithSystemFont("Privacy&Legal", kMediumFont, BaseFontSize(12));
  privacy->setTextColor(kLinkColour);
  const Size linkSize = privacy->getContentSize();
  MenuItemLabel* link = MenuItemLabel::create(privacy, [this](Ref*) { privacyButtonClicked(); });
  link->setPosition(w - linkSize.width / 1.9f, linkSize.height);
  LayerColor* underline = LayerColor::create(kLinkColour, linkSize.width, 2);
  underline->setIgnoreAnchorPointForPosition(false);
  underline->setAnchorPoint(Vec2(0, 0.5f));
  underline->setPosition(privacy->getPositionX(), 0);
  link->addChild(underline);
  Menu* menu = Menu::create(link, nullptr);
  menu->setPosition(Vec2(0, 0));
  background->addChild(menu);
}

void LoginScene::GuestLogin(Ref*, ui::Widget::TouchEventType) {
  if (AppController* controller = AppController::getDelegate()) controller->setPlayingOffline(false);
  Director::getInstance()->replaceScene(::GuestLogin::createScene());
}

void LoginScene::offlineButtonPressed(Ref*, ui::Widget::TouchEventType type) {
  if (type != ui::Widget::TouchEventType::ENDED) return;
  if (AppController* controller = AppController::getDelegate()) controller->playOffline();
}

void LoginScene::privacyButtonClicked() {
  AppController* controller = AppController::getDelegate();
  if (!controller) return;
  controller->logEventToFlurry("Setting-Home_Screen_Terms and Policies", nullptr);
  controller->openInternalWebviewWithUrlAndTitle(privacyPageUrl(), "Privacy & Legal", true);
}

void LoginScene::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  if (event) event->stopPropagation();
  if (code == EventKeyboard::KeyCode::KEY_BACK) Director::getInstance()->end();
}
