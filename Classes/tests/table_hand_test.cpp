// The local hand, the deal, card play and tricks on the table screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Classes/CardUtils.h"
#include "Classes/Generator.h"
#include "Classes/SelectCall.h"
#include "Classes/TarsuCard.h"
#include "Classes/testing/TableTouches.h"
#include "Classes/tests/table_play_support.h"
#include "Classes/tests/table_screen_fixture.h"
#include "platform/android/log/PlatformLog.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"

namespace table_screen_test {
namespace {

using namespace Tarsu_Jabber;
using vistrel::Node;
using vistrel::Rect;
using vistrel::Vec2;

namespace tags = table_tags;

const std::vector<TakenSeat> kFourSeats = {{1, "me"}, {2, "p2"}, {3, "p3"}, {4, "p4"}};

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

std::vector<int> BaseValues(const std::vector<TarsuCard*>& cards) {
  std::vector<int> values;
  for (const TarsuCard* card : cards) values.push_back(card->card() ? card->card()->getbaseVal() : -1);
  return values;
}

class TableHandTest : public TableScreenTest {
 protected:
  // A table of four online, in |state|, with |hand| and |legal| cards when
  // it is the local player's turn.
  void showTable(const std::string& state = "", std::vector<std::string> hand = {},
                 std::vector<std::string> legal = {}) {
    auto snapshot = Snapshot(state, kFourSeats);
    snapshot->hand.card_list = std::move(hand);
    snapshot->hand.round_no = 1;
    if (state == "notify_turn") {
      snapshot->current_turn = 1;
      snapshot->turn.playerindex = 1;
      snapshot->turn.playerid = "me";
      snapshot->turn.start_timeout = Now();
      snapshot->turn.end_timeout = Now() + 15;
      snapshot->turn.card_list = std::move(legal);
    }
    showSnapshot(std::move(snapshot));
    // No session runs here: the status dialog it shows would take every touch.
    controller_->RemoveMessageDialog();
  }

  // The card height the fan is laid out with: the ace of spades' frame.
  static float CardHeight() {
    vistrel::SpriteFrame* frame = vistrel::SpriteFrameCache::getInstance()->getSpriteFrameByName("Spade_1.png");
    return frame ? frame->getOriginalSize().height : 0;
  }

