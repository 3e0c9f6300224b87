// The daily bonus popup: the service's message and a scrolling row of day tiles.
#include "Classes/DailyBonusLayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/PopupSupport.h"
#include "Classes/TarsuJabberRecords.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/sprite.h"

using namespace vistrel;
using namespace vistrel::ui;
using popups::kHeavyFont;

namespace {

// Builds a popup from a copied bonus record: a dimmed backdrop, a panel with title, message and
// cross, and a strip with one tile for each entry of the bonus list. Entering the scene runs
// build, which lays out the panel and lets addTiles fill and size the strip, and then registers
// the touch and key listeners. Days are counted from 1, and comparing a day with the record's
// today decides its pictures, caption and colours.
constexpr const char* kDir = "DailyBonusScreen/";

Scale9Sprite* Nine(const std::string& file) {
  Scale9Sprite* sprite = Scale9Sprite::create(file);
  // Callers use the result without a null test, so a missing picture gives an empty sprite.
  return sprite != nullptr ? sprite : Scale9Sprite::create();
}

std::string Picture(const char* name) { return std::string(kDir) + name; }

// The tile's picture for a past, today's or a future day.
std::string ByDay(int i, int today, const char* past, const char* now, const char* future) {
  // With today at 3, day 2 takes the past picture, day 3 today's and day 4 the future one.
  return Picture(i < today ? past : i == today ? now : future);
}

}  // namespace

DailyBonusLayer* DailyBonusLayer::createDailyBonusDialog(const Tarsu_Jabber::DailyBonusStruct* info) {
  return createAutoreleased<DailyBonusLayer>(info);
}

DailyBonusLayer::~DailyBonusLayer() {
  // Null when the layer never entered, since only build sets it.
  if (m_panel != nullptr) {
    m_panel->removeFromParentAndCleanup(true);
    m_panel = nullptr;
  }
}

bool DailyBonusLayer::init() { return Layer::init(); }

void DailyBonusLayer::onEnter() {
  Layer::onEnter();
  // Comes before the listeners, because the touch handler uses m_panel without a null test.
  build();
  auto* touches = EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [this](Touch* touch, Event*) {
    return getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()));
  };
  touches->onTouchEnded = [this](Touch* touch, Event*) {
    // The panel is a child of this layer, so its box is in the layer's coordinates and the touch
    // is converted to them first.
    if (!m_panel->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) {
      removeFromParentAndCleanup(true);
    }
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void DailyBonusLayer::onExit() {
  // The handlers hold a bare pointer to this layer, so they are dropped as it leaves the scene.
  getEventDispatcher()->removeEventListenersForTarget(this);
  unscheduleAllCallbacks();
  Layer::onExit();
}

void DailyBonusLayer::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  event->stopPropagation();
  if (code == EventKeyboard::KeyCode::KEY_BACK) removeFromParentAndCleanup(true);
}

void DailyBonusLayer::xCrossCB() { removeFromParentAndCleanup(true); }

void DailyBonusLayer::build() {
  const Size v = Director::getInstance()->getVisibleSize();
  // Both ends are black, so the gradient is an even dimming; opacity 100 of 255 is about 39
  // percent.
  LayerGradient* backdrop =
      LayerGradient::create(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255), Vec2(0.5f, 0.5f));
  backdrop->setContentSize(v);
  backdrop->setOpacity(100);
  addChild(backdrop);

  m_panel = Nine(Picture("Optimize/Bg.png"));
  m_panel->setContentSize(Size(0.9f * v.width, 0.7f * v.height));
  m_panel->setPosition(0.5f * v.width, 0.5f * v.height);
  addChild(m_panel);
  const Size p = m_panel->getContentSize();

  Scale9Sprite* title = Nine(Picture("Optimize/Title_Base.png"));
  title->setContentSize(Size(p.width, 0.15f * p.height));
  title->setAnchorPoint(Vec2(0.5f, 0.5f));
  // The title is centred at 0.95 of the panel's height and is 0.15 of it high, so it spans 0.875
  // to 1.025 and juts out a little over the top edge.
  title->setPosition(0.5f * p.width, 0.95f * p.height);
  m_panel->addChild(title);
  const Size t = title->getContentSize();
  title->addChild(popups::TrueTypeLabel("DAILY BONUS", kHeavyFont, 16, Vec2(t.width / 2, t.height / 2)));

  Label* message = popups::SystemFontLabel(m_bonusInfo != nullptr ? m_bonusInfo->msg : "", kHeavyFont, 12);
  // The width is fixed and the height left open so that long messages wrap. This comes before the
  // position is set, which needs the wrapped height.
  message->setDimensions(p.width - 20, 0);
  message->setTextColor(Color4B(255, 255, 255, 255));
  message->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
  // Measured down from the title's lower edge by the message's whole height, so longer messages
  // sit lower. In a panel 350 high that edge is at 306.25, and a message 20 high goes to 286.
  message->setPosition(
      0.5f * p.width,
      std::trunc(title->getPositionY() - t.height / 2 - message->getContentSize().height));
  m_panel->addChild(message);

  MenuItemSprite* cross =
      MenuItemSprite::create(Sprite::create("SettingsScreen/Close_Button.png"),
                             Sprite::create("SettingsScreen/Close_Button_Pressed.png"), [this](Ref*) { xCrossCB(); });
  const Size c = cross->getContentSize();
  cross->setPosition(t.width - c.width, 0.5f * t.height);
  cross->addChild(popups::TrueTypeLabel("X", kHeavyFont, 14, Vec2(c.width / 2, c.height / 2)));
  Menu* menu = Menu::create(cross);
  menu->setPosition(0, 0);
  menu->setTag(kCloseMenuTag);
  title->addChild(menu);

  ScrollView* strip = ScrollView::create();
  strip->setDirection(ScrollView::Direction::HORIZONTAL);
  strip->setAnchorPoint(Vec2(0.5f, 0.5f));
  strip->setPosition(0.5f * p.width, 0.5f * p.height);
  m_panel->addChild(strip);
  addTiles(strip, p.width, p.height);
}

