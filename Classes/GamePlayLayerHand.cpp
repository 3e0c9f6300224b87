// The local hand, the deal, card play, the cards on the table and tricks.
#include "Classes/GamePlayLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/CardSprite.h"
#include "Classes/CardUtils.h"
#include "Classes/GameSoundManager.h"
#include "Classes/MainApp.h"
#include "Classes/TarsuCard.h"
#include "Classes/TarsuGame.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/label.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/sprite.h"
#include "shared/foundation/log.h"

using namespace vistrel;
using namespace Tarsu_Jabber;

namespace {

// Flight time of a card on its way to the table. The same value is passed to holdNextItem, so the
// next queued item waits until the card has landed; the two uses have to stay equal.
constexpr float kThrowSeconds = 0.3f;
// Both the flight time of one dealt card and the gap before the next one leaves, so only one dealt
// card is in the air at a time.
constexpr float kDealStepSeconds = 0.2f;
// The size of m_floorCards is added after each push, so the first card on the table gets z 71 and
// each later one lies above it. The base is higher than table_z::kAboveSeats (60).
constexpr int kFloorCardZ = 70;

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// The tilt of a card lying on the table in front of a relative seat.
struct FloorPose {
  // deltaZ, angleX and deltaX are handed to OrbitCamera in this order as its last three arguments.
  float deltaZ;
  float angleX;
  float deltaX;
  // In degrees. A flying card adds it with RotateBy to a fresh sprite, a lying card gets it with
  // setRotation.
  float rotation;
};

// A card flying in from another seat: rotated by |rotation| on the way.
FloorPose FlyingPose(int seat) {
  switch (seat) {
    case 1:
      return {40, -65, -25, 185};
    case 2:
      return {-20, 0, 0, -95};
    case 3:
      return {40, -65, -25, 5};
    default:
      // Seat 4, and any number outside 1 to 4 as well.
      return {30, 0, 0, 85};
  }
}

// A card drawn where it lies after a rebuild: rotated to |rotation|.
FloorPose LyingPose(int seat) {
  switch (seat) {
    case 1:
      // The same tilt and the same 175 degrees that LayCardOnTable gives the own card, so a
      // rebuilt table looks like the one before it. Change both together.
      return {-40, -65, -25, 175};
    case 2:
      return {-20, 0, 0, -95};
    case 3:
      // 365 is one full turn plus 5, the angle at which this seat's flying card comes to rest.
      return {40, -65, -25, 365};
    default:
      return {30, 0, 0, 85};
  }
}

// The card of a base-value text.
Card ParseCard(const std::string& text) {
  // Start values for the converter's results: whatever it leaves unset stays a joker without a
  // suit.
  CardValue value = CARD_JOKER;
  CardSuit suit = SUIT_NONE;
  std::string copy = text;
  CardUtils::ConvertCardInfoFromString(copy, value, suit);
  return Card(value, suit);
}

// Highest base value first (spades, hearts, diamonds, clubs; king down to
// two, ace last), then each suit's ace moved from the end of its run to its
// front.
void SortHand(std::vector<Card>& cards) {
  // The loop below relies on this order putting all cards of one suit next to each other.
  std::stable_sort(cards.begin(), cards.end(),
                   [](const Card& a, const Card& b) { return a.getbaseVal() > b.getbaseVal(); });
  size_t start = 0;
  while (start < cards.size()) {
    // Starts on the run's own first card, which matches itself, so the run holds at least one
    // card: end - 1 is valid and the outer loop moves on.
    size_t end = start;
    while (end < cards.size() && cards[end].getsuit() == cards[start].getsuit()) ++end;
    if (cards[end - 1].getvalue() == CARD_ACE) {
      // Puts the last card of the run first and shifts the others back by one, in order: K 9 4 A
      // becomes A K 9 4. For a lone ace nothing changes.
      std::rotate(cards.begin() + static_cast<std::ptrdiff_t>(start),
                  cards.begin() + static_cast<std::ptrdiff_t>(end - 1),
                  cards.begin() + static_cast<std::ptrdiff_t>(end));
    }
    start = end;
  }
}

// The rotation of card |i| of |count| in the fan, in degrees.
float FanAngle(size_t i, size_t count) {
  // 13 cards give n = 6 and angles from -12 to 12 degrees. 14 cards give n = 7 and -14 to 12, so
  // an even fan leans two degrees further to the left than to the right; ReAlignCards makes up for
  // this with a sideways offset.
  const int n = static_cast<int>(count / 2);
  return 2.0f * static_cast<float>(static_cast<int>(i) - n);
}

}  // namespace

