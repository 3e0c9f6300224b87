// The player's own profile popup.
#include "Classes/UserProfileLayer.h"

#include <array>

#include "Classes/AppController.h"
#include "Classes/LobbyMenuSupport.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/PopupSupport.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/sprite.h"

using namespace vistrel;
using lobby_menu::kHeavyFont;
using lobby_menu::kMediumFont;
using lobby_menu::NineSlice;
using lobby_menu::TrueType;

namespace {

// Builds the player's profile popup from stored settings and the application controller's figures,
// and closes it on a touch outside the panel or on the back key. On the first entry onEnter runs
// ShowProlife and then touchOptions; the order matters, because the touch code finds the panel by
// the tag ShowProlife gives it. Labels go through a small helper that positions them, adds them to
// their parent and hands them back.
Label* Place(Label* label, Node* parent, float x, float y) {
  label->setPosition(x, y);
  parent->addChild(label);
  return label;
}

// The image of |file|, or the placeholder when it names no loadable picture.
Sprite* PictureOrPlaceholder(const std::string& file) {
  Sprite* picture = file.empty() ? nullptr : Sprite::create(file);
  if (picture == nullptr) picture = Sprite::create(UserProfileLayer::kPlaceholderPicture);
  // Ends in an empty sprite if even the placeholder does not load, so the masking step gets a node
  // to work with.
  return picture != nullptr ? picture : Sprite::create();
}

}  // namespace

UserProfileLayer* UserProfileLayer::createLayer() { return create(); }

UserProfileLayer* UserProfileLayer::create() { return createAutoreleased<UserProfileLayer>(); }

std::string UserProfileLayer::WinRateText(const std::string& percent) {
  return "Win Rate  " + std::to_string(popups::ReadAmount(percent)) + "%";
}

bool UserProfileLayer::init() {
  if (!Layer::init()) return false;
  size = Director::getInstance()->getVisibleSize();
  return true;
}

