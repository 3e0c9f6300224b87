// The bid picker: one button per allowed bid over the table, with the bid countdown.
#include "Classes/SelectCall.h"

#include <sstream>
#include <string>

#include "Classes/AppController.h"
#include "Classes/GameSoundManager.h"
#include "Classes/MainApp.h"
#include "Classes/PopupSupport.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/TarsuViewController.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/label.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/sprite.h"

using namespace vistrel;
using popups::kHeavyFont;
using popups::kMediumFont;

namespace {

// Builds the panel of bid buttons, sends the bid that is tapped and runs the countdown on the same
// panel. Entering the scene and starting the countdown both lead to the panel builder, which works
// once, so either may come first. A tap marks the button, hands the bid to the application
// controller and removes the layer after a pause. The countdown keeps its time in m_remaining and
// finds its plate and label by tag on each tick.
constexpr const char* kBidButton = "SelectBidScreen/Bid_Base.png";

// Where bid |bid| stands, as fractions of the base: bids from 1 with bid
// type "1", else from 2.
Vec2 BidPlace(bool fromOne, int bid) {
  // From 1 the upper row holds seven buttons, bid 7 at x 0.07 + 0.14 * 6 = 0.91, and the lower row
  // six, bid 13 at 0.85. From 2 both rows hold six with the wider step, so bids 7 and 13 both
  // stand at 0.92.
  if (fromOne) {
    if (bid <= 7) return Vec2(0.07f + 0.14f * (bid - 1), 0.6f);
    return Vec2(0.15f + 0.14f * (bid - 8), 0.3f);
  }
  if (bid <= 7) return Vec2(0.07f + 0.17f * (bid - 2), 0.6f);
  return Vec2(0.07f + 0.17f * (bid - 8), 0.3f);
}

// |seconds| as a text stream writes a float, then " Sec"; time already up
// reads "0 Sec".
std::string SecondsText(float seconds) {
  if (seconds < 0) return "0 Sec";
  // The stream drops trailing zeros, so 12 reads "12 Sec" and 12.5 reads "12.5 Sec".
  std::ostringstream out;
  out << seconds << " Sec";
  return out.str();
}

// Without an application controller the answer is false, which leaves the picker open when the
// countdown ends.
bool PlayingOffline() {
  AppController* app = AppController::getDelegate();
  return app != nullptr && app->isPlayingOffline();
}

}  // namespace

SelectCall* SelectCall::createLayer(TarsuViewController* controller) {
  return createAutoreleased<SelectCall>(controller);
}

bool SelectCall::init() {
  if (!Layer::init()) return false;
  // Taken here and not on entering, because DisplayTimer may build the panel before the layer
  // enters the scene.
  m_visibleSize = Director::getInstance()->getVisibleSize();
  return true;
}

void SelectCall::onEnter() {
  Layer::onEnter();
  createCallLayer();
}

void SelectCall::createCallLayer() {
  // The countdown may be started before the picker enters.
  if (m_pickerBase != nullptr) return;
  m_pickerBase = Sprite::create("SelectBidScreen/Select_Bid_Base.png");
  // An empty sprite stands in when the picture cannot be made, so the buttons and the timer plate
  // still have a parent.
  if (m_pickerBase == nullptr) m_pickerBase = Sprite::create();
  m_pickerBase->setPosition(m_visibleSize.width / 2, m_visibleSize.height / 2);
  addChild(m_pickerBase);
  const Size b = m_pickerBase->getContentSize();
  m_pickerBase->addChild(
      popups::TrueTypeLabel("SELECT YOUR BID", kHeavyFont, 15, Vec2(0.5f * b.width, 0.9f * b.height)));

  Menu* menu = Menu::create();
  menu->setPosition(0, 0);
  m_pickerBase->addChild(menu);
  const TarsuGame* game = m_controller != nullptr ? m_controller->getTarsuGame() : nullptr;
  // A missing controller or game counts as a game whose bids start at 2.
  const bool fromOne = game != nullptr && game->getBidType() == "1";
  for (int bid = fromOne ? 1 : 2; bid <= 13; ++bid) {
    // The bid is captured by value, so each button keeps its own number after the loop has moved
    // on.
    MenuItemImage* button =
        MenuItemImage::create(kBidButton, kBidButton, [this, bid](Ref* sender) { Call_bet(sender, bid); });
    const Vec2 at = BidPlace(fromOne, bid);
    button->setPosition(at.x * b.width, at.y * b.height);
    const Size s = button->getContentSize();
    button->addChild(
        popups::TrueTypeLabel(std::to_string(bid), kMediumFont, 14, Vec2(s.width / 2, s.height / 2)));
    menu->addChild(button);
  }
}