// ---- The hand ------------------------------------------------------------------

void GamePlayLayer::DrawHandCards(const TarsuHandCardsReceivedStruct* hand) {
  if (!hand || !m_background) return;
  Card ace(CARD_ACE, SUIT_SPADE);
  // Made only for its height, and before the old hand is touched: if the picture is missing, the
  // hand already drawn stays.
  CardSprite* measure = CardSprite::create(&ace);
  if (!measure) {
    ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_ERROR, "GamePlayLayer",
                                         "no card picture to measure the hand; the hand is not drawn");
    return;
  }
  const float h = measure->getContentSize().height;

  std::vector<Card> cards;
  cards.reserve(hand->card_list.size());
  for (const std::string& text : hand->card_list) cards.push_back(ParseCard(text));
  SortHand(cards);

  // The cards of an earlier hand still drawn go with it, and so does the
  // selection among them.
  for (TarsuCard* old : m_handCards) old->removeFromParentAndCleanup(true);
  m_handCards.clear();
  if (TarsuViewController* controller = m_controller.get()) controller->clearSelectedCard();

  const float w = m_visibleSize.width;
  // The fan is an arc around a point two screen widths below the bottom edge. A card at angle 0
  // therefore has its position at y = 0.75 * h, whatever the screen width is.
  const float radius = 0.75f * h + 2.0f * w;
  for (size_t i = 0; i < cards.size(); ++i) {
    TarsuCard* card = TarsuCard::create(&cards[i], m_controller.get());
    // A card that cannot be made leaves a gap: the others keep the angle and tag of their place in
    // the sorted hand.
    if (!card) continue;
    const float angle = FanAngle(i, cards.size());
    card->setPosition(0.5f * w + radius * std::sin(Radians(angle)), -2.0f * w + radius * std::cos(Radians(angle)));
    card->setRotation(angle);
    card->setTag(table_tags::kHandCardFirst + static_cast<int>(i));
    m_background->addChild(card, table_z::kHand);
    // The list holds plain pointers and the background keeps the cards alive, so a card removed
    // from the background has to leave this list too.
    m_handCards.push_back(card);
  }
}

// Closes the fan after a card has left m_handCards. Places follow the list order, so the sorting
// by DrawHandCards is kept; tags and z orders are not renumbered.
void GamePlayLayer::ReAlignCards() {
  if (m_handCards.empty()) return;
  const Rect first = m_handCards.front()->getBoundingBox();
  const float cw = first.size.width;
  const float h = first.size.height;
  const float w = m_visibleSize.width;
  const size_t count = m_handCards.size();
  // An even count has no middle card, so the fan is moved right by a quarter of a card width. For
  // an odd count the offset is 0 and the places follow the same formula as in DrawHandCards.
  const float d = count % 2 == 1 ? 0.5f * w : 0.5f * w + 0.25f * cw;
  const float offset = d - 0.5f * w;
  const float radius = 0.75f * h + 2.0f * w;
  for (size_t i = 0; i < count; ++i) {
    const float a = Radians(FanAngle(i, count));
    // Turns the vector (offset, radius) by the card's angle around the arc's centre, so the shift
    // runs along the arc and not straight across the screen.
    m_handCards[i]->setPosition(0.5f * w + offset * std::cos(a) + radius * std::sin(a),
                                -2.0f * w - offset * std::sin(a) + radius * std::cos(a));
    m_handCards[i]->setRotation(FanAngle(i, count));
  }
}

