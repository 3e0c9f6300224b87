// Round start, the round plate and score buttons, bids and turn timers.
#include "Classes/GamePlayLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/AppController.h"
#include "Classes/GameSoundManager.h"
#include "Classes/MainApp.h"
#include "Classes/SelectCall.h"
#include "Classes/TarsuGame.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/button.h"
#include "platform/engine/label.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"


using namespace vistrel;
using namespace Tarsu_Jabber;

namespace {

// ShowTimer schedules its time-up check as a lambda, which has no member function to cancel it by;
// this string is what unschedule finds it with.
constexpr const char* kTimeUpKey = "timeUp";

// |value| with no decimals, as the notices write seconds.
std::string Whole(float value) {
  // snprintf cuts text that does not fit and still ends it with a zero. It rounds rather than
  // truncates, so 4.6 is written as "5".
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// |value| with exactly one decimal, as the score buttons write totals.
std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

// ---- Round start ---------------------------------------------------------------

std::string GamePlayLayer::roundStartText() const {
  // showRoundStart sets both fields before the first call. With the round text "2" and a countdown
  // of 5 this gives "Round 2 will start in 5 seconds".
  return "Round " + m_roundText + " will start in " + Whole(m_roundCountdown) + " seconds";
}

// Runs once a second from showRoundStart until the count runs out or showDealtHand unschedules it.
// A start value of 3 reads 2, 1 and 0 on three ticks, and the third tick, entered with 1 left,
// cancels the schedule.
void GamePlayLayer::updateRoundStartTime(float) {
  // The tick that brings the countdown to 0 is its last; one that starts at
  // or below 1 (a round start of 0 seconds) stops at once and reads 0.
  if (m_roundCountdown <= 1) unschedule(&GamePlayLayer::updateRoundStartTime);
  m_roundCountdown = std::max(0.f, m_roundCountdown - 1);
  // The bar is looked up again on each tick because showDealtHand and showTrumpChosen can remove
  // it in between. Without a bar the countdown still goes on, only unseen.
  Node* bar = m_table ? m_table->getChildByTag(table_tags::kNoticeBar) : nullptr;
  auto* text = bar ? dynamic_cast<Label*>(bar->getChildByTag(table_tags::kNoticeText)) : nullptr;
  if (text) text->setString(roundStartText());
}

// Runs for each dealt hand. The plate's label and both buttons are found by tag, so a later round
// changes what is there instead of stacking new nodes on it.
void GamePlayLayer::ShowRoundNumber(const TarsuHandCardsReceivedStruct* hand) {
  if (!hand || !m_background) return;
  TarsuGame* game = model();
  const std::string round =
      "Round\n   " + std::to_string(hand->round_no) + "/" + std::to_string(game ? game->getMaxRounds() : 0);
  Node* plate = m_background->getChildByTag(table_tags::kRoundPlate);
  if (plate) {
    if (auto* existing = dynamic_cast<Label*>(plate->getChildByTag(table_tags::kRoundLabel))) {
      existing->setString(round);
    } else {
      Label* label = makeLabel(round, kMediumFont, 10);
      label->setPosition(0.5f * plate->getContentSize().width, 0.52f * plate->getContentSize().height);
      plate->addChild(label, 0, table_tags::kRoundLabel);
    }
  }

  // Both buttons are made once and then reused with their captions.
  const Size bg = m_background->getContentSize();
  auto button = [this](int tag, const std::string& text) {
    if (auto* shown = dynamic_cast<ui::Button*>(m_background->getChildByTag(tag))) return shown;
    ui::Button* made = ui::Button::create("GameScreen/Round_Base.png");
    // Both buttons share one handler, so either of them opens the same scoreboard.
    made->addTouchEventListener([this](Ref* sender, TouchType type) { scoreBoardButtonClicked(sender, type); });
    m_background->addChild(made, 0, tag);
    Label* caption = makeLabel(text, kMediumFont, 8);
    caption->setPosition(0.5f * made->getContentSize().width, 0.7f * made->getContentSize().height);
    made->addChild(caption);
    return made;
  };
  ui::Button* own = button(table_tags::kYourScoreButton, "Your Score");
  own->setPosition(Vec2(0.65f * bg.width, plate ? plate->getPositionY() : 0.93f * bg.height));
  ui::Button* top = button(table_tags::kTopScoreButton, "Top Score");
  const Rect ownBox = own->getBoundingBox();
  // This is measured from the own button's box, so that button has to be placed first. For two
  // buttons 60 wide the centre lies 40 past the own button's right edge, which leaves a gap of 10.
  top->setPosition(Vec2(ownBox.getMaxX() + ownBox.size.width / 1.5f, own->getPositionY()));

  // In the first round the buttons are created but hidden, and the score labels are not touched. A
  // later round only has to show them.
  if (hand->round_no <= 1) {
    own->setVisible(false);
    top->setVisible(false);
    own->setEnabled(false);
    return;
  }
  own->setVisible(true);
  top->setVisible(true);
  own->setEnabled(true);
  const ScoreBoardInfoStruct* board = game ? game->getScoreBoard() : nullptr;
  if (!board) return;

  // The own total is the one of the latest round that lists the local seat
  // (0.0 when none does); the top total is the best of every row.
  const int mine = AppController::getDelegate()->getMySeatIndex();
  double ownScore = 0;
  double topScore = -999999;
  // ownScore is overwritten as the loop goes on, so it depends on the rounds coming in ascending
  // order, while topScore keeps a maximum. Own totals of 3.0 and then 5.2 give 5.2; a rival's 6.1
  // followed by 4.0 leaves the top at 6.1.
  for (const auto& [number, rows] : board->rounds) {
    for (const SeatRow& row : rows) {
      if (!row) continue;
      if (row->index == mine) ownScore = row->total_score;
      if (row->total_score > topScore) topScore = row->total_score;
    }
  }
  // The score labels, made once per button and then given the new totals.
  auto score = [](ui::Button* on, int tag) {
    if (auto* shown = dynamic_cast<Label*>(on->getChildByTag(tag))) return shown;
    Label* made = makeLabel("", kMediumFont, 10);
    made->setPosition(0.5f * on->getContentSize().width, 0.3f * on->getContentSize().height);
    on->addChild(made, 0, tag);
    return made;
  };
  Label* ownLabel = score(own, table_tags::kOwnScoreLabel);
  ownLabel->setString(OneDecimal(ownScore));
  // Both values are taken from the same rows, so comparing them for exact equality works. Green
  // means that the local player's latest total equals the best total of any round, and a tie
  // counts.
  ownLabel->setTextColor(Color4B(ownScore == topScore ? Color3B::GREEN : Color3B::RED));
  Label* topLabel = score(top, table_tags::kTopScoreLabel);
  topLabel->setString(OneDecimal(topScore));
  topLabel->setTextColor(Color4B(Color3B::GREEN));
}

// ---- The bid picker's countdown --------------------------------------------------

void GamePlayLayer::SelectCall(const TarsuHandCardsReceivedStruct* hand) {
  // Bids shown before the deal ended: the round's picker would stay up.
  if (m_bidsIn) return;
  // The leading :: is needed: inside this class the plain name SelectCall means this method, not
  // the picker's type.
  if (::SelectCall* picker = ::SelectCall::createLayer(m_controller.get())) {
    addChild(picker, 90, table_tags::kBidPicker);
    m_bidPicker = picker;
    picker->DisplayTimer(hand);
  }
}

void GamePlayLayer::RemoveSelectCallLayer() {
  removeChildByTag(table_tags::kBidPicker);
  // The pointer is cleared together with the removal, so that getBidPicker has no old address to
  // match against a later child.
  m_bidPicker = nullptr;
}

// ---- Bid and tricks labels -------------------------------------------------------

// An empty badge is a bare pill: it shows once it carries a bid or a count.
void GamePlayLayer::showBadgeWhenLabelled(Node* badge) { badge->setVisible(!badge->getChildren().empty()); }

// Finds where a player's bid labels hang. The badge of seat 1 is a child of the background, the
// others belong to the avatar. *seat is written only for a player who is in the map with an
// avatar, and callers use it to build the label tags, so they must check the result for null
// first.
Node* GamePlayLayer::bidBadgeOf(const std::string& player, int* seat) const {
  auto entry = m_playerMap.find(player);
  if (entry == m_playerMap.end() || !entry->second.avatar) return nullptr;
  *seat = entry->second.seat;
  if (*seat == 1) return m_background->getChildByTag(table_tags::kBidBadge);
  return entry->second.avatar->getChildByTag(table_tags::kBidBadge);
}

void GamePlayLayer::DisplayBids(const BetValueStruct* bids) {
  if (!bids) return;
  // Clears the bid and the made count of each listed player, so a repeated call does not stack
  // labels. For the same reason showBids calls this method before DisplayInitialHands; the other
  // way round the fresh counts would be wiped.
  RemoveBidsAndHandLabels(bids);
  for (const SeatRow& row : bids->seats) {
    int seat = 0;
    Node* badge = row ? bidBadgeOf(row->player, &seat) : nullptr;
    if (!badge) continue;
    Label* label = makeLabel("/" + std::to_string(row->bid), kHeavyFont, 10);
    label->setTextColor(Color4B::WHITE);
    // Anchored on its left edge, the text grows to the right, away from the made count centred at
    // 0.3 of the badge. A count of 0 and a bid of 4 read as "0/4".
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(0.4f * badge->getContentSize().width, 0.5f * badge->getContentSize().height);
    badge->addChild(label, 12, table_tags::kBidLabelBase + seat);
    showBadgeWhenLabelled(badge);
  }
}

void GamePlayLayer::DisplayInitialHands(const BetValueStruct* bids) {
  if (!bids) return;
  for (const SeatRow& row : bids->seats) {
    int seat = 0;
    Node* badge = row ? bidBadgeOf(row->player, &seat) : nullptr;
    if (!badge) continue;
    Label* label = makeLabel(std::to_string(row->hand_count), kHeavyFont, 10);
    // Red until the bid is reached: with a bid of 4, counts 0 to 3 are red and 4 is green. A bid
    // of 0 is green from the start.
    label->setTextColor(Color4B(row->hand_count < row->bid ? Color3B::RED : Color3B::GREEN));
    label->setPosition(0.3f * badge->getContentSize().width, 0.5f * badge->getContentSize().height);
    badge->addChild(label, 12, table_tags::kMadeLabelBase + seat);
    showBadgeWhenLabelled(badge);
  }
}

void GamePlayLayer::RemoveBidsAndHandLabels(const BetValueStruct* bids) {
  if (!bids) return;
  for (const SeatRow& row : bids->seats) {
    int seat = 0;
    Node* badge = row ? bidBadgeOf(row->player, &seat) : nullptr;
    if (!badge) continue;
    badge->removeChildByTag(table_tags::kBidLabelBase + seat);
    badge->removeChildByTag(table_tags::kMadeLabelBase + seat);
    showBadgeWhenLabelled(badge);
  }
}

// ---- The turn ring ----------------------------------------------------------------

void GamePlayLayer::ShowTimer(const TurnReceivedStruct* turn) {
  if (!turn) return;
  double remaining = MainApp::GetUTCTimeIntervalSinceCurrent(turn->end_timeout);
  // A turn whose end has already passed still gets a ring, which fills up within a tenth of a
  // second.
  if (remaining < 0) remaining = 0.1;
  auto entry = m_playerMap.find(turn->playerid);
  if (entry == m_playerMap.end() || !entry->second.avatar) return;
  Node* avatar = marksOf(entry->second.avatar);
  // RemoveTimer reaches the ring only through this pointer. showPlayerTurn therefore calls
  // RemoveTimer before ShowTimer; otherwise the previous player's ring would be left behind with
  // nothing pointing to it.
  m_ringHolder = avatar;

  Sprite* picture = Sprite::create("GameScreen/Timer.png");
  ProgressTimer* ring = ProgressTimer::create(picture ? picture : Sprite::create());
  if (ring) {
    ring->setType(ProgressTimer::Type::RADIAL);
    ring->setAnchorPoint(Vec2(0.5f, 0.5f));
    ring->setMidpoint(Vec2(0.5f, 0.5f));
    ring->setPosition(0.5f * avatar->getContentSize().width, 0.5f * avatar->getContentSize().height);
    // A window that does not end after it starts shows the ring full.
    const double span = turn->end_timeout - turn->start_timeout;
    // Starts at the share of the window already used up, so a turn received late does not begin at
    // zero. With 12 seconds left of 30 this is (1 - 12/30) * 100 = 60 percent, and the action
    // below fills the rest in 12 seconds.
    ring->setPercentage(span > 0 ? static_cast<float>((1.0 - remaining / span) * 100.0) : 100.0f);
    avatar->addChild(ring, 12, table_tags::kTurnRing);
    ring->runAction(ProgressTo::create(static_cast<float>(remaining), 100));
  }

  // The ring is drawn for whichever player has the turn, but the ticking and the time-up sound are
  // for the local player alone.
  if (!isMe(turn->playerid)) return;
  GameSoundManager::getInstance()->playTimerSound();
  if (!isScheduled(&GamePlayLayer::playTickTick)) schedule(&GamePlayLayer::playTickTick, 1.0f);
  const int handCount = static_cast<int>(m_handCards.size());
  // The check fires one second before the end: 12 seconds left give a wait of 11, and anything up
  // to one second gives 0.
  const double wait = remaining - 1 > 0 ? remaining - 1 : 0;
  // A check still pending from an earlier turn is dropped: scheduled again
  // under its key it would keep the time already counted and sound early.
  unschedule(kTimeUpKey);
  scheduleOnce([this, handCount](float dt) { playTimeUpSound(dt, handCount); }, static_cast<float>(wait),
               kTimeUpKey);
}

void GamePlayLayer::playTickTick(float) { GameSoundManager::getInstance()->playTimerSound(); }

void GamePlayLayer::scheduleTickTick(double interval) {
  GameSoundManager::getInstance()->playTimerSound();
  // If the tick is already running it keeps its old interval, and only the sound above is played.
  if (!isScheduled(&GamePlayLayer::playTickTick)) {
    schedule(&GamePlayLayer::playTickTick, static_cast<float>(interval));
  }
}

void GamePlayLayer::unscheduleTickTick() {
  if (isScheduled(&GamePlayLayer::playTickTick)) unschedule(&GamePlayLayer::playTickTick);
}

void GamePlayLayer::playTimeUpSound(float, int handCount) {
  TarsuGame* game = model();
  // handCount was taken when the turn began. A different hand size now means that a card has left
  // the hand since, so there is nothing to warn about.
  if (game && game->getGameState() == STATE_MY_TURN && static_cast<int>(m_handCards.size()) == handCount) {
    GameSoundManager::getInstance()->playTimeUpSound();
  }
}

void GamePlayLayer::RemoveTimer() {
  if (m_ringHolder) m_ringHolder->removeChildByTag(table_tags::kTurnRing);
}

void GamePlayLayer::RemoveBidTimer() {
  for (size_t i = 0; i < m_bidTimerHolders.size(); ++i) {
    // The tag is built from the holder's index, so the order of the vector matters, and an empty
    // slot must be skipped rather than erased, or the later holders would look for the wrong tag.
    if (m_bidTimerHolders[i]) m_bidTimerHolders[i]->removeChildByTag(41 + static_cast<int>(i));
  }
  m_bidTimerHolders.clear();
}