void SelectCall::Call_bet(Ref* sender, int bid) {
  auto* button = dynamic_cast<Node*>(sender);
  if (button == nullptr) return;
  // The bid goes out in the first step, before the wait, so the delay holds back just the removal
  // and keeps the mark in view. Without a controller nothing is sent, but the mark and the removal
  // still follow.
  button->runAction(Sequence::create(
      CallFunc::create([button, bid] {
        Sprite* mark = Sprite::create("SelectBidScreen/Select_Bid.png");
        if (mark != nullptr) {
          const Size s = button->getContentSize();
          mark->setPosition(s.width / 2, s.height / 2);
          button->addChild(mark);
        }
        GameSoundManager::getInstance()->playButtonSound();
        if (AppController* app = AppController::getDelegate()) app->SendBid(bid);
      }),
      DelayTime::create(kCloseAfterBidSeconds), CallFunc::create([this] { RemoveLayer(); })));
}

void SelectCall::DisplayTimer(const Tarsu_Jabber::TarsuHandCardsReceivedStruct* hand) {
  if (hand == nullptr) return;
  createCallLayer();
  const Size b = m_pickerBase->getContentSize();
  // A second call starts the countdown again on one plate: a plate left
  // below would take the label while the new one hides it.
  m_pickerBase->removeChildByTag(kTimerBaseTag);
  Sprite* timer = Sprite::create("SelectBidScreen/Timer_Base.png");
  if (timer == nullptr) timer = Sprite::create();
  timer->setPosition(0.9f * b.width, 0.9f * b.height);
  timer->setTag(kTimerBaseTag);
  m_pickerBase->addChild(timer);
  // May be negative when the bid end has already passed; SecondsText then shows "0 Sec".
  m_remaining = static_cast<float>(MainApp::GetUTCTimeIntervalSinceCurrent(hand->bid_end_timer));
  schedule(&SelectCall::BidTimerLabel, 1.0f);
}

void SelectCall::BidTimerLabel(float) {
  Node* timer = m_pickerBase != nullptr ? m_pickerBase->getChildByTag(kTimerBaseTag) : nullptr;
  if (timer == nullptr) return;
  auto* label = dynamic_cast<Label*>(timer->getChildByTag(kCountdownTag));
  // The first tick makes the label and shows the time without taking a second off. Starting from
  // 2, the ticks show 2, 1 and 0, and the fourth brings m_remaining to -1 and ends the countdown.
  if (label == nullptr) {
    const Size t = timer->getContentSize();
    label = popups::TrueTypeLabel(SecondsText(m_remaining), kMediumFont, 10, Vec2(t.width / 2, t.height / 2));
    label->setTag(kCountdownTag);
    timer->addChild(label);
    return;
  }
  m_remaining -= 1;
  if (m_remaining < 0) {
    label->setString("0 Sec");
    unschedule(&SelectCall::BidTimerLabel);
    // Online the picker stays until the table's bids arrive.
    if (PlayingOffline()) RemoveLayer();
    return;
  }
  label->setString(SecondsText(m_remaining));
}

void SelectCall::RemoveLayer() { removeFromParentAndCleanup(true); }
