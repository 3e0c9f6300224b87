// The chips shop: a full-screen grid of eight fixed offers, for display only.
#include "Classes/ShopLayer.h"

#include <string>

#include "Classes/AppController.h"
#include "Classes/PopupSupport.h"
#include "Classes/RunningMainLayer.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/button.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"

using namespace vistrel;
using namespace vistrel::ui;
using popups::At;
using popups::kHeavyFont;
using popups::Picture;
using popups::kMediumFont;

namespace {

// Builds a full-screen grid from a constant table of eight offers when the layer enters.
// createShop comes first because it makes the background, title bar and offers panel that the
// close button and the grid are attached to. showChipsButtons then turns each table entry into a
// button with a price plate and gives some positions extra decoration. The offer buttons get no
// touch handler here, the layer claims the touches that reach it, and the back key removes it.
struct Offer {
  // Null means the offer has neither picture nor name; the name is not read in that case.
  const char* picture;
  const char* name;
  // Digits that are read as an amount and shortened for display, except in the last entry, whose
  // text is shown as it stands.
  const char* price;
};

// The order is the grid order, four to a row from the upper left. showChipsButtons picks out
// indices 0, 4, 5 and 7 by number, so moving an entry also moves the sale art, a badge or the
// "Watch Now" plate to another offer.
const Offer kOffers[ShopLayer::kOfferCount] = {
    {nullptr, nullptr, "300"},
    {"ShopScreen/10-Lac_Icon.png", "10 Lakh Chips", "80"},
    {"ShopScreen/40-Lac_Icon.png", "40 Lakh Chips", "250"},
    {"ShopScreen/1-Crore_Icon.png", "1 Crore Chips", "500"},
    {"ShopScreen/2.5-Crore_Icon.png", "2.5 Crore Chips", "1000"},
    {"ShopScreen/8-Crore_Icon.png", "8 Crore Chips", "2500"},
    {"ShopScreen/25-Crore_Icon.png", "25 Crore Chips", "5000"},
    {"ShopScreen/Free_Chips_Icon.png", "Free Chips", "Watch Now"},
};

// A deal badge moving 10 points down and back, forever.
void Badge(Node* offer, const char* image, const char* caption) {
  Sprite* badge = Picture(image);
  badge->setPosition(At(offer, 0.5f, 0.88f));
  offer->addChild(badge);
  Label* text = popups::TrueTypeLabel(caption, kMediumFont, 11, At(badge, 0.5f, 0.65f));
  popups::ShrinkToFit(text, Size(0.85f * badge->getContentSize().width, badge->getContentSize().height));
  badge->addChild(text);
  // Both moves are relative and cancel out, so the badge is back at its start after two seconds
  // and does not drift however long it runs. The caption is a child of the badge and moves with
  // it.
  badge->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(1, Vec2(0, -10)), MoveBy::create(1, Vec2(0, 10)))));
}

}  // namespace

ShopLayer* ShopLayer::create() { return createAutoreleased<ShopLayer>(); }

ShopLayer* ShopLayer::CreateLayer() { return create(); }

bool ShopLayer::init() {
  if (!Layer::init()) return false;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  return true;
}

