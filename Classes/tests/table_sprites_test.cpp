// The card and player sprites by synthetic touches on a running table, the
// cards' frames and overlay, the avatars' pictures, and the table's keys and
// buttons.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/CardSprite.h"
#include "Classes/PlayerSprite.h"
#include "Classes/SpriteBase.h"
#include "Classes/testing/TableTouches.h"
#include "Classes/tests/screen_test_helpers.h"
#include "Classes/tests/table_screen_fixture.h"

namespace table_screen_test {
namespace {

using namespace vistrel;
using vistrel::testing::tap;
using vistrel::testing::touchBegan;
using vistrel::testing::touchEnded;
using vistrel::testing::touchMoved;

// The picture in an avatar's mask.
Sprite* Picture(Node* avatar) {
  Node* frame = avatar->getChildByTag(table_tags::kAvatarFrame);
  if (!frame) return nullptr;
  for (Node* child : frame->getChildren()) {
    if (dynamic_cast<ClippingNode*>(child) && !child->getChildren().empty()) {
      return dynamic_cast<Sprite*>(child->getChildren()[0]);
    }
  }
  return nullptr;
}

class TableTouchTest : public TableScreenTest {
 protected:
  void SetUp() override {
    TableScreenTest::SetUp();
    showSnapshot(Snapshot("waiting_to_deal_cards", {{1, "me"}, {2, "p2"}, {3, "p3"}}));
    // No session here: the status dialog, which takes every touch, goes, as
    // it does once the player is logged in.
    controller_->RemoveMessageDialog();
    // Whatever the sprites do not claim reaches the background.
    screen_test::ListenBehind(background(), &behind_);
  }
  // The world point of |local| in |node|'s own space.
  static Vec2 World(const Node* node, Vec2 local) { return node->convertToWorldSpace(local); }
  static Vec2 Centre(const Node* node) {
    return World(node, Vec2(0.5f * node->getContentSize().width, 0.5f * node->getContentSize().height));
  }

