// TableView: which rows have cells at which offset, the fill order, cell
// reuse, reloads, and taps against drags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/table_view.h"
#include "platform/engine/widget.h"
#include "platform/engine/tests/widget_fixture.h"

namespace vistrel {
namespace {

using testing::touchBegan;
using testing::touchEnded;
using testing::touchMoved;

// Rows of one size; every cell carries its row in its name.
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  Size tableCellSizeForIndex(TableView*, ssize_t) override { return row; }
  ssize_t numberOfCellsInTableView(TableView*) override { return count; }
  TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
    TableViewCell* cell = table->dequeueCell();
    if (cell != nullptr) {
      ++reused;
      cell->removeAllChildren();
    } else {
      cell = TableViewCell::create();
      ++created;
    }
    cell->setName("row " + std::to_string(idx));
    return cell;
  }
  void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

  Size row{300, 40};
  ssize_t count = 10;
  int created = 0;
  int reused = 0;
  std::vector<ssize_t> touched;
};

class TableViewTest : public WidgetTest {
 protected:
  // A top-down table of 300 x 100 at (100, 100).
  TableView* addTable() {
    TableView* table = TableView::create(&rows_, Size(300, 100));
    table->setDirection(ui::ScrollView::Direction::VERTICAL);
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    table->setDelegate(&rows_);
    table->setPosition(100, 100);
    layer_->addChild(table);
    table->reloadData();
    return table;
  }

  // Every cell in view shows its own row, at its row's place.
  static void expectCellsMatchRows(TableView* table) {
    for (ssize_t idx : table->getIndicesInView()) {
      TableViewCell* cell = table->cellAtIndex(idx);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->getIdx(), idx);
      EXPECT_EQ(cell->getName(), "row " + std::to_string(idx));
      EXPECT_EQ(cell->getParent(), table->getContainer());
    }
  }

  Rows rows_;
};

TEST_F(TableViewTest, TopDownRowsInViewForEachOffset) {
  TableView* table = addTable();
  // Ten rows of 40 in a box of 100: the container is 400 high, row 0 on top.
  EXPECT_EQ(table->getContainer()->getContentSize(), Size(300, 400));
  EXPECT_EQ(table->getContentOffset(), Vec2(0, -300));
  EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 360));
  EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(0, 280));

  struct Case {
    float offset;
    std::vector<ssize_t> rows;
  };
  const std::vector<Case> cases = {
      {-300, {0, 1, 2}},
      {-280, {0, 1, 2}},     // row 3 only touches the bottom edge
      {-279, {0, 1, 2, 3}},
      {-150, {3, 4, 5, 6}},
      {0, {7, 8, 9}},
      {25, {7, 8, 9}},       // clamped to the bottom
      {-300, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    table->setContentOffset(Vec2(0, c.offset));
    EXPECT_EQ(table->getIndicesInView(), c.rows);
    expectCellsMatchRows(table);
    EXPECT_EQ(table->cellAtIndex(c.rows.back() + 1), nullptr);
  }
}

TEST_F(TableViewTest, CellsThatLeaveComeBackThroughDequeue) {
  TableView* table = addTable();
  EXPECT_EQ(rows_.created, 3);
  for (float y = -300; y <= 0; y += 7) table->setContentOffset(Vec2(0, y));
  table->setContentOffset(Vec2(0, 0));
  // Never more cells than rows in view at once, plus the one coming in.
  EXPECT_LE(rows_.created, 5);
  EXPECT_GT(rows_.reused, 0);
  expectCellsMatchRows(table);
  EXPECT_EQ(table->getContainer()->getChildrenCount(), 3u);
}

TEST_F(TableViewTest, ReloadAsksAgainAndShortListsStandFromTheTop) {
  TableView* table = addTable();
  table->setContentOffset(Vec2(0, -100));
  rows_.count = 2;
  rows_.row = Size(300, 30);
  table->reloadData();
  EXPECT_EQ(table->getIndicesInView(), (std::vector<ssize_t>{0, 1}));
  EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
  EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 70));
  EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(0, 40));
  EXPECT_EQ(table->getContainer()->getChildrenCount(), 2u);
  expectCellsMatchRows(table);

  rows_.count = 0;
  table->reloadData();
  EXPECT_TRUE(table->getIndicesInView().empty());
  EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
}