// Marks each hand card as playable or not by looking up its base value, as text, in the turn's
// list. A null turn or an empty list leaves the cards as they were and returns false; otherwise
// the result is true even if no card matched.
bool GamePlayLayer::canPlayCard(const TurnReceivedStruct* turn) {
  if (!turn || turn->card_list.empty()) return false;
  for (TarsuCard* card : m_handCards) {
    const std::string base = std::to_string(card->card() ? card->card()->getbaseVal() : 0);
    const bool playable = std::find(turn->card_list.begin(), turn->card_list.end(), base) != turn->card_list.end();
    card->isPlayable(playable);
    // With the hint flag set no card is covered; without it the unplayable ones are. The flag
    // changes only the look, as isPlayable was already set above.
    card->showHideTransparentLayer(m_hintFlag ? false : !playable);
  }
  return true;
}

// Flips the flag and carries it to the stored setting, the button's opacity and the model copy.
// The cards are redrawn only during the own turn, because canPlayCard needs that turn's card list.
void GamePlayLayer::LightCards(Ref* sender) {
  m_hintFlag = !m_hintFlag;
  SettingsStore::getInstance()->setBoolForKey("BulbVisible", m_hintFlag);
  if (auto* node = dynamic_cast<Node*>(sender)) node->setOpacity(m_hintFlag ? 255 : 100);
  TarsuGame* game = model();
  if (!game) return;
  game->setBulbVisible(m_hintFlag);
  if (game->getGameState() == STATE_MY_TURN) canPlayCard(game->getTurnInfo());
}

void GamePlayLayer::ShowBulbButton(bool on) {
  // Built as the hint's button would be, and attached nowhere.
  auto* item = MenuItemImage::create("bulb.png", "bulb.png", [this](Ref* sender) { LightCards(sender); });
  if (!item) return;
  const Size bg = m_background ? m_background->getContentSize() : m_visibleSize;
  item->setPosition(0.8f * bg.width, 0.92f * bg.height);
  item->setOpacity(on ? 255 : 100);
  item->setScale(0.1f);
  Menu* menu = Menu::create({item});
  menu->setPosition(Vec2(0, 0));
}

// ---- The deal ------------------------------------------------------------------

float GamePlayLayer::DistributeCards(const TarsuHandCardsReceivedStruct* hand) {
  if (!hand) return 0;
  // Stays 0 when the dealer is unknown or has no entry in the player map. No player with a seat
  // from 1 to 4 is then skipped, and four players make the deal 4 seconds long.
  int dealer = 0;
  TarsuGame* game = model();
  if (const DealerInfoStruct* info = game ? game->getDealerInfo() : nullptr) {
    auto entry = m_playerMap.find(info->dealer);
    if (entry != m_playerMap.end()) dealer = entry->second.seat;
  }
  Card back(CARD_BACK, SUIT_NONE);
  float delay = 0;
  for (int round = 0; round < 5; ++round) delay = DistributeSingleCard(&back, delay, dealer);

  // The hand is drawn from a copy that lives as long as the step.
  auto copy = std::make_shared<const TarsuHandCardsReceivedStruct>(*hand);
  // The hand comes first and the bid picker after it. Both steps share the copy and run on this
  // layer, so they stop when its actions are stopped.
  runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([this, copy] { DrawHandCards(copy.get()); }),
                              DelayTime::create(0), CallFunc::create([this, copy] { SelectCall(copy.get()); })}));
  return delay;
}

float GamePlayLayer::DistributeSingleCard(Card* card, float delay, int dealerSeat) {
  if (!m_background) return delay;
  const Size bg = m_background->getContentSize();
  Vec2 start = getPlayerPosition(dealerSeat);
  float rotation = 0;
  // Moves the start from the dealer's seat towards the middle of the table. The sideways shifts
  // are also a share of the height, so seats 2, 3 and 4 start equally far out.
  switch (dealerSeat) {
    case 1:
      start.y += 0.15f * bg.height;
      break;
    case 2:
      start.x += 0.2f * bg.height;
      rotation = 90;
      break;
    case 3:
      start.y -= 0.2f * bg.height;
      break;
    case 4:
      start.x -= 0.2f * bg.height;
      rotation = 270;
      break;
    default:
      break;
  }
  // The map is sorted by player id, so cards go out in that order and not around the table.
  for (const auto& [player, seated] : m_playerMap) {
    if (seated.seat == dealerSeat) continue;
    CardSprite* sprite = CardSprite::create(card);
    if (sprite) {
      Node* avatar = m_background->getChildByTag(table_tags::kAvatarBase + seated.seat);
      const Vec2 target = avatar ? avatar->getPosition() : getPlayerPosition(seated.seat);
      sprite->setPosition(start);
      sprite->setScale(0.75f);
      sprite->setRotation(rotation);
      m_background->addChild(sprite);
      sprite->runAction(Sequence::create({DelayTime::create(delay),
                                          CallFunc::create([] { GameSoundManager::getInstance()->playCardDealSound(); }),
                                          MoveTo::create(kDealStepSeconds, target), RemoveSelf::create()}));
    }
    // Counted even when the sprite could not be made, so the length of the deal does not depend on
    // the pictures. The value returned is the moment the last card lands.
    delay += kDealStepSeconds;
  }
  return delay;
}