void ShopLayer::onEnter() {
  Layer::onEnter();
  createShop();
  showCloseButton();
  showChipsButtons();
  touchoptions();
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void ShopLayer::createShop() {
  const Size& v = m_visibleSize;
  m_background = popups::NineSlice("SettingsScreen/base.jpg");
  m_background->setContentSize(v);
  m_background->setPosition(v.width / 2, v.height / 2);
  addChild(m_background);

  m_offersPanel = popups::NineSlice("SettingsScreen/Optimize/Base.png");
  m_offersPanel->setContentSize(Size(0.95f * v.width, 0.8f * v.height));
  // Centred at 0.45 with a height of 0.8, the panel spans 0.05 to 0.85 of the screen. At 720 high
  // that is 36 to 612, below the title bar that starts at 640.
  m_offersPanel->setPosition(At(m_background, 0.5f, 0.45f));
  m_background->addChild(m_offersPanel);

  Scale9Sprite* bar = popups::NineSlice("SettingsScreen/Score_Bar.png");
  bar->setAnchorPoint(Vec2(0, 0));
  bar->setContentSize(Size(v.width, 80));
  bar->setPosition(0, v.height - 80);
  // showCloseButton finds the bar again through this tag.
  bar->setTag(kTitleBarTag);
  m_background->addChild(bar);
  bar->addChild(popups::TrueTypeLabel("CHIPS SHOP", kMediumFont, 18, At(bar, 0.5f, 0.5f)));
}

void ShopLayer::showCloseButton() {
  // The result is used without a test, so createShop must have run before.
  Node* bar = m_background->getChildByTag(kTitleBarTag);
  MenuItemSprite* close = MenuItemSprite::create(Picture("SettingsScreen/Close_Button.png"),
                                                 Picture("ResultScreen/Close_Button_Pressed.png"),
                                                 [this](Ref* sender) { backButton(sender); });
  close->addChild(popups::TrueTypeLabel("X", kHeavyFont, 16, At(close, 0.5f, 0.5f)));
  // The centre is one button width from the right edge, which leaves a gap of half a button: 30
  // points for a button 60 wide.
  close->setPosition(m_visibleSize.width - close->getContentSize().width, 0.5f * bar->getContentSize().height);
  Menu* menu = Menu::create(close);
  // With the menu at the bar's origin, the position of the button counts from the bar's lower left
  // corner.
  menu->setPosition(0, 0);
  menu->setTag(kCloseMenuTag);
  // A hidden menu takes no touches, so as built the back key is the way out of this screen.
  menu->setVisible(false);
  bar->addChild(menu, 1000);
}

void ShopLayer::showChipsButtons() {
  const Size& p = m_offersPanel->getContentSize();
  for (int i = 0; i < kOfferCount; ++i) {
    const Offer& o = kOffers[i];
    Button* offer = Button::create("ShopScreen/Base_chips.png");
    offer->setScale9Enabled(true);
    offer->setContentSize(Size(0.22f * p.width, 0.36f * p.height));
    // Columns are centred at 0.13, 0.38, 0.63 and 0.88 of the panel, with offers 0.22 wide and
    // gaps of 0.03. Index 5, for example, is column 1 of the lower row, at 0.38 and 0.3.
    offer->setPosition((0.13f + 0.25f * (i % 4)) * p.width, (i < 4 ? 0.79f : 0.3f) * p.height);
    m_offersPanel->addChild(offer);

    if (o.picture != nullptr) {
      Sprite* picture = Picture(o.picture);
      picture->setPosition(At(offer, 0.5f, 0.55f));
      offer->addChild(picture);
      offer->addChild(popups::TrueTypeLabel(o.name, kMediumFont, 12, At(offer, 0.5f, 0.15f)));
    }
    const bool watch = i == 7;
    Sprite* plate = Picture(watch ? "ShopScreen/Watch-Now_Button.png" : "ShopScreen/Buy_Button.png");
    // A negative height puts the plate's centre below the offer's lower rim. The distance between
    // the two rows leaves room for it.
    plate->setPosition(At(offer, 0.5f, -0.15f));
    offer->addChild(plate);
    AppController* controller = AppController::getDelegate();
    // The order of the tests matters: "Watch Now" is not a number and must not reach ReadAmount,
    // and without a controller there is nothing to format with, so the plain digits are shown.
    const std::string price = watch || controller == nullptr
                                  ? std::string(o.price)
                                  : controller->getMoneyInShortFormat(popups::ReadAmount(o.price));
    Label* label = popups::TrueTypeLabel(price, kMediumFont, 12, At(plate, 0.5f, 0.5f));
    label->setColor(watch ? Color3B(128, 0, 0) : Color3B::WHITE);
    popups::ShrinkToFit(label, Size(0.85f * plate->getContentSize().width, plate->getContentSize().height));
    plate->addChild(label);

    if (i == 0) {
      Sprite* glow = Picture("ShopScreen/glow.png");
      glow->setPosition(At(offer, 0.5f, 0.4f));
      glow->setScale(0.75f);
      offer->addChild(glow);
      // A full turn ends at the angle where it began, so the repeat shows no jump.
      glow->runAction(RepeatForever::create(RotateBy::create(2, 360)));
      // Two lines centred at 0.8 of the offer: they keep below its top rim.
      Label* off = popups::TrueTypeLabel("60%\n OFF", kHeavyFont, 10, At(offer, 0.5f, 0.8f));
      // A box 0.34 high around a centre at 0.8 runs from 0.63 to 0.97 of the offer.
      popups::ShrinkToFit(off, Size(offer->getContentSize().width, 0.34f * offer->getContentSize().height));
      offer->addChild(off);
      Sprite* sale = Picture("ShopScreen/offer.png");
      sale->setPosition(At(offer, 0.5f, 0.3f));
      sale->setScale(0.8f);
      offer->addChild(sale);
      // A child of the sale picture, so it is drawn at that picture's scale of 0.8 as well.
      Label* saleText = popups::TrueTypeLabel("Summer Sale", kMediumFont, 10, At(sale, 0.5f, 0.3f));
      popups::ShrinkToFit(saleText, Size(0.85f * sale->getContentSize().width, sale->getContentSize().height));
      sale->addChild(saleText);
    } else if (i == 4) {
      Badge(offer, "ShopScreen/Deal_icon.png", "Best Deal");
    } else if (i == 5) {
      Badge(offer, "ShopScreen/Deal_icon1.png", "Hot Deal");
    }
  }
}

void ShopLayer::touchoptions() {
  popups::ListenToPopupTouches(this, this);
}

// Returning true claims the touch, and its later phases then come to the empty handlers below.
bool ShopLayer::onTouchBegan(Touch*, Event*) { return true; }

void ShopLayer::onTouchMoved(Touch*, Event*) {}

void ShopLayer::onTouchEnded(Touch*, Event*) {}

void ShopLayer::onTouchCancelled(Touch*, Event*) {}

void ShopLayer::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  // Stopped for every key, so the screen beneath does not react to the same press.
  event->stopPropagation();
  if (code == EventKeyboard::KeyCode::KEY_BACK) removeFromParentAndCleanup(true);
}

void ShopLayer::backButton(Ref*) { removeFromParentAndCleanup(true); }
