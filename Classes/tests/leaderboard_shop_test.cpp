// The leaderboard popup's rows and its own copy of the record, the
// controller's opener, and the chips shop's eight offers.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/LeaderBoardLayer.h"
#include "Classes/ShopLayer.h"
#include "Classes/tests/lobby_fixture.h"

namespace lobby_test {
namespace {

using vistrel::testing::pressKey;
using vistrel::testing::tap;

using LeaderBoardShopTest = LobbyTest;

// The level is fixed at "7" for every row, which is why each expected text in these tests ends in
// "7|Level" whatever else the row holds.
Tarsu_Jabber::LeaderInfoStruct Row(const char* rank, const char* name, const char* money, const char* status) {
  Tarsu_Jabber::LeaderInfoStruct row;
  row.rank = rank;
  row.name = name;
  row.money = money;
  row.level = "7";
  row.status = status;
  return row;
}

// The dot is found by position, not by name: the cell's first child holds the bar as its first
// child, and the dot must be the last child added to that bar. A child added to the bar after the
// dot makes this helper read the wrong image.
std::string DotOf(Node* cell) {
  Node* bar = cell->getChildren()[0]->getChildren()[0];
  return dynamic_cast<Sprite*>(bar->getChildren().back())->getImageName();
}

TEST_F(LeaderBoardShopTest, RowsFollowTheRecordWithTheDotForExactlyOnline) {
  Tarsu_Jabber::LeaderBoardInfoStruct board;
  // The status is compared as a whole, with case and spaces counting. "online" gives the green
  // dot, while "Online" with a capital and "online " with a trailing space both give the red one,
  // just as "offline" does.
  board.leader = {Row("1", "Asha", "250000", "online"), Row("2", "Bruno", "abc", "Online"),
                  Row("3", "Chen", "10", "offline"), Row("4", "Dana", "", "online ")};
  MainScene* home = showHome();
  auto* popup = LeaderBoardLayer::CreateLayer(&board);
  home->addChild(popup);
  TableView* list = popup->getList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(popup->getListPanel()->getContentSize(), Size(912, 544));
  // A row takes 99% of the panel's width and a fifth of its height, 902.88 by 108.8 here. The
  // width left over is split evenly, so the list starts at x = (912 - 902.88) / 2 = 4.56.
  EXPECT_EQ(popup->getCellSize(), Size(0.99f * 912, 0.2f * 544));
  EXPECT_FLOAT_EQ(list->getPositionX(), (912 - 0.99f * 912) / 2);
  EXPECT_FLOAT_EQ(list->getPositionY(), -5);
  EXPECT_EQ(popup->numberOfCellsInTableView(list), 4);
  const char* dots[] = {"LeaderBoardScreen/Green.png", "LeaderBoardScreen/Red.png", "LeaderBoardScreen/Red.png",
                        "LeaderBoardScreen/Red.png"};
  // "250000" is shortened to 250K and "10" stays as it is. Both "abc" and the empty money of the
  // last row read 0 instead of leaving the column blank.
  const char* chips[] = {"250K", "0", "10", "0"};
  for (ssize_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    TableViewCell* cell = list->cellAtIndex(i);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(DotOf(cell), dots[i]);
    // The framed picture keeps inside its row's bar.
    ASSERT_FALSE(cell->getChildren().empty());
    ASSERT_FALSE(cell->getChildren()[0]->getChildren().empty());
    const Node* bar = cell->getChildren()[0]->getChildren()[0];
    ASSERT_GE(bar->getChildrenCount(), 2u);
    // Child 1 of the bar is the framed picture, so the count of at least two is asserted before it
    // is indexed. Its box is in the bar's own coordinates, hence the limits 0 and the bar's
    // height.
    const Rect frame = bar->getChildren()[1]->getBoundingBox();
    EXPECT_GE(frame.getMinY(), 0);
    EXPECT_LE(frame.getMaxY(), bar->getContentSize().height);
    std::string texts;
    collectTexts(cell, &texts);
    // Rank, name, chips (a money that is no number reads 0), the level and its caption.
    EXPECT_EQ(texts, std::to_string(i + 1) + ".|" + board.leader[i].name + "|" + chips[i] + "|7|Level");
  }
  std::string title;
  collectTexts(popup->getChildByTag(LeaderBoardLayer::kBackgroundTag)->getChildren()[1], &title);
  EXPECT_EQ(title, "LEADERBOARD|X");
}

TEST_F(LeaderBoardShopTest, EmptyRecordShowsTheFrameAndNoRows) {
  MainScene* home = showHome();
  Tarsu_Jabber::LeaderBoardInfoStruct board;
  auto* popup = LeaderBoardLayer::CreateLayer(&board);
  home->addChild(popup);
  EXPECT_TRUE(popup->getList()->getIndicesInView().empty());
  // A null record is accepted and treated like an empty one: the popup and its list are still
  // built, with no rows.
  auto* none = LeaderBoardLayer::CreateLayer(nullptr);
  home->addChild(none);
  EXPECT_TRUE(none->getList()->getIndicesInView().empty());
}

TEST_F(LeaderBoardShopTest, RecordReplacedWhileOpenLeavesTheRowsItCopied) {
  // The record is held by a unique_ptr so that the test can destroy it while the popup is still
  // open.
  auto board = std::make_unique<Tarsu_Jabber::LeaderBoardInfoStruct>();
  for (int i = 0; i < 12; ++i) board->leader.push_back(Row(std::to_string(i + 1).c_str(), "Player", "5", "online"));
  MainScene* home = showHome();
  auto* popup = LeaderBoardLayer::CreateLayer(board.get());
  home->addChild(popup);
  // The controller drops its record and takes a shorter one.
  board = std::make_unique<Tarsu_Jabber::LeaderBoardInfoStruct>();
  board->leader.push_back(Row("1", "Other", "9", "offline"));
  // Scrolling builds the later rows from the popup's own copy.
  TableView* list = popup->getList();
  // Twelve rows of 108.8 are far taller than the 544 panel, so the last row is out of view at
  // first. Moving to the end offset and stepping a frame makes the list build the cell for index
  // 11, long after the first record was destroyed.
  list->setContentOffset(list->maxContainerOffset());
  engine_.frames().stepFrame();
  // Twelve, not one: the shorter record that replaced the first must not change an open popup.
  EXPECT_EQ(popup->numberOfCellsInTableView(list), 12);
  EXPECT_NE(list->cellAtIndex(11), nullptr);
  std::string texts;
  collectTexts(list->cellAtIndex(11), &texts);
  EXPECT_EQ(texts, "12.|Player|5|7|Level");
}

TEST_F(LeaderBoardShopTest, ControllerOpensTheBoardAtTag51AndTheBackKeyClosesIt) {
  MainScene* home = showHome();
  Tarsu_Jabber::LeaderBoardInfoStruct board;
  board.leader = {Row("1", "Asha", "1", "online")};
  controller_->ShowLeaderBoardLayer(&board);
  Node* popup = home->getChildByTag(AppController::kLeaderBoardTag);
  ASSERT_NE(popup, nullptr);
  EXPECT_STREQ(popup->getTypeName(), "LeaderBoardLayer");
  EXPECT_EQ(popup->getLocalZOrder(), 3);
  // A tap in the middle of the popup must not close it, so the tag is looked up again before the
  // key is pressed.
  tap(Vec2(480, 320));
  EXPECT_NE(home->getChildByTag(AppController::kLeaderBoardTag), nullptr);
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_EQ(home->getChildByTag(AppController::kLeaderBoardTag), nullptr);
  // The back key is used up by the board. If it also reached the home screen, one press would
  // close the board and open the BackButtonPopup behind it.
  EXPECT_EQ(childOfType(home, "BackButtonPopup"), nullptr);
}

TEST_F(LeaderBoardShopTest, ShopShowsEightOffersInTwoRows) {
  MainScene* home = showHome();
  auto* shop = ShopLayer::CreateLayer();
  home->addChild(shop);
  Node* panel = shop->getOffersPanel();
  EXPECT_EQ(panel->getContentSize(), Size(912, 512));
  Node* bar = shop->getBackground()->getChildByTag(ShopLayer::kTitleBarTag);
  ASSERT_NE(bar, nullptr);
  // The bar fills the top of the background: 560 plus its height of 80 reaches 640, and its width
  // is the full 960.
  EXPECT_EQ(bar->getPosition(), Vec2(0, 560));
  EXPECT_EQ(bar->getContentSize(), Size(960, 80));
  Node* close = bar->getChildByTag(ShopLayer::kCloseMenuTag);
  ASSERT_NE(close, nullptr);
  // The close menu exists but is hidden when the shop is created and added directly, as it is
  // here. Its order of 1000 keeps it above siblings with a lower order in the bar.
  EXPECT_FALSE(close->isVisible());
  EXPECT_EQ(close->getLocalZOrder(), 1000);

  ASSERT_EQ(panel->getChildrenCount(), 8u);
  // Labels are joined with "|" in the order they are met, so these strings also fix the order of
  // the labels inside an offer. Only some offers carry a banner text such as "Best Deal", and the
  // last one has "Watch Now" where the others have a price.
  const char* texts[] = {"300|60%\n OFF|Summer Sale", "10 Lakh Chips|80", "40 Lakh Chips|250", "1 Crore Chips|500",
                         "2.5 Crore Chips|1K|Best Deal", "8 Crore Chips|2.5K|Hot Deal", "25 Crore Chips|5K",
                         "Free Chips|Watch Now"};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    Node* offer = panel->getChildren()[i];
    // Offers fill the upper row from left to right, then the lower one. For i = 5 the column is 5
    // % 4 = 1, so x = (0.13 + 0.25) * 912 = 346.56 and y = 0.3 * 512 = 153.6.
    EXPECT_FLOAT_EQ(offer->getPositionX(), (0.13f + 0.25f * (i % 4)) * 912);
    EXPECT_FLOAT_EQ(offer->getPositionY(), (i < 4 ? 0.79f : 0.3f) * 512);
    EXPECT_FLOAT_EQ(offer->getContentSize().width, 0.22f * 912);
    EXPECT_FLOAT_EQ(offer->getContentSize().height, 0.36f * 512);
    std::string all;
    collectTexts(offer, &all);
    EXPECT_EQ(all, texts[i]);
  }
  // The free-chips price is dark red on its own plate.
  Node* watch = panel->getChildren()[7];
  // Without this flag the loop would pass silently when no child has the plate's image, as the
  // colour check would then never run.
  bool found = false;
  for (Node* child : watch->getChildren()) {
    auto* plate = dynamic_cast<Sprite*>(child);
    if (plate == nullptr || plate->getImageName() != "ShopScreen/Watch-Now_Button.png") continue;
    found = true;
    EXPECT_EQ(plate->getChildren()[0]->getColor(), Color3B(128, 0, 0));
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace lobby_test