// ---- Card play -----------------------------------------------------------------

void GamePlayLayer::MoveCard(TarsuCard* card, Vec2, bool) {
  TarsuGame* game = model();
  if (!card || !game || !m_background) return;
  const int state = game->getGameState();
  if (state != STATE_MY_TURN && state != STATE_RESULT) return;
  // Keeps the card while its own removal from the lists and the fan runs.
  card->retain();
  LayCardOnTable(card);
  unscheduleTickTick();
  // The flag counts for one card: it is cleared here so that the next card the player throws is
  // sent again.
  if (m_serverPlayed) {
    m_serverPlayed = false;
    // The server played it: nothing is sent, and the raised card (if any)
    // is laid back into the fan with the others.
    if (TarsuViewController* controller = m_controller.get()) controller->clearSelectedCard();
  } else if (AppController* app = AppController::getDelegate()) {
    app->ThrowCard(std::to_string(card->card() ? card->card()->getbaseVal() : 0));
  }
  ReAlignCards();

  // Keeps the next queued item back until the card has landed.
  holdNextItem(kThrowSeconds);
  // Ends the own turn locally, so a second card is refused by the state check above.
  if (TarsuGame* still = model()) still->setGameState(STATE_OTHER_TURN);
  // Takes off the covers canPlayCard put on the unplayable cards during the turn.
  for (TarsuCard* left : m_handCards) left->showHideTransparentLayer(false);
  card->release();
}

// Shared by MoveCard and moveEchoedOwnCard, which have checked m_background, keep the card
// retained and call ReAlignCards afterwards.
void GamePlayLayer::LayCardOnTable(TarsuCard* card) {
  m_floorCards.push_back(card);
  card->setRotation(0);
  card->setLocalZOrder(kFloorCardZ + static_cast<int>(m_floorCards.size()));
  const Size bg = m_background->getContentSize();
  card->runAction(Spawn::create({ScaleTo::create(kThrowSeconds, 0.85f), RotateBy::create(kThrowSeconds, 175),
                                 JumpTo::create(kThrowSeconds, Vec2(0.5f * bg.width, 0.43f * bg.height), 150, 1),
                                 OrbitCamera::create(kThrowSeconds, 1, 0, 0, -40, -65, -25)}));
  // Only the list entry goes. The card stays a child of the background, now drawn among the cards
  // on the table.
  std::erase(m_handCards, card);
}

// After a normal throw the card has already left m_handCards, so the loop finds no match and
// nothing moves twice.
void GamePlayLayer::moveEchoedOwnCard(const TableCardReceivedStruct* card) {
  if (!card || !isMe(card->player) || !m_background) return;
  for (TarsuCard* own : m_handCards) {
    if (own->card() && std::to_string(own->card()->getbaseVal()) == card->card) {
      own->retain();
      LayCardOnTable(own);
      if (TarsuViewController* controller = m_controller.get()) controller->clearSelectedCard();
      ReAlignCards();
      for (TarsuCard* left : m_handCards) left->showHideTransparentLayer(false);
      holdNextItem(kThrowSeconds);
      own->release();
      // The loop must end here: LayCardOnTable has erased an entry from the list being walked.
      return;
    }
  }
}

void GamePlayLayer::fillFloorCardsMap(const TableCardReceivedStruct* card) {
  if (!card) return;
  auto entry = m_playerMap.find(card->player);
  if (entry == m_playerMap.end()) return;
  // The two maps use different keys: this one the relative seat, the model copy's the index from
  // the record.
  m_floorMap[entry->second.seat] = card->card;
  if (TarsuGame* game = model()) game->getMapOfPlayerAndCard()[card->index] = card->card;
}

