// The one-line popup about the chips won or lost since the last money update.
#include "Classes/ChipsWinLosePopup.h"

#include <utility>

#include "Classes/PopupSupport.h"
#include "platform/engine/director.h"
#include "platform/engine/event.h"
#include "platform/engine/label.h"
#include "platform/engine/scale9_sprite.h"

using namespace vistrel;
using namespace vistrel::ui;

// Shows one message in a centred panel that closes when a touch ends outside it. Creation stores
// the text and init reads the visible size; the panel, its label and the touch listener are made
// in onEnter.
ChipsWinLosePopup* ChipsWinLosePopup::createLayer(std::string text) {
  return createAutoreleased<ChipsWinLosePopup>(std::move(text));
}

bool ChipsWinLosePopup::init() {
  if (!Layer::init()) return false;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  return true;
}

void ChipsWinLosePopup::onEnter() {
  Layer::onEnter();
  const Size& v = m_visibleSize;
  m_panel = Scale9Sprite::create("HomeScreen/Pop-up.png");
  // An empty sprite stands in for a missing picture, so m_panel is set from here on.
  if (m_panel == nullptr) m_panel = Scale9Sprite::create();
  m_panel->setContentSize(Size(0.5f * v.width, 0.4f * v.height));
  m_panel->setPosition(v.width / 2, v.height / 2);
  m_panel->setTag(kPanelTag);
  addChild(m_panel);
  const Size p = m_panel->getContentSize();
  m_panel->addChild(popups::TrueTypeLabel(m_message, popups::kHeavyFont, 12, Vec2(p.width / 2, p.height / 2)));
  // Registered after the panel is built, because onTouchEnded uses m_panel without a null test.
  popups::ListenToTouches(this, [this](Touch* touch) { onTouchEnded(touch); });
}

void ChipsWinLosePopup::onTouchEnded(Touch* touch) {
  if (m_panel->getBoundingBox().containsPoint(touch->getLocation())) return;
  // Stays the last statement, as the removal may free the popup.
  removeFromParentAndCleanup(true);
}