  std::vector<std::string> behind_;
};

TEST_F(TableTouchTest, ACardTouchIsClaimedOnlyInTheTurnOnAPlayableHandCard) {
  struct Case {
    const char* what;
    TableState state;
    bool playable;
    bool inHand;  // a hand tag
    bool inside;
    bool claimed;
  };
  const Case cases[] = {
      {"not the turn", STATE_OTHER_TURN, true, true, true, false},
      {"not the turn, outside", STATE_WAITING_TO_DEAL, true, true, false, false},
      {"the turn", STATE_MY_TURN, true, true, true, true},
      {"the turn, dimmed", STATE_MY_TURN, false, true, true, false},
      {"the turn, outside", STATE_MY_TURN, true, true, false, false},
      {"the turn, a card on the table", STATE_MY_TURN, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setState(c.state);
    behind_.clear();
    TarsuCard* card = addHandCard(0, 40, Vec2(300, 200));
    if (!c.inHand) card->setTag(Node::kInvalidTag);
    card->isPlayable(c.playable);
    const Vec2 at = c.inside ? Centre(card) : World(card, Vec2(-5, -5));
    tap(at);
    EXPECT_EQ(behind_.empty(), c.claimed);
    EXPECT_EQ(card->getPositionY(), c.claimed ? 220 : 200);
    EXPECT_EQ(view()->getSelectedCard(), c.claimed ? card : nullptr);
    view()->clearSelectedCard();
    card->removeFromParent();
    GamePlayLayerTestPeer::hand(layer()).clear();
  }
}

TEST_F(TableTouchTest, OutsideTheTurnATouchPassesToTheCardsBeneath) {
  setState(STATE_OTHER_TURN);
  TarsuCard* under = addHandCard(0, 1, Vec2(300, 200));
  TarsuCard* over = addHandCard(1, 2, Vec2(310, 200));
  tap(Centre(over));
  EXPECT_EQ(behind_, std::vector<std::string>{"touch"});
  EXPECT_EQ(under->getPositionY(), 200);
  EXPECT_EQ(over->getPositionY(), 200);
}

TEST_F(TableTouchTest, TapTapAndSlideGestures) {
  setState(STATE_MY_TURN);
  TarsuCard* a = addHandCard(0, 1, Vec2(200, 200));
  TarsuCard* b = addHandCard(1, 2, Vec2(400, 200));
  tap(Centre(a));
  EXPECT_EQ(a->getPositionY(), 220);
  tap(Centre(b));
  EXPECT_EQ(a->getPositionY(), 200);
  EXPECT_EQ(b->getPositionY(), 220);
  EXPECT_EQ(view()->getSelectedCard(), b);
  tap(Centre(b));
  EXPECT_EQ(view()->getSelectedCard(), nullptr);  // B is played
  EXPECT_EQ(b->getPositionY(), 220);
  // The throw ended the turn and laid the hand out again; the next turn:
  setState(STATE_MY_TURN);
  const float y = a->getPositionY();
  // A touch that begins on A (where the local avatar leaves it free) and
  // moves by any distance plays A on its first move; the rest of the touch
  // does nothing more.
  const std::optional<Vec2> free = offline_testing::VisiblePoint(a);
  ASSERT_TRUE(free);
  const Vec2 start = *free;
  touchBegan(1, start);
  EXPECT_EQ(view()->getSelectedCard(), a);
  touchMoved(1, start + Vec2(0.5f, 0));
  EXPECT_EQ(view()->getSelectedCard(), nullptr);
  touchMoved(1, start + Vec2(40, 40));
  touchEnded(1, start + Vec2(40, 40));
  EXPECT_EQ(view()->getSelectedCard(), nullptr);
  EXPECT_EQ(a->getPositionY(), y + 20);
  EXPECT_TRUE(behind_.empty());
}

TEST_F(TableTouchTest, ARotatedCardIsHitInItsBoxInTheParent) {
  setState(STATE_MY_TURN);
  TarsuCard* card = addHandCard(0, 1, Vec2(400, 250));
  card->setRotation(8);
  const Size own = card->getContentSize();
  const Size box = card->getBoundingBox().size;
  ASSERT_GT(box.width, own.width + 4);
  // Beyond the card's own right edge but inside its box: claimed.
  tap(World(card, Vec2(own.width + 2, 0.5f * own.height)));
  EXPECT_TRUE(behind_.empty());
  EXPECT_EQ(view()->getSelectedCard(), card);
  view()->clearSelectedCard();
  // Beyond the box: not claimed.
  tap(World(card, Vec2(box.width + 2, 0.5f * own.height)));
  EXPECT_EQ(behind_, std::vector<std::string>{"touch"});
}

TEST_F(TableTouchTest, AvatarsClaimTouchesInsideThem) {
  auto* avatar = dynamic_cast<PlayerSprite*>(background()->getChildByTag(table_tags::kAvatarBase + 3));
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->getTableLayer(), layer());
  const Size frame = avatar->getChildByTag(table_tags::kAvatarFrame)->getBoundingBox().size;
  // A tap inside is swallowed; one outside the frame's box is not.
  tap(World(avatar, Vec2(0.45f * frame.width, -0.45f * frame.height)));
  EXPECT_TRUE(behind_.empty());
  tap(World(avatar, Vec2(0.55f * frame.width, 0)));
  EXPECT_EQ(behind_, std::vector<std::string>{"touch"});
  // A touch that begins inside and ends outside is still the avatar's.
  behind_.clear();
  touchBegan(2, World(avatar, Vec2()));
  touchEnded(2, World(avatar, Vec2(3 * frame.width, 0)));
  EXPECT_TRUE(behind_.empty());
}

TEST_F(TableTouchTest, TheBackKeyAndTheMenuButtonClickTheInformationButtonDoesNot) {
  std::vector<std::string> keys;
  screen_test::ListenBehind(scene(), &keys);
  vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_EQ(screen_test::ButtonClicks(), 1);
  // Stopped on the table: nothing behind it hears the key.
  EXPECT_TRUE(keys.empty());
  // The key opened the menu; a second press closes it.
  vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_BACK);
  const Size v = Director::getInstance()->getVisibleSize();
  tap(Vec2(0.96f * v.width, 0.92f * v.height));  // menu
  EXPECT_EQ(screen_test::ButtonClicks(), 2);
  tap(Vec2(0.89f * v.width, 0.92f * v.height));  // information
  EXPECT_EQ(screen_test::ButtonClicks(), 2);
}

TEST_F(TableScreenTest, AvatarPicturesOfflineBySeatOnlineTheDefault) {
  auto picture = [&](int relative) -> std::string {
    Node* avatar = background()->getChildByTag(table_tags::kAvatarBase + relative);
    Sprite* sprite = avatar ? Picture(avatar) : nullptr;
    return sprite ? sprite->getImageName() : "(none)";
  };
  playOffline();
  EXPECT_EQ(picture(1), "AvtarImages/guest_avatar_7.png");
  EXPECT_EQ(picture(2), "AvtarImages/guest_avatar_3.png");
  EXPECT_EQ(picture(3), "AvtarImages/guest_avatar_4.png");
  EXPECT_EQ(picture(4), "AvtarImages/guest_avatar_6.png");
  controller_->LeaveTableButtonClicked();
  // Online: without a picture the default; with one the default until it
  // arrives, filling the mask.
  showSnapshot(Snapshot("", {{1, "me"}, {2, "p2", "", "https://pictures.example/p2.png"}}));
  EXPECT_EQ(picture(1), "player_male.png");
  EXPECT_EQ(picture(2), "player_male.png");
  Node* avatar = background()->getChildByTag(table_tags::kAvatarBase + 2);
  Sprite* shown = Picture(avatar);
  EXPECT_FLOAT_EQ(shown->getContentSize().width * shown->getScaleX(), 100);  // the mask's size
  EXPECT_FLOAT_EQ(shown->getContentSize().height * shown->getScaleY(), 100);
}

TEST_F(TableScreenTest, CardSpritesShowTheirFrameOrNone) {
  Card ace(CARD_ACE, SUIT_SPADE);
  CardSprite* sprite = CardSprite::create(&ace);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->card(), nullptr);  // create keeps no card
  EXPECT_EQ(sprite->getContentSize(), Size(80, 112));
  // Frames the sheet lacks: no sprite at all.
  for (Card missing : {Card(static_cast<CardValue>(5), SUIT_NONE), Card(static_cast<CardValue>(15), SUIT_CLUB)}) {
    EXPECT_EQ(CardSprite::create(&missing), nullptr);
    EXPECT_EQ(TarsuCard::create(&missing, nullptr), nullptr);
  }
  // The back, which the deal sends round, has its frame.
  Card back(static_cast<CardValue>(14), SUIT_NONE);
  ASSERT_NE(CardSprite::create(&back), nullptr);
  EXPECT_EQ(CardSprite::create(&back)->getImageName(), "Card_background.png");
  EXPECT_EQ(SpriteBase::spriteWithKey("nothing.png"), nullptr);
  EXPECT_NE(SpriteBase::spriteWithKey("Card_background.png"), nullptr);