// Shows a card played by somebody else: it starts at the player's avatar and lands at the seat's
// card position. Own cards are left to MoveCard and moveEchoedOwnCard.
void GamePlayLayer::animateOtherCard(const TableCardReceivedStruct* card) {
  if (!card || isMe(card->player) || !m_background) return;
  auto entry = m_playerMap.find(card->player);
  if (entry == m_playerMap.end()) return;
  const int seat = entry->second.seat;
  Card value = ParseCard(card->card);
  if (TarsuCard* sprite = TarsuCard::create(&value, m_controller.get())) {
    sprite->setPosition(entry->second.avatar->getPosition());
    m_floorCards.push_back(sprite);
    m_background->addChild(sprite, kFloorCardZ + static_cast<int>(m_floorCards.size()));
    const FloorPose pose = FlyingPose(seat);
    sprite->runAction(Spawn::create({MoveTo::create(kThrowSeconds, getCardPosition(seat)),
                                     ScaleTo::create(kThrowSeconds, 0.85f),
                                     RotateBy::create(kThrowSeconds, pose.rotation),
                                     OrbitCamera::create(kThrowSeconds, 1, 0, 0, pose.deltaZ, pose.angleX, pose.deltaX)}));
  }
  holdNextItem(kThrowSeconds);
}

// Expects a map keyed by server seat index, since each key goes through getSeatNumber; m_floorMap
// is keyed by relative seat and would be converted twice. The cards are stacked in key order, not
// in the order they were played.
void GamePlayLayer::ShowFloorCards(std::map<int, std::string> floor) {
  if (floor.empty() || !m_background) return;
  // Drops only the pointers and takes no sprite off the background, so call this after the old
  // children were removed.
  m_floorCards.clear();
  for (const auto& [seatIndex, text] : floor) {
    const int seat = getSeatNumber(seatIndex);
    Card value = ParseCard(text);
    TarsuCard* sprite = TarsuCard::create(&value, m_controller.get());
    if (!sprite) continue;
    m_floorCards.push_back(sprite);
    const FloorPose pose = LyingPose(seat);
    // With a duration of 0 the tilt is set without a visible movement.
    sprite->runAction(OrbitCamera::create(0, 1, 0, 0, pose.deltaZ, pose.angleX, pose.deltaX));
    sprite->setPosition(getCardPosition(seat));
    sprite->setScale(0.85f);
    sprite->setRotation(pose.rotation);
    m_background->addChild(sprite, kFloorCardZ + static_cast<int>(m_floorCards.size()));
  }
}

// ---- Tricks --------------------------------------------------------------------

void GamePlayLayer::ShowWinningAnimation(TableCardReceivedStruct* winner) {
  std::unique_ptr<TableCardReceivedStruct> owned(winner);
  if (!owned || !m_background) return;
  auto entry = m_playerMap.find(owned->player);
  const bool seated = entry != m_playerMap.end() && entry->second.avatar;
  GameSoundManager::getInstance()->playCardCollectSound();
  const Size bg = m_background->getContentSize();
  const Vec2 centre(0.5f * bg.width, 0.5f * bg.height);
  // A winner the table does not seat: the trick still leaves the table,
  // shrinking at its centre.
  const Vec2 avatar = seated ? entry->second.avatar->getPosition() : centre;
  for (TarsuCard* card : m_floorCards) {
    // The steps add up to 0.1 + 0.1 + 0.3 = 0.5 seconds, the same as the delay before the label
    // step below, so the count changes as the cards vanish.
    card->runAction(Sequence::create({MoveTo::create(0.1f, centre), DelayTime::create(0.1f),
                                      Spawn::create({ScaleTo::create(0.3f, 0), MoveTo::create(0.3f, avatar)}),
                                      RemoveSelf::create()}));
  }
  if (!seated) return;
  // The label step owns the record until it runs; stopped with the layer,
  // the record goes with the step.
  auto held = std::make_shared<std::unique_ptr<TableCardReceivedStruct>>(std::move(owned));
  runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this, held] {
                                // Hands the record over and leaves null behind, so another run of
                                // this step would pass null, which ShowNewHandsLabels ignores.
                                ShowNewHandsLabels(held->release());
                              })}));
}

