// The table information popup: the table's rules text under its title.
#include "Classes/TableInformationLayer.h"

#include <string>

#include "Classes/PopupSupport.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/scale9_sprite.h"

using namespace vistrel;
using namespace vistrel::ui;
using popups::kHeavyFont;
using popups::kMediumFont;

// Shows the information text of the controller's game in a panel over the table. The controller is
// stored after create returns, so init cannot use it; the text is fetched when the layer enters
// and ShowDialogBox runs. The panel is built before the touch and key listeners are added. A touch
// ending outside the panel and the back key both end in removal from the parent.
TableInformationLayer* TableInformationLayer::createLayer(TarsuViewController* controller) {
  TableInformationLayer* layer = create();
  if (layer != nullptr) layer->m_controller = controller;
  return layer;
}

TableInformationLayer* TableInformationLayer::create() { return createAutoreleased<TableInformationLayer>(); }

bool TableInformationLayer::init() {
  if (!Layer::init()) return false;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  return true;
}

void TableInformationLayer::onEnter() {
  Layer::onEnter();
  ShowDialogBox();
  touchOptions();
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void TableInformationLayer::onExit() { Layer::onExit(); }

void TableInformationLayer::ShowDialogBox() {
  const Size& v = m_visibleSize;
  m_panel = Scale9Sprite::create("HomeScreen/Pop-up.png");
  // A missing picture gives an empty sprite, so the panel still has a size to lay out the title
  // and text and to test touches against.
  if (m_panel == nullptr) m_panel = Scale9Sprite::create();
  m_panel->setPosition(v.width / 2, v.height / 2);
  m_panel->setContentSize(Size(0.8f * v.width, 0.8f * v.height));
  addChild(m_panel);
  const Size p = m_panel->getContentSize();

  Scale9Sprite* title = Scale9Sprite::create("PrivateTableScreen/Optimize/Title_Base.png");
  if (title == nullptr) title = Scale9Sprite::create();
  title->setPosition(0.5f * p.width, 0.92f * p.height);
  title->setContentSize(Size(0.98f * p.width, 0.15f * p.height));
  m_panel->addChild(title);
  const Size t = title->getContentSize();
  title->addChild(popups::TrueTypeLabel("Table Information", kHeavyFont, 16, Vec2(t.width / 2, t.height / 2)));

  // Without a controller or a game the popup still opens, with an empty body.
  const TarsuGame* game = m_controller != nullptr ? m_controller->getTarsuGame() : nullptr;
  Label* body = popups::TrueTypeLabel(game != nullptr ? game->getTableInformation() : std::string(), kMediumFont, 12,
                                      Vec2(0.5f * p.width, 0.45f * p.height));
  // Long text wraps inside the panel: on a screen 1000 wide the panel is 800 and a line at most
  // 720.
  body->setMaxLineWidth(0.9f * p.width);
  m_panel->addChild(body);
}

void TableInformationLayer::touchOptions() {
  popups::ListenToPopupTouches(this, this);
}

// Claims the touch wherever it lands, so that the table below does not react to it.
bool TableInformationLayer::onTouchBegan(Touch*, Event*) { return true; }

void TableInformationLayer::onTouchMoved(Touch*, Event*) {}

void TableInformationLayer::onTouchCancelled(Touch*, Event*) {}

void TableInformationLayer::onTouchEnded(Touch* touch, Event*) {
  // The bounding box is in the layer's coordinates, so the touch is converted to them first. On a
  // 1000 by 800 screen the panel spans 100 to 900 across, and a touch ending at x 50 closes the
  // popup.
  if (m_panel != nullptr && m_panel->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) {
    return;
  }
  removeFromParentAndCleanup(true);
}

void TableInformationLayer::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  // Stopped before the key is examined, so keys other than back do not reach the table either.
  event->stopPropagation();
  if (code == EventKeyboard::KeyCode::KEY_BACK) removeFromParentAndCleanup(true);
}
