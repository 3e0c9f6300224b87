// The winner popup: the player's picture under a crown, stars, a glow and the amount won.
#include "Classes/GameWinnerLayer.h"

#include <utility>

#include "Classes/AppController.h"
#include "Classes/PopupSupport.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/clipping_node.h"
#include "platform/engine/director.h"
#include "platform/engine/event.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/sprite.h"

using namespace vistrel;
using popups::kHeavyFont;

namespace {

constexpr float kTurnSeconds = 2.0f;

// A black layer of the given size, centred on it. Its anchor is made to count and put in the
// middle, so the position means the layer's centre and scaling it grows it from there. The opacity
// argument replaces the colour's full alpha.
LayerColor* Dim(const Size& v, uint8_t opacity) {
  LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 255), v.width, v.height);
  layer->setIgnoreAnchorPointForPosition(false);
  layer->setAnchorPoint(Vec2(0.5f, 0.5f));
  layer->setPosition(v.width / 2, v.height / 2);
  layer->setOpacity(opacity);
  return layer;
}

Sprite* Picture(const char* file) {
  Sprite* sprite = Sprite::create(file);
  return sprite != nullptr ? sprite : Sprite::create();
}

// One full turn every two seconds, without end.
void TurnForever(Node* node) { node->runAction(RepeatForever::create(RotateBy::create(kTurnSeconds, 360))); }

}  // namespace

GameWinnerLayer* GameWinnerLayer::createLayer(std::string amount) {
  return createAutoreleased<GameWinnerLayer>(std::move(amount));
}

bool GameWinnerLayer::init() {
  if (!Layer::init()) return false;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  return true;
}

// Picks the picture in a fixed order: the guest picture for offline play, the account's picture
// for a Facebook login, the saved guest avatar, then the default. The result is used unchecked by
// onEnter.
Sprite* GameWinnerLayer::playerPicture() const {
  AppController* controller = AppController::getDelegate();
  if (m_offline) return Picture("AvtarImages/guest_avatar_7.png");
  SettingsStore* settings = SettingsStore::getInstance();
  if (controller != nullptr && settings->getStringForKey("LoginKey") == "Facebook") {
    return controller->getSpriteFromUrl(controller->getMyPictureUrl());
  }
  const std::string guest = settings->getStringForKey("GuestAvatarImageKey");
  // An empty setting and a file that can't be loaded both end at the default picture.
  Sprite* picture = guest.empty() ? nullptr : Sprite::create(guest);
  return picture != nullptr ? picture : Picture("player_male.png");
}

void GameWinnerLayer::onEnter() {
  Layer::onEnter();
  AppController* controller = AppController::getDelegate();
  // Must be settled before playerPicture and stepB run, since both read it.
  m_offline = m_offlineTable || (controller != nullptr && controller->isPlayingOffline());
  const Size& v = m_visibleSize;

  m_outer = Dim(v, 150);
  addChild(m_outer);
  // Fully transparent at first; it holds the popup's content so that everything can grow as one.
  m_inner = Dim(v, 0);
  m_outer->addChild(m_inner);

  Sprite* base = Picture("WinnerScreen/User_Pic_Base.png");
  base->setPosition(v.width / 2, v.height / 2);
  m_inner->addChild(base, 5);
  const Size b = base->getContentSize();

  Sprite* mask = Picture("WinnerScreen/User_Pic_Base_Mask.png");
  ClippingNode* frame = ClippingNode::create(mask);
  frame->setAlphaThreshold(0.5f);
  frame->setInverted(false);
  frame->setPosition(b.width / 2, b.height / 2);
  Sprite* picture = playerPicture();
  const Size m = mask->getContentSize();
  const Size s = picture->getContentSize();
  // Stretches the picture to the mask's size on each axis: a 200 by 100 picture under a 120 by 120
  // mask gets scales 0.6 and 1.2. The test avoids dividing by the zero size of an empty sprite.
  if (s.width > 0 && s.height > 0) {
    picture->setScaleX(m.width / s.width);
    picture->setScaleY(m.height / s.height);
  }
  frame->addChild(picture);
  base->addChild(frame);

  Sprite* crown = Picture("WinnerScreen/Crown.png");
  crown->setPosition(0.5f * b.width, 1.1f * b.height);
  base->addChild(crown);
  Sprite* ribbon = Picture("WinnerScreen/Winning_Base.png");
  ribbon->setPosition(0.5f * b.width, 0);
  base->addChild(ribbon);
  const Size r = ribbon->getContentSize();
  ribbon->addChild(popups::TrueTypeLabel("Winner", kHeavyFont, 14, Vec2(0.5f * r.width, 0.65f * r.height)));

  // Starts at nothing so that stepA can grow it to full size.
  m_inner->setScale(0);
  m_glow = Picture("WinnerScreen/Glow.png");
  m_glow->setPosition(v.width / 2, v.height / 2);
  m_glow->setVisible(false);
  m_inner->addChild(m_glow);

  // The delay equals the duration of the growth started in stepA, so the stars, text and glow
  // appear when it is over.
  runAction(Sequence::create(CallFunc::create([this] { stepA(); }), DelayTime::create(kGrowSeconds),
                             CallFunc::create([this] { stepB(); })));
  const Vec2 top = crown->getPosition();
  // The crown rises 10 units and returns, 3 seconds a round. Both targets are absolute positions,
  // so it doesn't drift over time.
  crown->runAction(RepeatForever::create(Sequence::create(
      MoveTo::create(1.5f, Vec2(top.x, top.y + 10)), MoveTo::create(1.5f, top))));

  // Registered after m_glow is created, because the touch handler uses it without a null check.
  popups::ListenToTouches(this, [this](Touch* touch) { onTouchEnded(touch); });
  popups::ListenToKeys(this, [this] { removeFromParentAndCleanup(true); });
}

void GameWinnerLayer::stepA() { m_inner->runAction(ScaleTo::create(kGrowSeconds, 1)); }

void GameWinnerLayer::stepB() {
  m_glow->setVisible(true);
  const Size w = m_inner->getContentSize();
  // Fractions of m_inner, which has the visible size: at 800 by 480 the first star is at (344,
  // 283.2).
  const Vec2 stars[] = {{0.43f, 0.59f}, {0.43f, 0.48f}, {0.57f, 0.58f}, {0.57f, 0.48f}};
  for (const Vec2& at : stars) {
    Sprite* star = Picture("WinnerScreen/Star.png");
    star->setPosition(at.x * w.width, at.y * w.height);
    m_inner->addChild(star);
    TurnForever(star);
  }
  // An amount of "500" gives "You Won 500 Chips"; offline play leaves the amount out.
  const std::string text = m_offline ? "You Won " : "You Won " + m_winAmount + " Chips";
  m_inner->addChild(popups::TrueTypeLabel(text, kHeavyFont, 14, Vec2(0.5f * w.width, 0.3f * w.height)));
  // The dimming moves from the outer layer to the inner one, which takes over the opacity of 150.
  m_inner->setOpacity(150);
  TurnForever(m_glow);
  m_outer->setOpacity(0);
}

// A touch inside the glow's box keeps the popup open and one anywhere else closes it. The box is
// in m_inner's coordinates, which match the screen's once that layer has grown to scale 1.
void GameWinnerLayer::onTouchEnded(Touch* touch) {
  if (m_glow->getBoundingBox().containsPoint(touch->getLocation())) return;
  removeFromParentAndCleanup(true);
}