void DailyBonusLayer::addTiles(ScrollView* strip, float panelWidth, float panelHeight) {
  // Without a record, today is 0 and the list is empty: no tile is made and the strip gets width
  // 0.
  const int today = m_bonusInfo != nullptr ? m_bonusInfo->today : 0;
  const std::vector<std::string> noBonus;
  const std::vector<std::string>& bonus = m_bonusInfo != nullptr ? m_bonusInfo->bonus : noBonus;
  AppController* controller = AppController::getDelegate();
  const float h = std::trunc(0.65f * panelHeight);
  float x = 0;
  std::vector<float> starts;
  for (int i = 1; i <= static_cast<int>(bonus.size()); ++i) {
    // Keeps each tile's left edge; the window's width is worked out from these below.
    starts.push_back(x);
    Scale9Sprite* tile = Nine(ByDay(i, today, "DailyBonus-_Earn_Base.png", "DailyBonus-_Active.png",
                                    "DailyBonus-_Inactive.png"));
    tile->setContentSize(Size(0.175f * panelWidth, 0.45f * panelHeight));
    const Size s = tile->getContentSize();
    const Vec2 centre(s.width / 2, s.height / 2);
    // The pictures are numbered up to 7, so day 9 shows that of day 7. A missing one is left out
    // and the tile stays.
    if (Sprite* day = Sprite::create(Picture("Day_") + std::to_string(std::min(i, 7)) + ".png")) {
      day->setPosition(centre);
      tile->addChild(day);
    }
    if (i < today) {
      if (Sprite* check = Sprite::create(Picture("DailyBonus-_Earn_Check_Icon.png"))) {
        check->setPosition(centre);
        tile->addChild(check);
      }
    }

    Scale9Sprite* plate = Nine(Picture(i == today ? "DailyBonus-_Active_Text_Box.png"
                                                  : "DailyBonus-_Inactive_Text_Base.png"));
    plate->setContentSize(Size(0.95f * s.width, 0.15f * s.height));
    plate->setAnchorPoint(Vec2(0.5f, 0));
    plate->setPosition(0.5f * s.width, 0.83f * s.height);
    plate->setTag(kCaptionPlateTag);
    // Only made transparent, not left out, because the caption is placed by the plate's size and
    // added to it.
    if (i < today) plate->setOpacity(0);
    tile->addChild(plate);

    Scale9Sprite* bar = Nine(ByDay(i, today, "DailyBonus-_Earn_Chips-Bar.png", "DailyBonus-_Active_Chips_Bar.png",
                                   "DailyBonus-_Inactive_Chips-Bar.png"));
    bar->setContentSize(Size(0.95f * s.width, 0.15f * s.height));
    bar->setAnchorPoint(Vec2(0.5f, 0));
    bar->setPosition(0.5f * s.width, 0.03f * s.height);
    tile->addChild(bar);

    // With today at 3, the tiles read "Day 1", "Day 2", "Today", "Tomorrow", "Day 5". With today
    // at 0, the first reads "Tomorrow".
    const std::string text = i == today       ? "Today"
                             : i == today + 1 ? "Tomorrow"
                                              : "Day " + std::to_string(i);
    Label* caption = popups::SystemFontLabel(text, kHeavyFont, 10);
    caption->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(caption);
    // Days start at 1 and the list at 0, hence the minus one.
    const int64_t amount = popups::ReadAmount(bonus[i - 1]);
    Label* chips =
        popups::SystemFontLabel(controller != nullptr ? controller->getMoneyInShortFormat(amount) : "0", kHeavyFont, 10);
    chips->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
    bar->addChild(chips);
    if (i == today) {
      caption->setTextColor(Color4B(165, 42, 42, 255));
    } else if (i > today) {
      caption->setTextColor(Color4B(255, 255, 255, 255));
    } else {
      caption->setOpacity(120);
      chips->setOpacity(120);
    }

    // While x is the tile's left edge, the position given is its centre.
    tile->setPosition(x + s.width / 2, 0.45f * h);
    strip->addChild(tile);
    // Leaves a gap of 20 and drops the fraction, so tiles start at whole numbers: a width of 157.5
    // gives 0, 177, 354, 531 and so on.
    x = std::trunc(x + 20 + s.width);
  }
  // The window shows whole tiles, at either end of the scroll: a tile cut at
  // the panel's edge would hide its day.
  const float row = std::max(0.0f, x - 20);
  float window = row;
  // Drops tiles from the right until the rest fits, ending just before the gap of the first one
  // dropped. With a panel 900 wide and seven tiles 157.5 wide, the row is 1219 and the limit 870:
  // 1042 is still too wide, 865 fits and shows five tiles. One tile is kept even when it is wider
  // than the limit.
  for (size_t shown = starts.size(); window > panelWidth - 30 && shown > 1;) window = starts[--shown] - 20;
  strip->setContentSize(Size(window, h));
  strip->setInnerContainerSize(Size(row, h));
  // From day 4 on the strip opens at its right end, nearer to today's tile in a week's row. Both
  // sizes are set before this, as they decide how far the row can scroll.
  if (today >= 4) strip->jumpToRight();
}
