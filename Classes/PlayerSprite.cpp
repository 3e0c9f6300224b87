// The avatar of one seat.
#include "Classes/PlayerSprite.h"

#include "Classes/AppController.h"
#include "Classes/GamePlayLayer.h"
#include "Classes/GameScene.h"
#include "Classes/TarsuPlayer.h"
#include "platform/engine/clipping_node.h"
#include "platform/engine/event.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"

using namespace vistrel;

namespace {

// Builds one seat's avatar and handles taps on it. create() stores a copy of the player, registers
// the touch listener and then builds the framed picture from that copy, so this order matters. The
// finished frame is kept in m_avatar, whose size later decides which touches belong to the seat.
// An online tap inside that area is passed on to the table layer.
constexpr const char* kPlaceholder = "player_male.png";

// Offline, the computer players and the player by seat index.
const char* OfflineAvatar(int seatIndex) {
  // Seat 0 and any index outside 1 to 4 get the placeholder.
  switch (seatIndex) {
    case 1:
      return "AvtarImages/guest_avatar_7.png";
    case 2:
      return "AvtarImages/guest_avatar_3.png";
    case 3:
      return "AvtarImages/guest_avatar_4.png";
    case 4:
      return "AvtarImages/guest_avatar_6.png";
    default:
      return kPlaceholder;
  }
}

// Falls back to an empty sprite when the file gives none, so callers can position and measure the
// result without a null check.
Sprite* Picture(const std::string& file) {
  Sprite* sprite = Sprite::create(file);
  return sprite ? sprite : Sprite::create();
}

}  // namespace

PlayerSprite* PlayerSprite::create(TarsuPlayer* player, TarsuViewController* controller) {
  auto* sprite = new PlayerSprite();
  if (!sprite->init()) {
    delete sprite;
    return nullptr;
  }
  // Must come before createPlayerIcons(), which reads the stored player to choose the picture.
  sprite->initWithPlayer(player, controller);
  Node* avatar = sprite->createPlayerIcons();
  avatar->setPosition(Vec2(0.5f * sprite->getBoundingBox().size.width,
                           0.5f * sprite->getBoundingBox().size.height));
  sprite->addChild(avatar, 10, table_tags::kAvatarFrame);
  sprite->m_avatar = avatar;
  sprite->autorelease();
  return sprite;
}

// Defined here because the header only forward-declares TarsuPlayer, and unique_ptr needs the
// complete type to delete it.
PlayerSprite::~PlayerSprite() = default;

// The caller keeps its own object. Pointers got earlier from getTarsuPlayer() dangle after this
// call, and the picture already built is not redrawn.
void PlayerSprite::setTarsuPlayer(TarsuPlayer* player) {
  m_player = player ? std::make_unique<TarsuPlayer>(*player) : nullptr;
}

void PlayerSprite::initWithPlayer(TarsuPlayer* player, TarsuViewController* controller) {
  m_controller = controller;
  setTarsuPlayer(player);
  GameScene* scene = controller ? controller->getGameScene() : nullptr;
  // Looked up once: if the controller has no scene yet, this stays null and taps open nothing.
  m_tableLayer = scene ? scene->getGamePlayLayer() : nullptr;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// Returns the frame without attaching it, but adds the bid badge straight to this sprite, so a
// second call would add a second badge.
Node* PlayerSprite::createPlayerIcons() {
  AppController* app = AppController::getDelegate();
  const std::string url = m_player ? m_player->m_vcard : std::string();
  Sprite* picture = nullptr;
  if (!url.empty()) {
    picture = app->getSpriteFromUrl(url);
  } else {
    const bool offline = app->isPlayingOffline();
    // Without a picture address, only an offline player gets a seat avatar; online the placeholder
    // is used.
    picture = Picture(offline && m_player ? OfflineAvatar(m_player->m_index) : kPlaceholder);
  }

  Sprite* frame = Picture("GameScreen/Profile_Pic_Base.png");
  frame->setPosition(0.5f * getBoundingBox().size.width, 0.5f * getBoundingBox().size.height);

  Sprite* badge = Picture("GameScreen/Bid_Base.png");
  badge->setPosition(0, -0.5f * frame->getContentSize().height);
  addChild(badge, 11, table_tags::kBidBadge);

  Sprite* mask = Picture("GameScreen/Profile_Pic_Base_Mask.png");
  ClippingNode* clip = ClippingNode::create(mask);
  clip->setAlphaThreshold(0.5f);
  clip->setInverted(false);
  const Size maskSize = mask->getContentSize();
  const Size pictureSize = picture->getContentSize();
  // An empty sprite has zero size, so the check avoids dividing by zero. Each axis scales on its
  // own: a 180x120 picture under a 90x90 mask gets 0.5 and 0.75.
  if (pictureSize.width > 0 && pictureSize.height > 0) {
    picture->setScaleX(maskSize.width / pictureSize.width);
    picture->setScaleY(maskSize.height / pictureSize.height);
  }
  const Rect clipBox = clip->getBoundingBox();
  picture->setPosition(0.5f * clipBox.size.width, 0.5f * clipBox.size.height);
  clip->addChild(picture);
  const Rect frameBox = frame->getBoundingBox();
  clip->setPosition(0.5f * frameBox.size.width, 0.5f * frameBox.size.height);
  frame->addChild(clip);
  return frame;
}

// The area is centred on this node's origin: a 100x80 avatar covers x from -50 to 50 and y from
// -40 to 40. Before m_avatar is set it has no size.
Rect PlayerSprite::rectInPoints() const {
  const Size box = m_avatar ? m_avatar->getBoundingBox().size : Size();
  return Rect(-0.5f * box.width, -0.5f * box.height, box.width, box.height);
}

bool PlayerSprite::containsTouchLocation(Touch* touch) const {
  return rectInPoints().containsPoint(convertTouchToNodeSpace(touch));
}

bool PlayerSprite::onTouchBegan(Touch* touch, Event*) { return containsTouchLocation(touch); }

void PlayerSprite::onTouchEnded(Touch* touch, Event*) {
  // Tested again at release, so sliding off the avatar before lifting the finger cancels the tap.
  if (!containsTouchLocation(touch)) return;
  if (AppController::getDelegate()->isPlayingOffline()) return;
  // The table layer lives as long as the controller built for it.
  if (m_controller.get() && m_tableLayer) m_tableLayer->ShowPlayerLayer(this);
}

void PlayerSprite::onTouchMoved(Touch*, Event*) {}
void PlayerSprite::onTouchCancelled(Touch*, Event*) {}
