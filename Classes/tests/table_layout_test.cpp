// The table layer's layout, seats and rebuild: node trees against the tag
// and layout tables on a 3:2 and a 16:9 frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/PlayerSprite.h"
#include "Classes/tests/table_screen_fixture.h"

namespace table_screen_test {
namespace {

using namespace vistrel;
namespace tags = table_tags;

// Sizes of the placeholder pack's pictures.
const Size kInfoPlate(240, 60);
const Size kAvatarFrame(110, 110);
const Size kNameBar(180, 40);

class TableLayoutTest : public TableScreenTest, public ::testing::WithParamInterface<Size> {
 protected:
  TableLayoutTest() : TableScreenTest(GetParam()) {}

  void SetUp() override {
    TableScreenTest::SetUp();
    visible_ = Director::getInstance()->getVisibleSize();
  }

  Vec2 at(float x, float y) const { return Vec2(x * visible_.width, y * visible_.height); }
  // A label of nominal size |n| is drawn at n x (design width / 480) points.
  // Text grows with the design width up to that of a 3:2 frame, as the pictures do not.
  static float Points(float n) {
    const Size win = Director::getInstance()->getWinSize();
    return n * std::min(win.width, 1.5f * win.height) / 480;
  }
  Node* bg(int tag) const { return background()->getChildByTag(tag); }
  // The labels' texts under |node|, in tree order, joined by "|".
  static std::string texts(const Node* node) {
    std::string out;
    collect(node, &out);
    return out;
  }
  static void collect(const Node* node, std::string* out) {
    if (auto* label = dynamic_cast<const Label*>(node)) *out += (out->empty() ? "" : "|") + label->getString();
    for (const Node* child : node->getChildren()) collect(child, out);
  }
  // The waiting avatars on the background, by relative seat.
  std::vector<int> waitingSeats() const {
    std::vector<int> seats;
    for (int s = 1; s <= 4; ++s) {
      if (bg(tags::kWaitingAvatarBase + s)) seats.push_back(s);
    }
    return seats;
  }
  std::vector<int> avatarSeats() const {
    std::vector<int> seats;
    for (int s = 1; s <= 4; ++s) {
      if (bg(tags::kAvatarBase + s)) seats.push_back(s);
    }
    return seats;
  }
  static void expectNear(const Vec2& actual, const Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
  }

  Size visible_;
};

TEST_P(TableLayoutTest, WaitingOnlineTableFollowsTheLayoutTable) {
  showSnapshot(Snapshot("", {{1, "me", "Me"}, {3, "p3", "Third"}}));
  ASSERT_NE(layer(), nullptr);
  const float W = visible_.width;
  const float H = visible_.height;

  // The layer (2) on the scene layer, the background (61) on it.
  EXPECT_EQ(layer()->getParent(), scene());
  EXPECT_EQ(layer()->getTag(), tags::kGamePlayLayer);
  EXPECT_EQ(layer()->getLocalZOrder(), 0);
  ASSERT_EQ(background(), layer()->getChildByTag(tags::kBackground));
  expectNear(background()->getPosition(), at(0.5f, 0.5f), "background");
  EXPECT_EQ(background()->getContentSize(), visible_);

  // The table top and its light.
  Node* table = layer()->getTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->getParent(), background());
  expectNear(table->getPosition(), at(0.5f, 0.3f), "table top");
  EXPECT_NEAR(table->getContentSize().width, 1.1f * W, 0.01);
  EXPECT_NEAR(table->getContentSize().height, 0.88f * H, 0.01);
  ASSERT_EQ(table->getChildrenCount(), 2u);  // the light and the notice
  expectNear(table->getChildren()[0]->getPosition(),
             Vec2(0.5f * table->getContentSize().width, table->getContentSize().height), "light");

  // The three top buttons: chat hidden, information and menu shown.
  struct ButtonRow {
    const char* image;
    float x;
    bool visible;
  };
  for (const ButtonRow& row : {ButtonRow{"GameScreen/Chat_Button.png", 0.82f, false},
                               ButtonRow{"GameScreen/Info_Button.png", 0.89f, true},
                               ButtonRow{"GameScreen/Other_Button.png", 0.96f, true}}) {
    SCOPED_TRACE(row.image);
    const Node* found = nullptr;
    for (const Node* child : background()->getChildren()) {
      if (dynamic_cast<const ui::Button*>(child) &&
          vistrel::testing::dumpNodeTree(child).find(row.image) != std::string::npos) {
        found = child;
      }
    }
    ASSERT_NE(found, nullptr);
    expectNear(found->getPosition(), at(row.x, 0.92f), row.image);
    EXPECT_EQ(found->isVisible(), row.visible);
  }

