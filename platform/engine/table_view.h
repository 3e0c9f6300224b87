// TableView: a scrolling list of cells that a data source builds on demand,
// with the data source and delegate interfaces.
#ifndef PLATFORM_ENGINE_TABLE_VIEW_H_
#define PLATFORM_ENGINE_TABLE_VIEW_H_

#include <sys/types.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/scroll_view.h"
#include "platform/engine/table_view_cell.h"

namespace vistrel {

class TableView;

// Answers the table's questions about its rows.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  // The size of row |idx|.
  virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) = 0;
  // The cell for row |idx|: one taken from dequeueCell(), or a new one.
  virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
  virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

// Hears of taps on cells.
class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  // A touch began and ended on |cell| without scrolling the table.
  virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

// Rows stand one after another along the direction (vertical by default;
// top-down puts row 0 on top, bottom-up at the bottom; horizontal rows run
// left to right). Only the rows in view have cells: scrolling hands the
// cells of rows that leave back to the data source through dequeueCell()
// and asks it for the rows that come in. Rows shorter in total than the box
// stand from its top (top-down) or bottom (bottom-up). The data source and
// the delegate are not owned and must outlive the table's use of them.
// Main thread only.
class TableView : public ui::ScrollView {
 public:
  enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

  // An autoreleased table of box |size| over |data_source|; nothing is built
  // before reloadData().
  static TableView* create(TableViewDataSource* data_source, const Size& size);
  TableView(TableViewDataSource* data_source, const Size& size);
  ~TableView() override;
  bool init() override;
  const char* getTypeName() const override { return "TableView"; }
  void describeContent(std::string& out) const override;

  void setDataSource(TableViewDataSource* data_source) { data_source_ = data_source; }
  TableViewDataSource* getDataSource() const { return data_source_; }
  void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
  TableViewDelegate* getDelegate() const { return delegate_; }
  void setVerticalFillOrder(VerticalFillOrder order);
  VerticalFillOrder getVerticalFillOrder() const { return fill_order_; }

  // The box.
  void setViewSize(const Size& size) { setContentSize(size); }
  const Size& getViewSize() const { return getContentSize(); }
  Node* getContainer() const { return getInnerContainer(); }
  // The container's position; clamped to the bounds.
  void setContentOffset(const Vec2& offset) { setInnerContainerPosition(offset); }
  Vec2 getContentOffset() const { return getInnerContainerPosition(); }
  Vec2 minContainerOffset() const { return minInnerPosition(); }
  Vec2 maxContainerOffset() const { return maxInnerPosition(); }

  // Asks the data source again for every row and builds the cells in view
  // at once, showing the first row.
  void reloadData();
  // A cell that left the view, for reuse (autoreleased), or null.
  TableViewCell* dequeueCell();
  // The cell showing row |idx|, or null when the row is not in view.
  TableViewCell* cellAtIndex(ssize_t idx) const;
  // The rows that have cells, in order.
  std::vector<ssize_t> getIndicesInView() const;

 protected:
  void onInnerContainerMoved() override;
  void onTapped(Touch* touch) override;

 private:
  bool isVertical() const { return getDirection() != Direction::HORIZONTAL; }
  // The rectangle of row |idx| in the container.
  Rect rowRect(ssize_t idx) const;
  // The rows whose rectangles overlap the box.
  void visibleRange(ssize_t* first, ssize_t* last) const;
  void recycle(TableViewCell* cell);
  void updateCellsInView();
  // Drops every cell, in use or waiting.
  void clearCells();

  TableViewDataSource* data_source_;
  TableViewDelegate* delegate_ = nullptr;
  VerticalFillOrder fill_order_ = VerticalFillOrder::BOTTOM_UP;
  Size initial_size_;
  // offsets_[i] is where row i starts along the direction, from the first
  // row's edge; offsets_.back() is the total length.
  std::vector<float> offsets_;
  ssize_t count_ = 0;
  // Retained cells in view, by row.
  std::map<ssize_t, TableViewCell*> used_;
  // Retained cells waiting for reuse.
  std::deque<TableViewCell*> free_;
  bool updating_ = false;
};

// The names as engine-style code spells them.
namespace extension {
using vistrel::TableView;
using vistrel::TableViewCell;
using vistrel::TableViewDataSource;
using vistrel::TableViewDelegate;
using vistrel::ui::ScrollView;
}  // namespace extension

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_TABLE_VIEW_H_
