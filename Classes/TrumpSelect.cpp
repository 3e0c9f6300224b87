// A trump chooser: a panel with the four suits as buttons.
#include "Classes/TrumpSelect.h"

#include <string>

#include "Classes/AppController.h"
#include "platform/engine/button.h"
#include "platform/engine/director.h"
#include "platform/engine/scale9_sprite.h"

using namespace vistrel;
using namespace vistrel::ui;

namespace {

// By trump index.
constexpr const char* kSuitButtons[] = {"spades-64.png", "hearts-64.png", "diamonds-64.png", "clubs-64.png"};

}  // namespace

TrumpSelect* TrumpSelect::createLayer(TarsuViewController* controller) {
  return createAutoreleased<TrumpSelect>(controller);
}

bool TrumpSelect::init() {
  if (!Layer::init()) return false;
  // createTrumpCards lays everything out from this size when the layer is entered, so it has to be
  // set by then.
  m_visibleSize = Director::getInstance()->getVisibleSize();
  return true;
}

void TrumpSelect::onEnter() {
  Layer::onEnter();
  createTrumpCards();
}

void TrumpSelect::createTrumpCards() {
  const Size& v = m_visibleSize;
  Scale9Sprite* panel = Scale9Sprite::create("GuestLoginScreen/Bg.png");
  // An empty nine-slice stands in when the picture does not load, so the buttons still have a
  // parent to sit on.
  if (panel == nullptr) panel = Scale9Sprite::create();
  panel->setPosition(v.width / 2, v.height / 2);
  panel->setContentSize(Size(0.7f * v.width, 0.5f * v.height));
  addChild(panel);
  const Size p = panel->getContentSize();
  // Two by two: spades and hearts on top, diamonds and clubs below.
  for (int i = 0; i < 4; ++i) {
    Button* button = Button::create(kSuitButtons[i]);
    // i % 2 picks the column and i < 2 the row: i = 2 gives 0.3 of the width and 0.3 of the
    // height, i = 3 gives 0.7 and 0.3.
    button->setPosition(Vec2(0.3f * p.width + (i % 2) * 0.4f * p.width, (i < 2 ? 0.7f : 0.3f) * p.height));
    const std::string index = std::to_string(i);
    button->addTouchEventListener(
        [this, index](Ref* sender, Widget::TouchEventType type) { TrumpButtonPressed(sender, type, index); });
    panel->addChild(button);
  }
}

void TrumpSelect::TrumpButtonPressed(Ref*, Widget::TouchEventType type, std::string index) {
  // One press reports several touch types; acting on the end alone sends the trump once.
  if (type != Widget::TouchEventType::ENDED) return;
  if (AppController* app = AppController::getDelegate()) app->SendTrump(index);
  // Comes last because removal may destroy this layer. It also runs when there is no application
  // controller to send to.
  removeFromParentAndCleanup(true);
}