  // The information plate (701) and the round plate (711) to its right.
  Node* info = bg(tags::kTableInfoPlate);
  ASSERT_NE(info, nullptr);
  expectNear(info->getPosition(), at(0.15f, 0.93f), "plate 701");
  EXPECT_NEAR(info->getContentSize().width, 0.25f * W, 0.01);
  EXPECT_EQ(info->getContentSize().height, kInfoPlate.height);
  Node* round = bg(tags::kRoundPlate);
  ASSERT_NE(round, nullptr);
  expectNear(round->getPosition(), Vec2(0.15f * W + 0.125f * W + 0.0625f * W, 0.93f * H), "plate 711");

  // Waiting avatars but for the taken seats, each with a turning spinner.
  EXPECT_EQ(waitingSeats(), (std::vector<int>{2, 4}));
  EXPECT_EQ(avatarSeats(), (std::vector<int>{1, 3}));
  Node* waiting = bg(tags::kWaitingAvatarBase + 2);
  expectNear(waiting->getPosition(), at(0.1f, 0.5f), "waiting avatar 2");
  ASSERT_EQ(waiting->getChildrenCount(), 2u);
  Node* spinner = waiting->getChildren()[0];
  expectNear(spinner->getPosition(), Vec2(0.5f * kAvatarFrame.width, 0.5f * kAvatarFrame.height), "spinner");
  const float before = spinner->getRotation();
  advance(0.25);
  EXPECT_NEAR(std::fmod(spinner->getRotation() - before + 360, 360), 90, 2);

  // The avatars: the local one at the bottom above the bars (z 40), the
  // other at the top (z 10), each with its frame (541); the top one with its
  // badge (601), the local badge on the background above the hand and the
  // own plates (z 55), at the same place.
  Node* mine = bg(tags::kAvatarBase + 1);
  Node* top = bg(tags::kAvatarBase + 3);
  expectNear(mine->getPosition(), at(0.5f, 0.12f), "avatar 81");
  expectNear(top->getPosition(), at(0.5f, 0.8f), "avatar 83");
  EXPECT_EQ(mine->getLocalZOrder(), 40);
  EXPECT_EQ(top->getLocalZOrder(), 10);
  for (Node* avatar : {mine, top}) {
    ASSERT_NE(avatar->getChildByTag(tags::kAvatarFrame), nullptr);
    EXPECT_EQ(avatar->getChildByTag(tags::kAvatarFrame)->getLocalZOrder(), 10);
  }
  ASSERT_NE(top->getChildByTag(tags::kBidBadge), nullptr);
  EXPECT_EQ(top->getChildByTag(tags::kBidBadge)->getLocalZOrder(), 11);
  expectNear(top->getChildByTag(tags::kBidBadge)->getPosition(), Vec2(0, -0.5f * kAvatarFrame.height), "badge");
  EXPECT_EQ(mine->getChildByTag(tags::kBidBadge), nullptr);
  Node* ownBadge = bg(tags::kBidBadge);
  ASSERT_NE(ownBadge, nullptr);
  EXPECT_EQ(ownBadge->getLocalZOrder(), 55);
  expectNear(ownBadge->getPosition(),
             mine->getPosition() - mine->getAnchorPointInPoints() + Vec2(0, -0.5f * kAvatarFrame.height), "own badge");
  const auto& players = layer()->getPlayerMap();
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players.at("me").avatar, mine);
  EXPECT_EQ(players.at("me").seat, 1);
  EXPECT_EQ(players.at("p3").avatar, top);
  EXPECT_EQ(players.at("p3").seat, 3);

