// The about popup: the game's icon, its version and the player's account id.
#include "Classes/AboutGameLayer.h"

#include "Classes/AppController.h"
#include "Classes/GameSoundManager.h"
#include "Classes/PopupSupport.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"
#include "shared/foundation/device_helper.h"
#include "shared/session/cfriend.h"

using namespace vistrel;
using namespace vistrel::ui;
using popups::kMediumFont;

namespace {

constexpr Color4B kDarkGreen(5, 33, 5, 255);
// Counted in bytes of the id alone, so an id of 25 stays on the label's line and one of 26 moves
// below it.
constexpr size_t kLongId = 26;

// Falls back to an empty sprite when the image can't be loaded, so build() can size and place the
// result without a null check.
Scale9Sprite* Nine(const char* file) {
  Scale9Sprite* sprite = Scale9Sprite::create(file);
  return sprite != nullptr ? sprite : Scale9Sprite::create();
}

// The node of the own player's bare JID; empty without an own record.
std::string AccountId() {
  AppController* controller = AppController::getDelegate();
  CFriend* mine = controller != nullptr ? controller->getMineInfo() : nullptr;
  return mine != nullptr ? mine->GetJid().BareJid().node() : std::string();
}

}  // namespace

AboutGameLayer* AboutGameLayer::createAboutLayer() { return createAutoreleased<AboutGameLayer>(); }

std::string AboutGameLayer::AccountText(const std::string& id) {
  // The parentheses matter: + binds tighter than ?:, so without them the id would be joined to the
  // second text only and a short id would not show.
  return (id.size() < kLongId ? "Your account id: " : "Your account id: \n") + id;
}

// Covers a popup destroyed without onExit(); after an onExit() the pointer is already null and
// this does nothing.
AboutGameLayer::~AboutGameLayer() { releaseTouchListener(); }

bool AboutGameLayer::init() {
  if (!Layer::init()) return false;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  return true;
}

void AboutGameLayer::onEnter() {
  Layer::onEnter();
  acceptTouchesOnPopUp();
  build();
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void AboutGameLayer::onExit() {
  releaseTouchListener();
  Layer::onExit();
}

void AboutGameLayer::acceptTouchesOnPopUp() {
  // A second call first gives up the listener held so far; otherwise its retained reference would
  // be lost when the pointer is overwritten.
  releaseTouchListener();
  m_touchListener = popups::ListenToTouches(this, [this](Touch* touch) { onTouchEnded(touch); });
  // The popup's own reference keeps the pointer valid until releaseTouchListener(), even once the
  // dispatcher has dropped the listener.
  m_touchListener->retain();
}

void AboutGameLayer::releaseTouchListener() {
  // onTouchEnded(), onExit() and the destructor may all come here for one listener; the null set
  // below lets only the first of them release it.
  if (m_touchListener == nullptr) return;
  m_touchListener->release();
  m_touchListener = nullptr;
}

void AboutGameLayer::onTouchEnded(Touch* touch) {
  // The body covers the panel only below the header, so a touch that ends on the header closes the
  // popup too.
  if (m_body != nullptr && popups::WorldBox(m_body).containsPoint(touch->getLocation())) return;
  GameSoundManager::getInstance()->playButtonSound();
  getEventDispatcher()->removeEventListenersForTarget(this, true);
  releaseTouchListener();
  // Comes last because the parent may hold the last reference: no member may be touched after it.
  removeFromParentAndCleanup(true);
}

void AboutGameLayer::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  event->stopPropagation();
  if (code == EventKeyboard::KeyCode::KEY_BACK) removeFromParentAndCleanup(true);
}