TEST_F(TableViewTest, BottomUpAndHorizontalRows) {
  // Spelt as engine-style code spells it.
  extension::TableView* table = extension::TableView::create(&rows_, Size(300, 100));
  table->setDirection(extension::ScrollView::Direction::VERTICAL);
  layer_->addChild(table);
  table->reloadData();  // bottom-up by default: row 0 at the bottom
  EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
  EXPECT_EQ(table->getIndicesInView(), (std::vector<ssize_t>{0, 1, 2}));
  EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 0));

  rows_.row = Size(120, 100);
  table->setDirection(ui::ScrollView::Direction::HORIZONTAL);
  table->reloadData();
  EXPECT_EQ(table->getContainer()->getContentSize(), Size(1200, 100));
  EXPECT_EQ(table->getIndicesInView(), (std::vector<ssize_t>{0, 1, 2}));
  EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(120, 0));
  table->jumpToRight();
  EXPECT_EQ(table->getIndicesInView(), (std::vector<ssize_t>{7, 8, 9}));
}

TEST_F(TableViewTest, ATapTouchesTheCellUnderItAndADragDoesNot) {
  TableView* table = addTable();
  // Rows 0 to 2 cover world y 160-200, 120-160 and 100-120.
  testing::tap(Vec2(200, 190));
  testing::tap(Vec2(200, 125));
  testing::tap(Vec2(500, 125));  // beside the table
  EXPECT_EQ(rows_.touched, (std::vector<ssize_t>{0, 1}));

  touchBegan(1, Vec2(200, 190));
  touchMoved(1, Vec2(200, 205));
  touchEnded(1, Vec2(200, 205));
  EXPECT_EQ(rows_.touched.size(), 2u);
  EXPECT_EQ(table->getContentOffset(), Vec2(0, -285));

  // A move within 10 points is still a tap.
  touchBegan(2, Vec2(200, 190));
  touchMoved(2, Vec2(206, 182));
  touchEnded(2, Vec2(206, 182));
  EXPECT_EQ(rows_.touched.back(), 0);
}

// Cells carrying a button that lets touches through, as a menu of modes does.
class ButtonRows : public Rows {
 public:
  TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
    TableViewCell* cell = Rows::tableCellAtIndex(table, idx);
    ui::Widget* button = ui::Widget::create();
    button->setContentSize(Size(200, 30));
    button->setPosition(150, 20);
    button->setTouchEnabled(true);
    button->setSwallowTouches(false);
    button->setTag(static_cast<int>(87 + idx));
    button->addTouchEventListener([this, button](Ref*, ui::Widget::TouchEventType type) {
      events.push_back(std::to_string(button->getTag()) + ":" + std::to_string(static_cast<int>(type)));
    });
    cell->addChild(button);
    return cell;
  }
  std::vector<std::string> events;
};

TEST_F(TableViewTest, AButtonInACellEndsOnATapAndIsCanceledByADrag) {
  ButtonRows buttons;
  TableView* table = TableView::create(&buttons, Size(300, 100));
  table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  table->setDelegate(&buttons);
  table->setSwallowTouches(false);
  table->setPosition(100, 100);
  layer_->addChild(table);
  table->reloadData();

  testing::tap(Vec2(250, 180));  // row 0's button
  EXPECT_EQ((std::vector<std::string>{"87:0", "87:2"}), buttons.events);
  EXPECT_EQ((std::vector<ssize_t>{0}), buttons.touched);

  buttons.events.clear();
  touchBegan(1, Vec2(250, 140));  // row 1's button
  touchMoved(1, Vec2(250, 160));
  touchEnded(1, Vec2(250, 160));
  EXPECT_EQ((std::vector<std::string>{"88:0", "88:3"}), buttons.events);
  EXPECT_EQ((std::vector<ssize_t>{0}), buttons.touched);
  EXPECT_EQ(table->getContentOffset(), Vec2(0, -280));
}

}  // namespace
}  // namespace vistrel