void UserProfileLayer::onEnter() {
  Layer::onEnter();
  // Tested after the base call, which has to run on each entry; the nodes and the key listener are
  // made once.
  if (m_built) return;
  m_built = true;
  ShowProlife();
  touchOptions();
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void UserProfileLayer::ShowProlife() {
  // May be null. Each use below has its own fallback, so the popup is still built, with empty
  // texts and the placeholder picture.
  AppController* controller = AppController::getDelegate();
  SettingsStore* store = SettingsStore::getInstance();
  const Size& v = size;

  LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 255), v.width, v.height);
  shade->setOpacity(150);
  addChild(shade);

  ui::Scale9Sprite* panel = NineSlice("UserProfileScreen/Optimize/BG_Base.png");
  panel->setPosition(0.5f * v.width, 0.47f * v.height);
  panel->setContentSize(Size(0.9f * v.width, 0.75f * v.height));
  // The tag is how touchOptions, onTouchBegan and onTouchEnded find the panel again; no member
  // holds it.
  panel->setTag(kPanelTag);
  addChild(panel);
  // Read after the resize, since the children are placed as fractions of it. A 1000 by 600 view
  // gives a panel of 900 by 450.
  const Size p = panel->getContentSize();

  Place(TrueType("PROFILE", kHeavyFont, 18), panel, 0.5f * p.width, 1.05f * p.height);

  ui::Scale9Sprite* stats = NineSlice("UserProfileScreen/Base.png");
  stats->setPosition(0.5f * p.width, 0.33f * p.height);
  stats->setContentSize(Size(0.9f * p.width, 0.5f * p.height));
  panel->addChild(stats);

  Sprite* frame = lobby_menu::Picture("UserProfileScreen/User_Pic_Base.png");
  frame->setPosition(0.14f * p.width, 0.8f * p.height);
  panel->addChild(frame);
  const Size f = frame->getContentSize();

  Sprite* picture = nullptr;
  std::string name;
  // Any value other than this one, an empty one included, takes the guest path, where picture and
  // name come from the settings store.
  if (store->getStringForKey("LoginKey") != "Facebook") {
    picture = PictureOrPlaceholder(store->getStringForKey("GuestAvatarImageKey"));
    name = store->getStringForKey("GuestLoginKey");
  } else {
    picture = controller != nullptr ? controller->getSpriteFromUrl(controller->getMyPictureUrl()) : nullptr;
    // An empty file name leads straight to the placeholder, for a missing controller as well as a
    // missing picture.
    if (picture == nullptr) picture = PictureOrPlaceholder("");
    name = controller != nullptr ? controller->getMyName() : std::string();
  }
  popups::MaskedPicture(frame, picture, "UserProfileScreen/User_Pic_Base_Mask.png");

  Sprite* levelBase = lobby_menu::Picture("UserProfileScreen/Level_Base.png");
  levelBase->setPosition(0, f.height);
  frame->addChild(levelBase);
  Label* level = TrueType(controller != nullptr ? controller->getMyLevel() : "", kHeavyFont, 12);
  level->setTextColor(Color4B(0, 0, 0, 255));
  Place(level, levelBase, levelBase->getContentSize().width / 2, levelBase->getContentSize().height / 2);

  // The frame is a child of the panel, so this edge is in panel coordinates; the name, the chips
  // box and the win rate box are all placed from it.
  const float frameRight = frame->getBoundingBox().getMaxX();
  // Measured with the same font and size as the label below; if the two differ, the trimmed text
  // no longer matches the width it was cut for.
  const std::string shown =
      controller != nullptr ? controller->getTrimmedStringToFitIn(name, 0.6f * p.width, kMediumFont,
                                                                  BaseFontSize(11))
                            : name;
  Label* nameLabel = Label::createWithSystemFont(shown, kMediumFont, BaseFontSize(11));
  // Anchored at the left middle, so a name of any length starts at the same x and grows to the
  // right.
  nameLabel->setAnchorPoint(Vec2(0, 0.5f));
  Place(nameLabel, panel, frameRight + 0.25f * f.width, 0.9f * p.height);

  ui::Scale9Sprite* chips = NineSlice("UserProfileScreen/Chips_Base.png");
  // The image's own size has to be read before setContentSize replaces it: a 100 by 20 image
  // becomes a 200 by 24 box.
  const Size chipsImage = chips->getContentSize();
  chips->setAnchorPoint(Vec2(0, 0.5f));
  chips->setPosition(frameRight + 0.2f * f.width, 0.8f * p.height);
  chips->setContentSize(Size(2 * chipsImage.width, 1.2f * chipsImage.height));
  panel->addChild(chips);
  const Size c = chips->getContentSize();
  if (Sprite* coin = Sprite::create("GameScreen/Coin2.png")) {
    coin->setPosition(0.1f * c.width, 0.5f * c.height);
    chips->addChild(coin);
  }
  Label* chipsText = TrueType(controller != nullptr ? controller->getMyMoneyInFormat() : "", kMediumFont, 10);
  chipsText->setAnchorPoint(Vec2(0, 0.5f));
  Place(chipsText, chips, 0.2f * c.width, 0.5f * c.height);

  ui::Scale9Sprite* rate = NineSlice("UserProfileScreen/Chips_Base.png");
  const Size rateImage = rate->getContentSize();
  rate->setAnchorPoint(Vec2(0, 0.5f));
  rate->setPosition(frameRight + 0.25f * f.width, 0.68f * p.height);
  rate->setContentSize(Size(1.5f * rateImage.width, 1.2f * rateImage.height));
  panel->addChild(rate);
  Label* rateText = TrueType(WinRateText(controller != nullptr ? controller->getWinPercent() : ""), kHeavyFont, 10);
  popups::ShrinkToFit(rateText, Size(0.9f * rate->getContentSize().width, rate->getContentSize().height));
  Place(rateText, rate, rate->getContentSize().width / 2, rate->getContentSize().height / 2);

  Place(TrueType("Last Five Games", kMediumFont, 14), panel, 0.8f * p.width, 0.8f * p.height);
  if (controller != nullptr) {
    const std::vector<std::string>& games = controller->getLastFiveResults();
    for (size_t i = 0; i < games.size(); ++i) {
      Sprite* box = lobby_menu::Picture("UserProfileScreen/Win_Base.png");
      // The boxes step by 1.2 of their own width: with a 300 wide panel and 20 wide boxes, i = 2
      // lands at 210 + 48 = 258.
      box->setPosition(0.7f * p.width + static_cast<float>(i) * 1.2f * box->getContentSize().width, 0.7f * p.height);
      panel->addChild(box);
      Label* result = TrueType(games[i], kMediumFont, 10);
      // Only an exact "W" is green; any other text is red.
      result->setTextColor(games[i] == "W" ? Color4B(0, 255, 0, 255) : Color4B(255, 0, 0, 255));
      popups::ShrinkToFit(result, Size(0.8f * box->getContentSize().width, 0.8f * box->getContentSize().height));
      Place(result, box, box->getContentSize().width / 2, box->getContentSize().height / 2);
    }
  }

  static constexpr std::array<const char*, 6> kCaptions = {"Games Played",     "Games Won",      "Variation Played",
                                                           "Variation Won",    "Private Played", "Private Won"};
  static constexpr std::array<float, 3> kRowHeights = {0.8f, 0.5f, 0.2f};
  // Captions and counters are paired by position, so kCaptions must keep the order of
  // getPlayCounters. Without a controller all six are empty strings.
  const std::array<std::string, 6> counters =
      controller != nullptr ? controller->getPlayCounters() : std::array<std::string, 6>{};
  const Size s = stats->getContentSize();
  for (size_t i = 0; i < kCaptions.size(); ++i) {
    ui::Scale9Sprite* bar = NineSlice("UserProfileScreen/Statistics_Bar.png");
    // i % 2 picks the column and i / 2 the row: i = 3, "Variation Won", lands at 0.75 of the width
    // and 0.5 of the height.
    bar->setPosition(0.25f * s.width + static_cast<float>(i % 2) * 0.5f * s.width, s.height * kRowHeights[i / 2]);
    bar->setContentSize(Size(0.35f * s.width, 0.2f * s.height));
    stats->addChild(bar);
    const Size b = bar->getContentSize();
    ui::Scale9Sprite* value = NineSlice("UserProfileScreen/Statistics_Bar1.png");
    value->setPosition(0.9f * b.width, 0.5f * b.height);
    value->setContentSize(Size(0.3f * b.width, b.height));
    bar->addChild(value);
    // The caption keeps to the room left of the value box.
    Label* caption = TrueType(kCaptions[i], kMediumFont, 12);
    popups::ShrinkToFit(caption, Size(0.66f * b.width, b.height));
    // Centred at 0.35 and at most 0.66 wide, the caption ends by 0.68 of the bar; the value box
    // begins at 0.9 - 0.15 = 0.75.
    Place(caption, bar, 0.35f * b.width, 0.5f * b.height);
    // The value box is 0.3 of the bar wide, so 0.15 of the bar is its middle.
    Place(TrueType(counters[i], kMediumFont, 12), value, 0.15f * b.width, 0.5f * b.height);
  }
}

void UserProfileLayer::touchOptions() {
  Node* panel = getChildByTag(kPanelTag);
  popups::ListenToPopupTouches(this, panel != nullptr ? panel : this);
}

// Touches outside the panel are claimed too: without a claimed start onTouchEnded would not be
// called and could not close the popup.
bool UserProfileLayer::onTouchBegan(Touch*, Event*) { return getChildByTag(kPanelTag) != nullptr; }

void UserProfileLayer::onTouchMoved(Touch*, Event*) {}

void UserProfileLayer::onTouchEnded(Touch* touch, Event*) {
  Node* panel = getChildByTag(kPanelTag);
  // The touch location is in world coordinates, so the panel's box must be as well. A touch that
  // ends on the panel leaves the popup open.
  if (panel == nullptr || popups::WorldBox(panel).containsPoint(touch->getLocation())) return;
  removeFromParentAndCleanup(true);
}

void UserProfileLayer::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  // Stops every key, not just the back key, so that listeners further down do not react while the
  // popup is open.
  event->stopPropagation();
  if (code == EventKeyboard::KeyCode::KEY_BACK) removeFromParentAndCleanup(true);
}