void GamePlayLayer::ShowNewHandsLabels(TableCardReceivedStruct* winner) {
  std::unique_ptr<TableCardReceivedStruct> owned(winner);
  if (!owned) return;
  int seat = 0;
  Node* badge = bidBadgeOf(owned->player, &seat);
  // The label's tag is built from the relative seat, for example 203 for seat 3.
  auto* label = badge ? dynamic_cast<Label*>(badge->getChildByTag(table_tags::kMadeLabelBase + seat)) : nullptr;
  if (!label) return;
  // Set before the bids are looked up, so the count is shown even when there are none.
  label->setString(owned->hand_count);
  // Text that does not begin with a number counts as 0.
  const int made = static_cast<int>(std::strtol(owned->hand_count.c_str(), nullptr, 10));
  TarsuGame* game = model();
  const BetValueStruct* bids = game ? game->getBids() : nullptr;
  if (!bids) return;
  for (const SeatRow& row : bids->seats) {
    // Green once the bid is reached: with a bid of 3, a count of "3" or "4" turns the label green,
    // while "2" leaves its colour alone. Rows can be null, hence the first test.
    if (row && row->index == owned->index && row->bid <= made) {
      label->setTextColor(Color4B(Color3B::GREEN));
      return;
    }
  }
}

void GamePlayLayer::ShowNotYourTurnAnimation() {
  // The tag keeps a second bar from being added while one is shown. RemoveSelf frees the tag again
  // after 0.5 + 0.35 + 0.5 = 1.35 seconds.
  if (!m_background || m_background->getChildByTag(table_tags::kNotYourTurn)) return;
  const Size bg = m_background->getContentSize();
  ui::Scale9Sprite* bar = ui::Scale9Sprite::create("GameScreen/Notification_Bar.png");
  // Without the picture an empty bar takes its place, so the label still has a parent.
  if (!bar) bar = ui::Scale9Sprite::create();
  const Size natural = bar->getContentSize();
  bar->setContentSize(Size(1.2f * natural.width, natural.height));
  bar->setPosition(bg.width, 0.82f * bg.height);
  m_background->addChild(bar, table_z::kAboveSeats, table_tags::kNotYourTurn);
  Label* label = makeLabel("It's Not Your Turn", kMediumFont, 9);
  label->setPosition(0.5f * bar->getContentSize().width, 0.5f * bar->getContentSize().height);
  bar->addChild(label);
  // Shown near the right edge, whole and clear of the top seat.
  const Vec2 home = bar->getPosition();
  const float margin = 0.01f * bg.width;
  // A bar 200 wide on a table 1000 wide slides from x = 1000 to 1000 - 100 - 10 = 890 and back.
  const Vec2 shown(home.x - 0.5f * bar->getContentSize().width - margin, home.y);
  bar->runAction(Sequence::create(
      {MoveTo::create(0.5f, shown), DelayTime::create(0.35f), MoveTo::create(0.5f, home), RemoveSelf::create()}));
}

void GamePlayLayer::animateSuitCard(CardSuit suit) {
  // Indexed by suit - SUIT_CLUB, so the pictures must stay in the order of the suit values. The
  // range check below keeps the index inside the array.
  static const char* const kPictures[] = {"GameScreen/clubs.png", "GameScreen/diamonds.png", "GameScreen/hearts.png",
                                          "GameScreen/spades.png"};
  if (suit < SUIT_CLUB || suit > SUIT_SPADE) return;
  // The table shows no lead suit: the picture is made and attached nowhere.
  Sprite* picture = Sprite::create(kPictures[suit - SUIT_CLUB]);
  if (!picture) return;
  const Size bg = m_background ? m_background->getContentSize() : m_visibleSize;
  picture->setPosition(0.7f * bg.width, 0.93f * bg.height);
  picture->setTag(table_tags::kLeadSuit);
}

void GamePlayLayer::RemoveSuitCard() {
  if (m_background) m_background->removeChildByTag(table_tags::kLeadSuit);
}
