// The dealer icon, the trump choice and the trump display.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/Card.h"
#include "Classes/CardUtils.h"
#include "Classes/GamePlayLayer.h"
#include "Classes/MainApp.h"
#include "Classes/TarsuCard.h"
#include "Classes/TarsuGame.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/button.h"
#include "platform/engine/label.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"
#include "shared/foundation/log.h"

using namespace vistrel;
using namespace Tarsu_Jabber;

namespace {

// The picker's suit pictures, by trump index (0 spades, 1 hearts,
// 2 diamonds, 3 clubs).
constexpr const char* kPickerSuits[] = {"SelectTrumpScreen/Trump.png", "SelectTrumpScreen/Trump - Copy.png",
                                        "SelectTrumpScreen/Trump - Copy (3).png",
                                        "SelectTrumpScreen/Trump - Copy (2).png"};
// The trump display's suit pictures, by trump index.
constexpr const char* kDisplaySuits[] = {"GameScreen/spades.png", "GameScreen/hearts.png", "GameScreen/diamonds.png",
                                         "GameScreen/clubs.png"};
// Seconds the picker stays up after a choice, so the mark on the chosen button can be seen before
// the panel closes.
constexpr float kPickerCloseSeconds = 1.0f;
constexpr int kIconZOrder = 30;

// Falls back to an empty sprite when the file can't be loaded, so callers position and attach the
// result without a null check; a missing picture leaves a gap in the layout.
Sprite* Picture(const std::string& file) {
  Sprite* sprite = Sprite::create(file);
  return sprite ? sprite : Sprite::create();
}

// Has the same fallback as Picture, here for stretchable backgrounds whose callers set the size
// themselves.
ui::Scale9Sprite* NineSlice(const std::string& file) {
  ui::Scale9Sprite* sprite = ui::Scale9Sprite::create(file);
  return sprite ? sprite : ui::Scale9Sprite::create();
}

// The middle of the node in its own coordinates, which is where a child belongs to sit centred on
// it. The node's content size must be final before this is called.
Vec2 CentreOf(const Node* node) {
  return Vec2(0.5f * node->getContentSize().width, 0.5f * node->getContentSize().height);
}

}  // namespace

// ---- The dealer -----------------------------------------------------------------

void GamePlayLayer::ShowDealerIcon(const DealerInfoStruct* dealer) {
  if (!dealer) return;
  const auto entry = m_playerMap.find(dealer->dealer);
  Node* frame = entry != m_playerMap.end() && entry->second.avatar
                    ? marksOf(entry->second.avatar)->getChildByTag(table_tags::kAvatarFrame)
                    : nullptr;
  if (frame) {
    Sprite* icon = Picture("GameScreen/D_Icon.png");
    icon->setPosition(0, 0.8f * frame->getContentSize().height);
    frame->addChild(icon, kIconZOrder, table_tags::kDealerIcon);
  }
  // Runs even when the dealer has no seat or no avatar frame here; only a null record skips it.
  ShowTableInfoChips();
}

void GamePlayLayer::RemoveDealerIcon(const DealerInfoStruct* dealer) {
  if (!dealer) return;
  const auto entry = m_playerMap.find(dealer->dealer);
  if (entry == m_playerMap.end() || !entry->second.avatar) return;
  if (Node* frame = marksOf(entry->second.avatar)->getChildByTag(table_tags::kAvatarFrame)) {
    frame->removeChildByTag(table_tags::kDealerIcon);
  }
}

// ---- The trump choice -------------------------------------------------------------

void GamePlayLayer::ShowWaitingForTrumpAnimation(const DealerInfoStruct* dealer) {
  TarsuGame* game = model();
  if (!dealer || !game || game->getTableType() != TYPE_TRUMP_VARIATION) return;
  unschedule(&GamePlayLayer::updateRoundStartTime);
  // Comes before the branch on the current player, so an old notice goes away in both cases and
  // two bars never share the tag.
  if (m_table) m_table->removeChildByTag(table_tags::kNoticeBar);
  if (isMe(dealer->current_player)) {
    ShowTrumpLayer(dealer);
    return;
  }
  if (!m_table) return;
  const Size table = m_table->getContentSize();
  ui::Scale9Sprite* bar = NineSlice("GameScreen/notification-bar.png");
  bar->setPosition(0.5f * table.width, 0.7f * table.height);
  // The size is set before the message is centred, because CentreOf reads the bar's content size.
  bar->setContentSize(Size(0.5f * table.width, 0.1f * table.height));
  m_table->addChild(bar, 0, table_tags::kNoticeBar);
  Label* message = makeLabel(dealer->msg, kMediumFont, 12);
  message->setPosition(CentreOf(bar));
  bar->addChild(message);
}