  // A kept card is replaced (the old copy freed) and shown or hidden.
  Card king(static_cast<CardValue>(13), SUIT_HEART);
  sprite->initWithOption(&ace);
  sprite->initWithOption(&king);
  ASSERT_NE(sprite->card(), nullptr);
  EXPECT_EQ(sprite->card()->getbaseVal(), king.getbaseVal());
  EXPECT_NE(sprite->card(), &king);
  sprite->hideCardFace();
  EXPECT_EQ(sprite->getImageName(), "Card_background.png");
  sprite->showCardFace();
  EXPECT_EQ(sprite->getImageName(), "Heart_13.png");
}

TEST_F(TableScreenTest, ACardDimsOnlyOnceItEnteredAndStartsPlayable) {
  showSnapshot(Snapshot("", {{1, "me"}}));
  Card ace(CARD_ACE, SUIT_CLUB);
  TarsuCard* card = TarsuCard::create(&ace, view());
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->getPlayable());
  ASSERT_NE(card->card(), nullptr);
  EXPECT_EQ(card->card()->getbaseVal(), 1);
  card->showHideTransparentLayer(true);  // no overlay yet
  EXPECT_EQ(card->getOverlay(), nullptr);
  background()->addChild(card);
  LayerColor* overlay = card->getOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_EQ(overlay->getContentSize(), card->getContentSize());
  EXPECT_EQ(overlay->getColor(), Color3B(0, 0, 0));
  EXPECT_EQ(overlay->getOpacity(), 150);
  card->showHideTransparentLayer(true);
  EXPECT_TRUE(overlay->isVisible());
  card->isPlayable(false);
  EXPECT_FALSE(card->getPlayable());
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_FALSE(card->cardFromHand());
  card->setTag(table_tags::kHandCardLast);
  EXPECT_TRUE(card->cardFromHand());
  card->setTag(table_tags::kHandCardLast + 1);
  EXPECT_FALSE(card->cardFromHand());
}

}  // namespace
}  // namespace table_screen_test