void AboutGameLayer::build() {
  const Size& v = m_visibleSize;
  // Both ends have the same colour, so the gradient is a flat tint; at opacity 216 of 255 it
  // covers about 85 percent of what lies behind.
  LayerGradient* backdrop = LayerGradient::create(kDarkGreen, kDarkGreen, Vec2(0.5f, 0.5f));
  backdrop->setContentSize(v);
  backdrop->setOpacity(216);
  addChild(backdrop);

  m_panel = Nine("Common/transparentbg.png");
  // On a 1000 x 600 screen the panel is 900 x 420, and the header and body inside it are each 630
  // wide.
  m_panel->setContentSize(Size(0.9f * v.width, 0.7f * v.height));
  m_panel->setAnchorPoint(Vec2(0.5f, 0.5f));
  m_panel->setPosition(0.5f * v.width, 0.5f * v.height);
  m_panel->setTag(kPanelTag);
  addChild(m_panel);
  const Size p = m_panel->getContentSize();

  Sprite* close = Sprite::create("SettingsScreen/Close_Button.png");
  // Only the button's height is used here: 50 gives a header of 60. Without the image the header
  // height is 0 and the body fills the whole panel height.
  const float headerHeight = 1.2f * (close != nullptr ? close->getContentSize().height : 0);
  Scale9Sprite* header = Nine("Common/PopupHeader.png");
  header->setContentSize(Size(0.7f * p.width, headerHeight));
  // Header and body share the panel's height without overlap: with 420 and a header of 60, the
  // header spans 360 to 420 and the body 0 to 360.
  header->setPosition(0.5f * p.width, p.height - headerHeight / 2);
  m_panel->addChild(header);
  Label* title = popups::SystemFontLabel("About Game", kMediumFont, 18);
  title->setPosition(header->getContentSize().width / 2, headerHeight / 2);
  title->setTag(kTitleTag);
  header->addChild(title);

  m_body = Nine("Common/Pop-up.png");
  m_body->setContentSize(Size(0.7f * p.width, p.height - headerHeight));
  m_body->setPosition(0.5f * p.width, m_body->getContentSize().height / 2);
  m_panel->addChild(m_body);

  float textX = 90;
  Sprite* icon = Sprite::create("gameicon.png");
  if (icon != nullptr) {
    const Size iconSize = icon->getContentSize();
    // Brings the icon to a width of 100 whatever the image's size: 200 wide gives 0.5. A width of
    // 0 keeps scale 1 and avoids the division.
    const float scale = iconSize.width > 0 ? 100 / iconSize.width : 1;
    icon->setScale(scale);
    // The centre is placed so that the left edge lies 30 from the body's edge: 200 wide at scale
    // 0.5 gives x = 80.
    icon->setPosition(iconSize.width * scale / 2 + 30, 0.5f * p.height);
    icon->setTag(kIconTag);
    m_body->addChild(icon);
    // The bar is a child of the icon, so its numbers are in unscaled image units and shrink with
    // it. For an image 200 high it runs from -100 to 300, centred on the icon.
    LayerColor* bar = LayerColor::create(kDarkGreen, 4, 2 * iconSize.height);
    bar->setPosition(iconSize.width + 20, -0.5f * iconSize.height);
    icon->addChild(bar);
    // Replaces the 90 used without an icon: an icon centred at 80 puts the texts at 186.
    textX = 1.2f * icon->getPositionX() + 90;
  }

  Label* version = popups::SystemFontLabel("Version " + ravlen::DeviceHelper::getInstance()->getAppVersion(),
                                           kMediumFont, 10);
  version->setTextColor(Color4B(255, 255, 255, 255));
  version->setAnchorPoint(Vec2(0, 0.5f));
  version->setPosition(textX, 0.5f * p.height);
  version->setTag(kVersionTag);
  m_body->addChild(version);

  Label* account = popups::SystemFontLabel(AccountText(AccountId()), kMediumFont, 10);
  // The width is what the body has left beside textX, less a margin of 10: 630 - 186 - 10 = 434.
  account->setDimensions(m_body->getContentSize().width - textX - 10, 0);
  account->setTextColor(Color4B(255, 255, 255, 255));
  // Anchored at its top left, so further lines grow downwards, away from the version. The
  // version's y is its middle: at 210 and 20 high it ends at 200, and this text starts at 190.
  account->setAnchorPoint(Vec2(0, 1));
  account->setPosition(textX, version->getPositionY() - version->getContentSize().height);
  account->setTag(kAccountTag);
  m_body->addChild(account);
}