void GamePlayLayer::ShowTrumpLayer(const DealerInfoStruct* dealer) {
  // A null record returns before RemoveTrumpLayer, so it leaves a picker that is already open
  // untouched.
  if (!dealer || !m_background) return;
  // One picker at a time: a second announcement replaces the first.
  RemoveTrumpLayer();
  ui::Scale9Sprite* panel = NineSlice("ResultScreen/Bg.png");
  panel->setPosition(CentreOf(m_background));
  panel->setContentSize(m_background->getContentSize());
  // The panel is attached under its tag before anything else is built, since DrawTrumpCards and
  // TrumpTimer look it up by that tag instead of receiving a pointer.
  m_background->addChild(panel, table_z::kAboveSeats, table_tags::kTrumpPanel);
  const Size p = panel->getContentSize();

  Label* title = makeLabel("SELECT TRUMP SUITE", kHeavyFont, 20);
  title->setPosition(0.5f * p.width, 0.9f * p.height);
  panel->addChild(title);

  for (int i = 0; i < 4; ++i) {
    ui::Button* button = ui::Button::create("SelectTrumpScreen/Trump_Base.png");
    // The four buttons stand at 0.2, 0.4, 0.6 and 0.8 of the panel's width.
    button->setPosition(Vec2((0.2f + 0.2f * i) * p.width, 0.6f * p.height));
    // The loop index is captured by value and is the trump index that gets sent, so the buttons
    // must keep the order of kPickerSuits: the third button has i = 2 and sends "2", diamonds.
    button->addTouchEventListener([this, i](Ref* sender, TouchType type) { TrumpButtonPressed(sender, type, i); });
    panel->addChild(button);
    Sprite* suit = Picture(kPickerSuits[i]);
    suit->setPosition(CentreOf(button));
    button->addChild(suit, 10, table_tags::kTrumpSuitBase + i);
  }

  DrawTrumpCards(dealer);

  Sprite* plate = Picture("SelectTrumpScreen/Timer_Base.png");
  plate->setPosition(0.8f * p.width, title->getPositionY());
  panel->addChild(plate, 0, table_tags::kTrumpCountdownPlate);

  // Turns the end time into seconds left from now. It must be set before the timer is scheduled,
  // because TrumpTimer only counts this value down.
  m_trumpCountdown = static_cast<float>(MainApp::GetUTCTimeIntervalSinceCurrent(dealer->trump_end_timeout));
  schedule(&GamePlayLayer::TrumpTimer, 1.0f);
}

// Lays the offered cards on the open picker as a shallow fan, lowest base value first. Does
// nothing when no picker is open.
void GamePlayLayer::DrawTrumpCards(const DealerInfoStruct* dealer) {
  Node* panel = m_background ? m_background->getChildByTag(table_tags::kTrumpPanel) : nullptr;
  if (!dealer || !panel) return;
  std::vector<std::unique_ptr<Card>> cards;
  for (const std::string& text : dealer->trump_card_list) {
    // The list is read through a const reference, so the converter works on a copy of each text.
    std::string copy = text;
    CardValue value{};
    CardSuit suit{};
    CardUtils::ConvertCardInfoFromString(copy, value, suit);
    cards.push_back(std::make_unique<Card>(value, suit));
  }
  // The stable sort keeps cards of equal base value in the order the list gave them.
  std::stable_sort(cards.begin(), cards.end(),
                   [](const auto& a, const auto& b) { return a->getbaseVal() < b->getbaseVal(); });

  // The fan's radius is measured on the ace of spades.
  Card ace(static_cast<CardValue>(1), static_cast<CardSuit>(4));
  TarsuCard* templateCard = TarsuCard::create(&ace, m_controller.get());
  if (!templateCard) {
    ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_ERROR, "GamePlayLayer",
                                         "no ace of spades in the card sheet: the offered trump cards are not drawn");
    return;
  }
  const float h = templateCard->getContentSize().height;
  const float w = m_visibleSize.width;
  // The fan is an arc of a large circle centred far below the screen. With w = 400 and h = 60 the
  // centre is (200, -800) and the radius 860, so the card at 0 degrees lands at (200, 60) and the
  // one at 2 degrees at about (230, 59.5).
  const Vec2 centre(w / 2, -2 * w);
  const float radius = h + 2 * w;
  const int n = static_cast<int>(cards.size()) / 2;
  for (size_t i = 0; i < cards.size(); ++i) {
    // Cards are 2 degrees apart, counted from index n: five cards give -4, -2, 0, 2, 4 and four
    // give -4, -2, 0, 2. The cast to int matters, because unsigned arithmetic would wrap for the
    // cards left of the middle.
    const float degrees = 2.0f * (static_cast<int>(i) - n);
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    TarsuCard* card = TarsuCard::create(cards[i].get(), m_controller.get());
    // A card that can't be created is skipped; the others keep their angles, so its place stays
    // empty.
    if (!card) continue;
    card->setPosition(centre.x + radius * std::sin(radians), centre.y + radius * std::cos(radians));
    card->setRotation(degrees);
    panel->addChild(card);
  }
}