  // The notice on the table top: the bar 581 with its text 221.
  Node* bar = table->getChildByTag(tags::kNoticeBar);
  ASSERT_NE(bar, nullptr);
  expectNear(bar->getPosition(),
             Vec2(0.5f * table->getContentSize().width, 0.7f * table->getContentSize().height), "notice bar");
  EXPECT_NEAR(bar->getContentSize().width, 0.5f * table->getContentSize().width, 0.01);
  EXPECT_NEAR(bar->getContentSize().height, 0.1f * table->getContentSize().height, 0.01);
  auto* notice = dynamic_cast<Label*>(bar->getChildByTag(tags::kNoticeText));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->getString(), "Waiting for players to join ...");
  EXPECT_EQ(notice->getFontName(), "fonts/Lato-Medium.ttf");
  EXPECT_FLOAT_EQ(notice->getFontSize(), Points(11));
  expectNear(notice->getPosition(), Vec2(0.5f * bar->getContentSize().width, 0.5f * bar->getContentSize().height),
             "notice text");

  // The name and chips bars with "You", the chips in short form and a coin.
  std::vector<Node*> bars;
  for (Node* child : background()->getChildren()) {
    if (auto* sprite = dynamic_cast<Sprite*>(child);
        sprite && sprite->getImageName() == "GameScreen/User_Name_Coun_Base.png") {
      bars.push_back(child);
    }
  }
  ASSERT_EQ(bars.size(), 2u);
  expectNear(bars[0]->getPosition(), at(0.42f, 0.04f), "name bar");
  expectNear(bars[1]->getPosition(), Vec2(0.42f * W + 0.5f * kNameBar.width + 0.5f * kNameBar.width, 0.04f * H),
             "chips bar");
  auto* you = dynamic_cast<Label*>(bars[0]->getChildren()[0]);
  ASSERT_NE(you, nullptr);
  EXPECT_EQ(you->getString(), "You");
  EXPECT_FLOAT_EQ(you->getFontSize(), Points(14));
  expectNear(you->getPosition(), Vec2(0.5f * kNameBar.width, 0.5f * kNameBar.height), "You");
  auto* chips = dynamic_cast<Label*>(bars[1]->getChildren()[0]);
  ASSERT_NE(chips, nullptr);
  EXPECT_EQ(chips->getString(), controller_->getMoneyInShortFormat(2500));
  EXPECT_EQ(chips->getFontName(), "fonts/Lato-Medium.ttf");
  EXPECT_FLOAT_EQ(chips->getFontSize(), Points(9));
  expectNear(chips->getPosition(), Vec2(0.55f * kNameBar.width, 0.5f * kNameBar.height), "chips");
  expectNear(bars[1]->getChildren()[1]->getPosition(), Vec2(0.9f * kNameBar.width, 0.5f * kNameBar.height),
             "coin");

  // The frame keeps flowing: the one-second tick is on.
  EXPECT_TRUE(layer()->isScheduled(&GamePlayLayer::updateGame));
}

TEST_P(TableLayoutTest, NoticesByStateAndPlace) {
  struct Case {
    const char* what;
    bool offline;
    std::string state;
    std::string notice;  // "" for none
  };
  const Case cases[] = {
      {"online, waiting for players", false, "", "Waiting for players to join ..."},
      {"offline at its start", true, "", ""},
      {"waiting to deal", false, "waiting_to_deal_cards", "Waiting for next Round"},
      {"bidding", false, "waiting_for_bid", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.offline) {
      playOffline();
    } else {
      showSnapshot(Snapshot(c.state, {{1, "me"}, {2, "p2"}}));
    }
    Node* bar = layer()->getTable()->getChildByTag(tags::kNoticeBar);
    EXPECT_EQ(bar ? texts(bar) : "", c.notice);
    if (c.offline) {
      // Every seat is taken at the offline table.
      EXPECT_TRUE(waitingSeats().empty());
      EXPECT_EQ(avatarSeats(), (std::vector<int>{1, 2, 3, 4}));
      controller_->LeaveTableButtonClicked();
    }
  }
}

TEST_P(TableLayoutTest, ServerSeatsTurnAroundTheLocalSeat) {
  // The relative seat of every server seat for every local seat.
  const int expected[4][4] = {{1, 2, 3, 4}, {4, 1, 2, 3}, {3, 4, 1, 2}, {2, 3, 4, 1}};
  for (int mine = 1; mine <= 4; ++mine) {
    SCOPED_TRACE(mine);
    std::vector<TakenSeat> seats;
    for (int s = 1; s <= 4; ++s) seats.push_back({s, s == mine ? "me" : "p" + std::to_string(s)});
    showSnapshot(Snapshot("waiting_to_deal_cards", seats));
    for (int s = 1; s <= 4; ++s) {
      const int relative = expected[mine - 1][s - 1];
      EXPECT_EQ(layer()->getSeatNumber(s), relative) << "server seat " << s;
      const std::string id = s == mine ? "me" : "p" + std::to_string(s);
      ASSERT_EQ(layer()->getPlayerMap().count(id), 1u);
      Node* avatar = layer()->getPlayerMap().at(id).avatar;
      EXPECT_EQ(avatar, bg(tags::kAvatarBase + relative));
      expectNear(avatar->getPosition(), layer()->getPlayerPosition(relative), "avatar");
      EXPECT_EQ(avatar->getLocalZOrder(), s == mine ? 40 : 10);
    }
    EXPECT_TRUE(waitingSeats().empty());
  }
  // Local seat 3: server seat 3 at the bottom, 4 left, 1 top, 2 right.
  expectNear(layer()->getPlayerPosition(1), at(0.5f, 0.12f), "bottom");
  expectNear(layer()->getPlayerPosition(2), at(0.1f, 0.5f), "left");
  expectNear(layer()->getPlayerPosition(3), at(0.5f, 0.8f), "top");
  expectNear(layer()->getPlayerPosition(4), at(0.9f, 0.5f), "right");
  expectNear(layer()->getPlayerPosition(7), at(0.9f, 0.5f), "any other");
  expectNear(layer()->getCardPosition(1), at(0.5f, 0.43f), "card bottom");
  expectNear(layer()->getCardPosition(2), at(0.42f, 0.5f), "card left");
  expectNear(layer()->getCardPosition(3), at(0.5f, 0.58f), "card top");
  expectNear(layer()->getCardPosition(0), at(0.585f, 0.5f), "card any other");
}

