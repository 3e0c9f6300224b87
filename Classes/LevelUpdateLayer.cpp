// The level-up popup: a badge whose number turns from the old level to the new one, and the reward.
#include "Classes/LevelUpdateLayer.h"

#include <algorithm>
#include <string>

#include "Classes/AppController.h"
#include "Classes/PopupSupport.h"
#include "platform/engine/action_ease.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/event.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"

using namespace vistrel;
using namespace vistrel::ui;
using popups::kHeavyFont;
using popups::kMediumFont;

namespace {

// The controller's level-up record as it is now; null once dropped.
const Tarsu_Jabber::PlayerInfoStruct* Record() {
  AppController* controller = AppController::getDelegate();
  return controller != nullptr ? controller->getLevelUpInfo() : nullptr;
}

Scale9Sprite* Nine(const char* file) {
  Scale9Sprite* sprite = Scale9Sprite::create(file);
  return sprite != nullptr ? sprite : Scale9Sprite::create();
}

}  // namespace

LevelUpdateLayer* LevelUpdateLayer::createLayer() { return createAutoreleased<LevelUpdateLayer>(); }

bool LevelUpdateLayer::init() {
  if (!Layer::init()) return false;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  return true;
}

void LevelUpdateLayer::onEnter() {
  Layer::onEnter();
  const Size& v = m_visibleSize;
  LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 255), v.width, v.height);
  dim->setIgnoreAnchorPointForPosition(false);
  dim->setAnchorPoint(Vec2(0.5f, 0.5f));
  dim->setPosition(v.width / 2, v.height / 2);
  dim->setOpacity(75);
  addChild(dim);

  m_panel = Nine("LevelUpScreen/Base.png");
  m_panel->setContentSize(Size(0.4f * v.width, 0.6f * v.height));
  m_panel->setPosition(v.width / 2, v.height / 2);
  m_panel->setScale(0);
  addChild(m_panel);

  runAction(Sequence::create(CallFunc::create([this] { step1(); }), DelayTime::create(1.0f),
                             CallFunc::create([this] { step2(); }), DelayTime::create(0.5f),
                             CallFunc::create([this] { step3(); }), DelayTime::create(2.0f),
                             CallFunc::create([this] { step4(); }), DelayTime::create(0.2f),
                             CallFunc::create([this] { step5(); })));
  popups::ListenToTouches(this, [this](Touch* touch) { onTouchEnded(touch); });
  popups::ListenToKeys(this, [this] { removeFromParentAndCleanup(true); });
}

void LevelUpdateLayer::step1() { m_panel->runAction(ScaleTo::create(1.0f, 1)); }

void LevelUpdateLayer::step2() {
  const Size p = m_panel->getContentSize();
  Sprite* badge = Sprite::create("LevelUpScreen/Level_base.png");
  if (badge == nullptr) badge = Sprite::create();
  badge->setPosition(0.5f * p.width, p.height);
  badge->setScale(0);
  badge->setTag(kBadgeTag);
  m_panel->addChild(badge);
  const Size b = badge->getContentSize();
  const Tarsu_Jabber::PlayerInfoStruct* record = Record();
  Label* level = popups::TrueTypeLabel(record != nullptr ? record->oldlevel : "", kHeavyFont, 28,
                                       Vec2(b.width / 2, b.height / 2));
  level->setTag(kLevelTag);
  badge->addChild(level);
  Label* caption = popups::TrueTypeLabel("Level Up", kHeavyFont, 16, Vec2(0.5f * b.width, 0.2f * b.height));
  badge->addChild(caption);
  // The number stands on the caption, never over it.
  const float captionTop = caption->getBoundingBox().getMaxY();
  level->setPositionY(std::max(level->getPositionY(), captionTop + 0.5f * level->getContentSize().height));
  badge->runAction(ScaleTo::create(1.0f, 1));
}

void LevelUpdateLayer::step3() {
  Node* badge = m_panel->getChildByTag(kBadgeTag);
  auto* level = badge != nullptr ? dynamic_cast<Label*>(badge->getChildByTag(kLevelTag)) : nullptr;
  if (level == nullptr) return;
  // The label belongs to the panel's tree: closing stops this sequence with it.
  level->runAction(Sequence::create(EaseExponentialIn::create(ScaleTo::create(1.0f, -1, 1)),
                                    CallFunc::create([level] {
                                      const Tarsu_Jabber::PlayerInfoStruct* record = Record();
                                      level->setString(record != nullptr ? record->newlevel : "");
                                    }),
                                    EaseExponentialOut::create(ScaleTo::create(1.0f, 1, 1))));
}

void LevelUpdateLayer::step4() {
  const Size p = m_panel->getContentSize();
  m_panel->addChild(popups::TrueTypeLabel("Congratulations!", kMediumFont, 16, Vec2(0.5f * p.width, 0.6f * p.height)));
  m_panel->addChild(popups::TrueTypeLabel("Rewards", kMediumFont, 16, Vec2(0.5f * p.width, 0.4f * p.height)));
}

void LevelUpdateLayer::step5() {
  const Size p = m_panel->getContentSize();
  Scale9Sprite* base = Nine("LevelUpScreen/Rewarded_Chips_Base.png");
  base->setContentSize(Size(0.4f * p.width, 0.15f * p.height));
  base->setPosition(0.5f * p.width, 0.15f * p.height);
  m_panel->addChild(base);
  const Size r = base->getContentSize();
  if (Sprite* chips = Sprite::create("LevelUpScreen/Rewarded_Chips.png")) {
    chips->setPosition(0.1f * r.width, 0.5f * r.height);
    base->addChild(chips);
  }
  const Tarsu_Jabber::PlayerInfoStruct* record = Record();
  AppController* controller = AppController::getDelegate();
  const int64_t reward = popups::ReadAmount(record != nullptr ? record->reward : "");
  const std::string text = controller != nullptr ? controller->getMoneyInShortFormat(reward) : "0";
  base->addChild(popups::TrueTypeLabel(text, kHeavyFont, 14, Vec2(0.6f * r.width, 0.5f * r.height)));
}

void LevelUpdateLayer::onTouchEnded(Touch* touch) {
  if (m_panel->getBoundingBox().containsPoint(touch->getLocation())) return;
  removeFromParentAndCleanup(true);
}