  float w() const { return layer()->getVisibleSize().width; }
  vistrel::Size bg() const { return background()->getContentSize(); }
};

// The fan as drawn: order, tags, angles and places on the circle around
// (w / 2, -2w); then laid out again, an even count shifted by a quarter card.
TEST_F(TableHandTest, HandOrderFanAndRealign) {
  struct Case {
    const char* name;
    std::vector<std::string> cards;
    std::vector<int> order;
  };
  const Case cases[] = {
      // 2 9 A of spades, K A of hearts, 3 of diamonds, A Q of clubs.
      {"eight", {"41", "48", "40", "39", "27", "16", "1", "12"}, {40, 48, 41, 27, 39, 16, 1, 12}},
      {"thirteen",
       {"3", "52", "18", "1", "38", "41", "14", "11", "36", "40", "13", "17", "9"},
       {40, 52, 41, 38, 36, 14, 18, 17, 1, 13, 11, 9, 3}},
      // No clubs: the diamonds end the hand with their ace first.
      {"no clubs", {"20", "44", "14", "39"}, {44, 39, 14, 20}},
  };
  showTable();
  const float h = CardHeight();
  ASSERT_GT(h, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TarsuHandCardsReceivedStruct> hand(HandRecord(1, c.cards));
    layer()->DrawHandCards(hand.get());
    const std::vector<TarsuCard*>& cards = layer()->getHandCards();
    ASSERT_EQ(BaseValues(cards), c.order);
    const int n = static_cast<int>(cards.size()) / 2;
    const float radius = 0.75f * h + 2 * w();
    for (size_t i = 0; i < cards.size(); ++i) {
      const float angle = 2.0f * (static_cast<int>(i) - n);
      EXPECT_EQ(cards[i]->getTag(), 10001 + static_cast<int>(i));
      EXPECT_EQ(cards[i]->getParent(), background());
      EXPECT_FLOAT_EQ(cards[i]->getRotation(), angle);
      EXPECT_NEAR(cards[i]->getPositionX(), w() / 2 + radius * std::sin(Radians(angle)), 1e-3);
      EXPECT_NEAR(cards[i]->getPositionY(), -2 * w() + radius * std::cos(Radians(angle)), 1e-3);
    }
    // The earlier hand is gone from the table.
    EXPECT_EQ(ChildrenOfType(background(), "TarsuCard").size(), cards.size());

    layer()->ReAlignCards();
    const vistrel::Rect first = cards.front()->getBoundingBox();
    const float d = cards.size() % 2 == 1 ? w() / 2 : w() / 2 + 0.25f * first.size.width;
    const float realigned = 0.75f * first.size.height + 2 * w();
    for (size_t i = 0; i < cards.size(); ++i) {
      const float a = Radians(2.0f * (static_cast<int>(i) - n));
      EXPECT_NEAR(cards[i]->getPositionX(), w() / 2 + (d - w() / 2) * std::cos(a) + realigned * std::sin(a), 1e-3);
      EXPECT_NEAR(cards[i]->getPositionY(), -2 * w() - (d - w() / 2) * std::sin(a) + realigned * std::cos(a), 1e-3);
      EXPECT_EQ(cards[i]->getTag(), 10001 + static_cast<int>(i));
    }
  }
}

TEST_F(TableHandTest, WithoutTheMeasuringCardNoHandIsDrawnAndTheFaultLogged) {
  showTable();
  vistrel::SpriteFrameCache::getInstance()->removeSpriteFrameByName("Spade_1.png");
  fenn::android::PlatformLog::clear();
  std::unique_ptr<TarsuHandCardsReceivedStruct> hand(HandRecord(1, {"2", "3"}));
  layer()->DrawHandCards(hand.get());
  EXPECT_TRUE(layer()->getHandCards().empty());
  EXPECT_TRUE(ChildrenOfType(background(), "TarsuCard").empty());
  EXPECT_EQ(fenn::android::PlatformLog::entriesWithTag("GamePlayLayer").size(), 1u);
}

// Legal cards are playable and free of the dim overlay, the others dimmed.
TEST_F(TableHandTest, PlayableMarks) {
  struct Case {
    const char* name;
    std::vector<std::string> legal;
    bool result;
    std::vector<bool> dimmed;
  };
  const Case cases[] = {
      {"one", {"16"}, true, {true, false, true}},
      {"all", {"1", "16", "40"}, true, {false, false, false}},
      {"none", {}, false, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showTable("notify_turn", {"1", "16", "40"});
    std::unique_ptr<TurnReceivedStruct> turn(TurnRecord("me", 1, 0, 15, c.legal));
    EXPECT_EQ(layer()->canPlayCard(turn.get()), c.result);
    const std::vector<TarsuCard*>& cards = layer()->getHandCards();  // A♠ 3♦ A♣
    ASSERT_EQ(cards.size(), 3u);
    for (size_t i = 0; i < cards.size(); ++i) {
      EXPECT_EQ(cards[i]->getOverlay()->isVisible(), c.dimmed[i]) << i;
      if (c.result) {
        EXPECT_EQ(cards[i]->getPlayable(), !c.dimmed[i]) << i;
      }
    }
  }
}

// Five rounds of card backs from the dealer's side to every other seat,
// 0.2 s apart, a deal sound each; then the hand.
TEST_F(TableHandTest, DealTimelinePerDealerSeat) {
  struct Case {
    std::string dealer;
    int seat;
    Vec2 shift;  // in units of H
    float rotation;
    size_t cards;
    double seconds;
  };
  const Case cases[] = {
      {"me", 1, Vec2(0, 0.15f), 0, 15, 3.0},   {"p2", 2, Vec2(0.2f, 0), 90, 15, 3.0},
      {"p3", 3, Vec2(0, -0.2f), 0, 15, 3.0},   {"p4", 4, Vec2(-0.2f, 0), 270, 15, 3.0},
      {"nobody", 0, Vec2(0, 0), 0, 20, 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dealer);
    auto snapshot = Snapshot("waiting_to_deal_cards", kFourSeats);
    snapshot->announcedealer.dealer = c.dealer;
    showSnapshot(std::move(snapshot));
    vistrel::AudioEngine::getInstance()->reset();
    arrive(ANIM_DEAL_HAND, HandRecord(1, {"1", "2", "3"}));
    // The next item waits for the whole deal.
    EXPECT_NEAR(view()->getnextItemProcessTime(), Now() + c.seconds, 1e-3);

    const std::vector<Node*> backs = ChildrenOfType(background(), "CardSprite");
    ASSERT_EQ(backs.size(), c.cards);
    const float H = bg().height;
    const Vec2 start = layer()->getPlayerPosition(c.seat) + Vec2(c.shift.x * H, c.shift.y * H);
    for (Node* back : backs) {
      EXPECT_NEAR(back->getPositionX(), start.x, 1e-3);
      EXPECT_NEAR(back->getPositionY(), start.y, 1e-3);
      EXPECT_FLOAT_EQ(back->getRotation(), c.rotation);
      EXPECT_FLOAT_EQ(back->getScale(), 0.75f);
    }
    stepFrame();
    EXPECT_EQ(Effects("deal"), 1);
    advance(c.seconds - 0.1);
    EXPECT_EQ(Effects("deal"), static_cast<int>(c.cards));
    EXPECT_TRUE(layer()->getHandCards().empty());
    advance(0.15);
    EXPECT_EQ(layer()->getHandCards().size(), 3u);
    EXPECT_TRUE(ChildrenOfType(background(), "CardSprite").empty());
  }
}

// A throw in the local turn (or at the result) only: the card jumps to the
// table, the request goes out, the hand closes up, the rest is lit.
TEST_F(TableHandTest, ThrowByState) {
  struct Case {
    TableState state;
    bool thrown;
  };
  for (const Case& c : {Case{STATE_MY_TURN, true}, Case{STATE_RESULT, true}, Case{STATE_WAITING_FOR_BID, false},
                        Case{STATE_OTHER_TURN, false}}) {
    SCOPED_TRACE(c.state);
    showTable("notify_turn", {"1", "16", "40"}, {"16"});
    model()->setGameState(c.state);
    vistrel::AudioEngine::getInstance()->reset();
    TarsuCard* card = layer()->getHandCards()[1];
    const double before = view()->getnextItemProcessTime();
    layer()->MoveCard(card, Vec2(), false);
    if (!c.thrown) {
      EXPECT_EQ(layer()->getHandCards().size(), 3u);
      EXPECT_TRUE(layer()->getFloorCards().empty());
      EXPECT_EQ(view()->getnextItemProcessTime(), before);
      EXPECT_EQ(controller_->getCurrentGame()->getPendingRequest(), 0);
      continue;
    }
    EXPECT_EQ(BaseValues(layer()->getHandCards()), (std::vector<int>{40, 1}));
    ASSERT_EQ(layer()->getFloorCards().size(), 1u);
    EXPECT_EQ(card->getLocalZOrder(), 71);
    EXPECT_EQ(model()->getGameState(), STATE_OTHER_TURN);
    EXPECT_NEAR(view()->getnextItemProcessTime(), Now() + 0.3, 1e-3);
    EXPECT_EQ(controller_->getCurrentGame()->getPendingRequest(), OUT_THROW_CARD);
    for (TarsuCard* left : layer()->getHandCards()) EXPECT_FALSE(left->getOverlay()->isVisible());
    advance(0.35);
    EXPECT_NEAR(card->getScale(), 0.85f, 1e-4);
    EXPECT_NEAR(card->getRotation(), 175, 1e-3);
    EXPECT_NEAR(card->getPositionX(), 0.5f * bg().width, 1e-3);
    EXPECT_NEAR(card->getPositionY(), 0.43f * bg().height, 1e-3);
  }
}

// Other players' cards fly from their avatars to their places on the
// table; after a rebuild the same places are drawn without motion.
TEST_F(TableHandTest, OtherCardsAndFloorCardsPerSeat) {
  struct Case {
    int index;
    std::string player;
    float flownRotation;
    float lyingRotation;
  };
  const Case cases[] = {{2, "p2", -95, -95}, {3, "p3", 5, 365}, {4, "p4", 85, 85}};
  showTable("notify_turn", {"1"}, {"1"});
  model()->setGameState(STATE_OTHER_TURN);
  int count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    arrive(ANIM_CARD_PLAYED, CardRecord(c.player, c.index, std::to_string(20 + c.index)));
    ++count;
    EXPECT_NEAR(view()->getnextItemProcessTime(), Now() + 0.3, 1e-3);
    TarsuCard* card = layer()->getFloorCards().back();
    EXPECT_EQ(card->getLocalZOrder(), 70 + count);
    const Vec2 avatar = background()->getChildByTag(80 + layer()->getSeatNumber(c.index))->getPosition();
    EXPECT_NEAR(card->getPositionX(), avatar.x, 1e-3);
    advance(0.35);
    const Vec2 target = layer()->getCardPosition(layer()->getSeatNumber(c.index));
    EXPECT_NEAR(card->getPositionX(), target.x, 1e-3);
    EXPECT_NEAR(card->getPositionY(), target.y, 1e-3);
    EXPECT_NEAR(card->getRotation(), c.flownRotation, 1e-3);
    EXPECT_NEAR(card->getScale(), 0.85f, 1e-4);
    EXPECT_EQ(model()->getMapOfPlayerAndCard().at(c.index), std::to_string(20 + c.index));
    EXPECT_EQ(layer()->getFloorMap().at(layer()->getSeatNumber(c.index)), std::to_string(20 + c.index));
  }
  // A rebuild of the same table, the own card down too, draws the cards
  // where they lie, in seat order.
  model()->getMapOfPlayerAndCard()[1] = "1";
  TarsuGame copy(model());
  view()->setTarsuGame(&copy);
  stepFrame();
  const float lying[] = {175, cases[0].lyingRotation, cases[1].lyingRotation, cases[2].lyingRotation};
  ASSERT_EQ(layer()->getFloorCards().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const TarsuCard* card = layer()->getFloorCards()[i];
    const int seat = layer()->getSeatNumber(static_cast<int>(i) + 1);
    EXPECT_EQ(card->getTag(), vistrel::Node::kInvalidTag);
    EXPECT_EQ(card->getLocalZOrder(), 71 + static_cast<int>(i));
    EXPECT_NEAR(card->getPositionX(), layer()->getCardPosition(seat).x, 1e-3);
    EXPECT_NEAR(card->getPositionY(), layer()->getCardPosition(seat).y, 1e-3);
    EXPECT_FLOAT_EQ(card->getRotation(), lying[i]);
    EXPECT_FLOAT_EQ(card->getScale(), 0.85f);
  }
}

// The trick goes to its winner's avatar; half a second later the winner's
// tricks label shows the count, green once the bid is made.
TEST_F(TableHandTest, TrickCollectionAndTheWinnersLabel) {
  struct Case {
    int bid;
    std::string made;
    bool green;
  };
  for (const Case& c : {Case{2, "2", true}, Case{2, "3", true}, Case{3, "2", false}}) {
    SCOPED_TRACE(c.made);
    showTable("notify_turn", {"1"}, {"1"});
    model()->setGameState(STATE_OTHER_TURN);
    arrive(ANIM_BIDS, BidsRecord({{1, "me", 3, 0}, {2, "p2", c.bid, 1}, {3, "p3", 3, 0}, {4, "p4", 3, 0}}));
    for (int index : {2, 3, 4}) {
      advance(1.0);
      arrive(ANIM_CARD_PLAYED, CardRecord("p" + std::to_string(index), index, std::to_string(index)));
    }
    advance(1.0);
    vistrel::AudioEngine::getInstance()->reset();
    std::vector<TarsuCard*> trick = layer()->getFloorCards();
    ASSERT_EQ(trick.size(), 3u);
    for (TarsuCard* card : trick) card->retain();
    auto* winner = CardRecord("p2", 2, "");
    winner->hand_count = c.made;
    arrive(ANIM_TRICK_WINNER, winner);
    EXPECT_EQ(Effects("card collect"), 1);
    EXPECT_TRUE(layer()->getFloorCards().empty());
    EXPECT_NEAR(view()->getnextItemProcessTime(), Now() + 0.5, 1e-3);
    Node* badge = background()->getChildByTag(82)->getChildByTag(601);
    auto* label = dynamic_cast<vistrel::Label*>(badge->getChildByTag(202));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "1");
    advance(0.15);
    EXPECT_NEAR(trick[0]->getPositionX(), 0.5f * bg().width, 1e-3);
    EXPECT_NEAR(trick[0]->getPositionY(), 0.5f * bg().height, 1e-3);
    advance(0.4);
    for (TarsuCard* card : trick) {
      EXPECT_EQ(card->getParent(), nullptr);
      card->release();
    }
    EXPECT_EQ(label->getString(), c.made);
    EXPECT_EQ(label->getTextColor() == vistrel::Color4B(vistrel::Color3B::GREEN), c.green);
  }
}

// A trick won by an id the table does not seat still leaves the table.
TEST_F(TableHandTest, ATrickWonByAnUnseatedIdLeavesTheTable) {
  showTable("notify_turn", {"1"}, {"1"});
  model()->setGameState(STATE_OTHER_TURN);
  for (int index : {2, 3, 4}) {
    advance(1.0);
    arrive(ANIM_CARD_PLAYED, CardRecord("p" + std::to_string(index), index, std::to_string(index)));
  }
  advance(1.0);
  std::vector<TarsuCard*> trick = layer()->getFloorCards();
  ASSERT_EQ(trick.size(), 3u);
  for (TarsuCard* card : trick) card->retain();
  arrive(ANIM_TRICK_WINNER, CardRecord("stranger", 9, ""));
  EXPECT_TRUE(layer()->getFloorCards().empty());
  advance(1.0);
  for (TarsuCard* card : trick) {
    EXPECT_EQ(card->getParent(), nullptr);
    card->release();
  }
}

TEST_F(TableHandTest, NotYourTurnBarRunsOnce) {
  showTable();
  layer()->ShowNotYourTurnAnimation();
  Node* bar = background()->getChildByTag(621);
  ASSERT_NE(bar, nullptr);
  const float width = bar->getContentSize().width;
  EXPECT_NEAR(bar->getPositionX(), bg().width, 1e-3);
  EXPECT_NEAR(bar->getPositionY(), 0.82f * bg().height, 1e-3);
  layer()->ShowNotYourTurnAnimation();
  int bars = 0;
  for (Node* child : background()->getChildren()) bars += child->getTag() == 621;
  EXPECT_EQ(bars, 1);
  advance(0.5);
  EXPECT_NEAR(bar->getPositionX(), 0.99f * bg().width - 0.5f * width, 1e-3);
  advance(0.9);
  EXPECT_EQ(background()->getChildByTag(621), nullptr);
}

// The box of |node| on the screen.
Rect ScreenBox(const Node* node) {
  const Vec2 low = node->convertToWorldSpace(Vec2::ZERO);
  const Vec2 high = node->convertToWorldSpace(Vec2(node->getContentSize().width, node->getContentSize().height));
  return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// The not-your-turn bar on every phone frame, as it slides in, stays and
// slides out: clear of the top seat's frame and its turn ring.
class TableFrameTest : public TableScreenTest, public ::testing::WithParamInterface<vistrel::Size> {
 protected:
  TableFrameTest() : TableScreenTest(GetParam()) {}
};

TEST_P(TableFrameTest, NotYourTurnBarIsClearOfTheTopSeat) {
  showSnapshot(Snapshot("", kFourSeats));
  controller_->RemoveMessageDialog();
  Node* top = background()->getChildByTag(tags::kAvatarBase + 3);
  ASSERT_NE(top, nullptr);
  TurnReceivedStruct turn;
  turn.playerid = "p3";
  turn.playerindex = 3;
  turn.start_timeout = Now();
  turn.end_timeout = Now() + 15;
  layer()->ShowTimer(&turn);
  ASSERT_NE(top->getChildByTag(tags::kTurnRing), nullptr);
  const Rect frame = ScreenBox(top->getChildByTag(tags::kAvatarFrame));
  const Rect ring = ScreenBox(top->getChildByTag(tags::kTurnRing));
  const float left = std::min(frame.getMinX(), ring.getMinX());
  const float bottom = std::min(frame.getMinY(), ring.getMinY());
  const Rect seat(left, bottom, std::max(frame.getMaxX(), ring.getMaxX()) - left,
                  std::max(frame.getMaxY(), ring.getMaxY()) - bottom);
  layer()->ShowNotYourTurnAnimation();
  Node* bar = background()->getChildByTag(tags::kNotYourTurn);
  ASSERT_NE(bar, nullptr);
  for (double step : {0.0, 0.25, 0.25, 0.35, 0.25}) {
    advance(step);
    EXPECT_FALSE(ScreenBox(bar).intersectsRect(seat)) << bar->getPositionX();
  }
}

// Slid in, the whole bar and its border stand inside the frame's right edge.
TEST_P(TableFrameTest, NotYourTurnBarIsWholeOnTheFrame) {
  showSnapshot(Snapshot("", kFourSeats));
  controller_->RemoveMessageDialog();
  layer()->ShowNotYourTurnAnimation();
  Node* bar = background()->getChildByTag(tags::kNotYourTurn);
  ASSERT_NE(bar, nullptr);
  advance(0.6);
  const Rect shown = ScreenBox(bar);
  const Rect frame = ScreenBox(background());
  EXPECT_LE(shown.getMaxX(), frame.getMaxX() - 0.005f * frame.size.width) << shown.getMaxX();
  EXPECT_GE(shown.getMinX(), frame.getMinX());
}

INSTANTIATE_TEST_SUITE_P(Frames, TableFrameTest,
                         ::testing::Values(vistrel::Size(960, 640), vistrel::Size(1280, 720),
                                           vistrel::Size(1920, 1080), vistrel::Size(2400, 1080)),
                         [](const ::testing::TestParamInfo<vistrel::Size>& info) {
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

// Card play by touches on a table rebuilt in the local turn.
TEST_F(TableHandTest, CardPlayByTouches) {
  using offline_testing::VisiblePoint;
  struct Case {
    const char* name;
    offline_testing::TouchMode how;
  };
  for (const Case& c : {Case{"tap", offline_testing::TouchMode::kTap}, Case{"drag", offline_testing::TouchMode::kDrag}}) {
    SCOPED_TRACE(c.name);
    showTable("notify_turn", {"1", "16", "40", "44"}, {"16", "40"});
    TarsuCard* card = offline_testing::HandCard(layer(), 16);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(offline_testing::PlayByTouch(card, c.how));
    EXPECT_EQ(BaseValues(layer()->getHandCards()), (std::vector<int>{40, 44, 1}));
    EXPECT_EQ(layer()->getFloorCards(), std::vector<TarsuCard*>{card});
    EXPECT_EQ(controller_->getCurrentGame()->getPendingRequest(), OUT_THROW_CARD);
    EXPECT_EQ(view()->getSelectedCard(), nullptr);
  }

  // A dimmed card is not claimed, and the touch reaches no other card
  // there: nothing is raised or played. A first tap on a playable card
  // raises it by 20 points and plays nothing.
  showTable("notify_turn", {"1", "16", "40", "44"}, {"40"});
  TarsuCard* dimmed = offline_testing::HandCard(layer(), 1);
  const std::optional<Vec2> dimmedPoint = VisiblePoint(dimmed);
  ASSERT_TRUE(dimmedPoint);
  const float dimmedY = dimmed->getPositionY();
  vistrel::testing::tap(*dimmedPoint);
  vistrel::testing::tap(*dimmedPoint);
  EXPECT_FLOAT_EQ(dimmed->getPositionY(), dimmedY);
  EXPECT_EQ(view()->getSelectedCard(), nullptr);
  EXPECT_EQ(layer()->getHandCards().size(), 4u);

  TarsuCard* card = offline_testing::HandCard(layer(), 40);
  const float y = card->getPositionY();
  const std::optional<Vec2> point = VisiblePoint(card);
  ASSERT_TRUE(point);
  vistrel::testing::tap(*point);
  EXPECT_FLOAT_EQ(card->getPositionY(), y + 20);
  EXPECT_EQ(view()->getSelectedCard(), card);
  EXPECT_EQ(layer()->getHandCards().size(), 4u);
}

// A full hand under the own seat: the middle card takes a tap on its centre,
// where the own avatar sits, and the own plates are drawn above every card.
TEST_F(TableHandTest, TheMiddleOfAFullHandIsNotUnderTheOwnSeat) {
  const std::vector<std::string> cards = {"40", "52", "45", "27", "36", "31", "14", "23", "18", "1", "13", "9", "3"};
  showTable("notify_turn", cards, cards);
  ASSERT_EQ(layer()->getHandCards().size(), 13u);
  TarsuCard* middle = layer()->getHandCards()[6];
  const float y = middle->getPositionY();
  vistrel::testing::tap(middle->getParent()->convertToWorldSpace(middle->getPosition()));
  EXPECT_EQ(view()->getSelectedCard(), middle);
  EXPECT_FLOAT_EQ(middle->getPositionY(), y + 20);
  for (Node* child : background()->getChildren()) {
    auto* plate = dynamic_cast<vistrel::Sprite*>(child);
    if (plate && plate->getImageName() == "GameScreen/User_Name_Coun_Base.png") {
      EXPECT_GT(plate->getLocalZOrder(), middle->getLocalZOrder());
    }
  }
}

// The own bid/tricks counter under a full hand in the local turn and out of
// it: neither a card nor an own plate is drawn over it.
TEST_F(TableHandTest, TheOwnCounterIsDrawnAboveTheHandAndTheOwnPlates) {
  const std::vector<std::string> cards = {"40", "52", "45", "27", "36", "31", "14", "23", "18", "1", "13", "9", "3"};
  for (const char* state : {"notify_turn", ""}) {
    SCOPED_TRACE(state);
    showTable(state, cards, cards);
    const Node* badge = nullptr;
    for (const Node* child : background()->getChildren()) {
      if (child->getTag() == tags::kAvatarBase + 1) badge = child->getChildByTag(tags::kBidBadge);
    }
    if (!badge) badge = background()->getChildByTag(tags::kBidBadge);
    ASSERT_NE(badge, nullptr);
    // The badge's box on the background, and the background child it is drawn with.
    const Vec2 corner = background()->convertToNodeSpace(badge->convertToWorldSpace(Vec2::ZERO));
    const Rect box(corner.x, corner.y, badge->getContentSize().width, badge->getContentSize().height);
    const Node* drawn = badge;
    while (drawn->getParent() != background()) drawn = drawn->getParent();
    const std::vector<Node*>& order = background()->getChildren();
    const auto drawnAt = std::find(order.begin(), order.end(), drawn);
    for (auto it = drawnAt + 1; it != order.end(); ++it) {
      auto* plate = dynamic_cast<vistrel::Sprite*>(*it);
      const bool own = dynamic_cast<TarsuCard*>(*it) ||
                       (plate && plate->getImageName() == "GameScreen/User_Name_Coun_Base.png");
      EXPECT_FALSE(own && (*it)->getBoundingBox().intersectsRect(box)) << vistrel::testing::dumpNodeTree(*it);
    }
  }
}

// A card on the table is never played, also in the local turn.
TEST_F(TableHandTest, FloorCardIsNeverPlayed) {
  auto snapshot = Snapshot("notify_turn", kFourSeats);
  snapshot->current_turn = 1;
  snapshot->turn.playerindex = 1;
  snapshot->turn.playerid = "me";
  snapshot->turn.end_timeout = Now() + 15;
  snapshot->turn.card_list = {"5"};
  snapshot->hand.card_list = {"5"};
  snapshot->floor_cards = {{3, "7"}};
  showSnapshot(std::move(snapshot));
  controller_->RemoveMessageDialog();
  ASSERT_EQ(layer()->getFloorCards().size(), 1u);
  TarsuCard* floor = layer()->getFloorCards()[0];
  const std::optional<Vec2> point = offline_testing::VisiblePoint(floor);
  ASSERT_TRUE(point);
  vistrel::testing::touchBegan(3, *point);
  vistrel::testing::touchMoved(3, *point + Vec2(0, 30));
  vistrel::testing::touchEnded(3, *point + Vec2(0, 30));
  EXPECT_EQ(layer()->getFloorCards().size(), 1u);
  EXPECT_EQ(layer()->getHandCards().size(), 1u);
  EXPECT_EQ(controller_->getCurrentGame()->getPendingRequest(), 0);
}

}  // namespace
}  // namespace table_screen_test

namespace table_screen_test {
namespace {

// Offline, a thrown card reaches the table server as its base value: the
// server takes exactly that card from the player's seat.
TEST_F(TableScreenTest, ThrowSendsTheCardsBaseValue) {
  playOffline();
  ASSERT_TRUE(engine_.frames().runUntil(
      [this] { return model() && model()->getGameState() == STATE_MY_TURN && !layer()->getHandCards().empty(); },
      120));
  auto* server = dynamic_cast<Generator*>(controller_->getCurrentGame());
  ASSERT_NE(server, nullptr);
  const std::string legal = model()->getTurnInfo()->card_list.front();
  TarsuCard* card = offline_testing::HandCard(layer(), std::stoi(legal));
  ASSERT_NE(card, nullptr);
  const std::vector<std::string> before = server->getSeats()[0]->cards;
  layer()->MoveCard(card, Vec2(), false);
  advance(2.0);
  std::vector<std::string> expected = before;
  std::erase(expected, legal);
  EXPECT_EQ(server->getSeats()[0]->cards, expected);
}

}  // namespace
}  // namespace table_screen_test

namespace table_screen_test {
namespace {

// The deal ends with the bid picker up and counting: the picker is there
// when the 3 s hand-over of the countdown comes.
TEST_F(TableScreenTest, DealEndsWithTheBidPickerCounting) {
  auto snapshot = Snapshot("waiting_to_deal_cards", {{1, "me"}, {2, "p2"}, {3, "p3"}, {4, "p4"}});
  snapshot->announcedealer.dealer = "p4";
  showSnapshot(std::move(snapshot));
  controller_->RemoveMessageDialog();
  auto* hand = HandRecord(1, {"1", "2", "3"});
  hand->bid_end_timer = Now() + 13;
  arrive(ANIM_DEAL_HAND, hand);
  advance(3.5);
  auto* picker = dynamic_cast<SelectCall*>(layer()->getChildByTag(300));
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->getLocalZOrder(), 90);
  EXPECT_EQ(layer()->getBidPicker(), picker);
  ASSERT_NE(picker->getPickerBase(), nullptr);
  EXPECT_NE(picker->getPickerBase()->getChildByTag(SelectCall::kTimerBaseTag), nullptr);
}

}  // namespace
}  // namespace table_screen_test