TEST_P(TableLayoutTest, ASeatWithoutIndexDrawsNothingAndFreesNoSeat) {
  showSnapshot(Snapshot("", {{1, "me"}, {-1, "ghost"}}));
  EXPECT_EQ(avatarSeats(), (std::vector<int>{1}));
  EXPECT_EQ(waitingSeats(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(layer()->getPlayerMap().count("ghost"), 0u);
  // Arriving later it is ignored as well.
  auto* seat = new Tarsu_Jabber::SeatInfoStruct();
  seat->index = -1;
  seat->player = "ghost";
  arrive(ANIM_SEAT_UPDATE, seat);
  EXPECT_EQ(avatarSeats(), (std::vector<int>{1}));
  EXPECT_EQ(waitingSeats(), (std::vector<int>{2, 3, 4}));
}

TEST_P(TableLayoutTest, TheRebuildDrawsInItsOrderAndStartsTheTick) {
  showSnapshot(Snapshot("", {{1, "me"}, {2, "p2"}}));
  // The background's children in the order the rebuild made them: the table
  // top and buttons, the plate, the waiting avatars, the bars, the round
  // plate, the trump plate and its caption; the avatars above them (z 10 and
  // 40), the own turn ring and dealer icon's holder above the hand, the own
  // name and chips bars above it, and the own bid badge above them.
  std::vector<std::string> order;
  for (const Node* child : background()->getChildren()) {
    const int tag = child->getTag();
    if (child == layer()->getTable()) {
      order.push_back("table");
    } else if (dynamic_cast<const ui::Button*>(child)) {
      order.push_back("button");
    } else if (tag == tags::kTableInfoPlate) {
      order.push_back("701");
    } else if (tag > tags::kWaitingAvatarBase && tag <= tags::kWaitingAvatarBase + 4) {
      order.push_back("waiting");
    } else if (dynamic_cast<const PlayerSprite*>(child)) {
      order.push_back("avatar");
    } else if (tag == tags::kRoundPlate) {
      order.push_back("711");
    } else if (tag == tags::kBidBadge) {
      order.push_back("601");
    } else if (tag == tags::kOwnMarks) {
      order.push_back("marks");
    } else {
      order.push_back("bar");
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"table", "button", "button", "button", "701", "waiting", "waiting",
                                             "711", "bar", "bar", "avatar", "avatar", "marks", "bar", "bar", "601"}));

  // A rebuild of the same layer starts from scratch: one of each again.
  layer()->setTarsuViewController(nullptr);
  EXPECT_EQ(background()->getChildrenCount(), order.size());
  EXPECT_EQ(layer()->getChildrenCount(), 1u);
  EXPECT_EQ(layer()->getPlayerMap().size(), 2u);
  // The tick is every second: an item held until now is shown at the next one.
  view()->setnextItemProcessTime(now() + 0.1);
  arrive(ANIM_PLAYER_INFO, new Tarsu_Jabber::PlayerInfoStruct());
  EXPECT_TRUE(shown_.empty());
  advance(0.95);
  EXPECT_TRUE(shown_.empty());
  advance(0.1);
  EXPECT_EQ(shown_, std::vector<int>{ANIM_PLAYER_INFO});
}

INSTANTIATE_TEST_SUITE_P(Frames, TableLayoutTest, ::testing::Values(Size(960, 640), Size(1280, 720)),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
}  // namespace table_screen_test