// One tick of the countdown. The first tick creates the label and later ones rewrite it. Starting
// from 2.4 the ticks show "2 Sec", "1 Sec" and "0 Sec", and the last one stops the timer.
void GamePlayLayer::TrumpTimer(float) {
  Node* panel = m_background ? m_background->getChildByTag(table_tags::kTrumpPanel) : nullptr;
  if (!panel) return;
  // The whole seconds left, as the stop below reads them; a choice whose
  // time is up reads 0, never a negative count or "-0".
  const long seconds = std::max(0L, std::lround(m_trumpCountdown));
  const std::string text = std::to_string(seconds) + " Sec";
  Node* plate = panel->getChildByTag(table_tags::kTrumpCountdownPlate);
  auto* label = plate ? dynamic_cast<Label*>(plate->getChildByTag(table_tags::kTrumpCountdownText)) : nullptr;
  if (label) {
    label->setString(text);
    // Reaching zero stops only the counting; the picker stays open until RemoveTrumpLayer is
    // called.
    if (std::lround(m_trumpCountdown) <= 0) unschedule(&GamePlayLayer::TrumpTimer);
  } else if (plate) {
    label = makeLabel(text, kMediumFont, 10);
    label->setPosition(CentreOf(plate));
    plate->addChild(label, 0, table_tags::kTrumpCountdownText);
  }
  m_trumpCountdown -= 1;
}

void GamePlayLayer::TrumpButtonPressed(Ref* sender, TouchType type, int index) {
  auto* button = dynamic_cast<Node*>(sender);
  // Reacts to the end of a touch only, so one press doesn't send the choice for its other phases
  // too.
  if (type != TouchType::ENDED || !button) return;
  const bool panelOpen = m_background && m_background->getChildByTag(table_tags::kTrumpPanel);
  // Sends the index as text and marks the button at once, then waits and closes the picker. The
  // steps run as an action of the button itself, which is a child of the panel being closed.
  button->runAction(Sequence::create(
      CallFunc::create([button, index] {
        if (AppController* app = AppController::getDelegate()) app->SendTrump(std::to_string(index));
        Sprite* chosen = Picture("SelectTrumpScreen/SelectedTrump_Base.png");
        chosen->setPosition(CentreOf(button));
        button->addChild(chosen);
      }),
      DelayTime::create(kPickerCloseSeconds), CallFunc::create([this, panelOpen] {
        if (panelOpen) RemoveTrumpLayer();
      })));
}

// Stops the countdown together with the panel it writes to. Calling it with no picker open changes
// nothing, and ShowTrumpLayer relies on that.
void GamePlayLayer::RemoveTrumpLayer() {
  unschedule(&GamePlayLayer::TrumpTimer);
  if (m_background) m_background->removeChildByTag(table_tags::kTrumpPanel);
}

// ---- The trump display -------------------------------------------------------------

void GamePlayLayer::ShowTrump(const TrumpCardInfoStruct* trump) {
  TarsuGame* game = model();
  if (!m_background || !game) return;
  const bool isPublic = game->getTableType() == TYPE_PUBLIC;
  // A public table needs no record because its suit is fixed; any other table can't show a trump
  // without one.
  if (!trump && !isPublic) return;
  // The plate is rebuilt on each call so the old suit goes with it, while the caption below is
  // added once and kept.
  m_background->removeChildByTag(table_tags::kTrumpPlate);
  const Size bg = m_background->getContentSize();
  Sprite* plate = Picture("GameScreen/Trump_Base.png");
  plate->setPosition(0.07f * bg.width, 0.8f * bg.height);
  m_background->addChild(plate, 0, table_tags::kTrumpPlate);
  // Public tables always play spades.
  int suit = isPublic ? 0 : -1;
  // Accepts exactly one digit from 0 to 3, which keeps the index inside kDisplaySuits: "2" gives
  // diamonds, while "" and "12" leave suit at -1 and the plate bare. Testing isPublic first also
  // keeps a null trump from being read.
  if (!isPublic && trump->trump_card.size() == 1 && trump->trump_card[0] >= '0' && trump->trump_card[0] <= '3') {
    suit = trump->trump_card[0] - '0';
  }
  if (suit >= 0) {
    Sprite* picture = Picture(kDisplaySuits[suit]);
    picture->setPosition(CentreOf(plate));
    plate->addChild(picture);
  }
  if (!m_background->getChildByTag(table_tags::kTrumpCaption)) {
    Label* label = makeLabel("Trump", kMediumFont, 12);
    label->setPosition(0.07f * bg.width, 0.72f * bg.height);
    m_background->addChild(label, 0, table_tags::kTrumpCaption);
  }
}
