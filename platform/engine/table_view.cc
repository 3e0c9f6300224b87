// TableView.
#include "platform/engine/table_view.h"

#include <algorithm>

namespace vistrel {

TableView* TableView::create(TableViewDataSource* data_source, const Size& size) {
  return createAutoreleased<TableView>(data_source, size);
}

TableView::TableView(TableViewDataSource* data_source, const Size& size)
    : data_source_(data_source), initial_size_(size) {}

TableView::~TableView() { clearCells(); }

bool TableView::init() {
  if (!ScrollView::init()) return false;
  setDirection(Direction::VERTICAL);
  setContentSize(initial_size_);
  return true;
}

void TableView::describeContent(std::string& out) const {
  ScrollView::describeContent(out);
  out += fill_order_ == VerticalFillOrder::TOP_DOWN ? " fill=top-down" : " fill=bottom-up";
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
  if (order == fill_order_) return;
  fill_order_ = order;
  if (!offsets_.empty()) reloadData();
}

Rect TableView::rowRect(ssize_t idx) const {
  const float start = offsets_[static_cast<size_t>(idx)];
  const float end = offsets_[static_cast<size_t>(idx) + 1];
  const Size& inner = getInnerContainerSize();
  if (!isVertical()) return Rect(start, 0, end - start, inner.height);
  if (fill_order_ == VerticalFillOrder::TOP_DOWN) return Rect(0, inner.height - end, inner.width, end - start);
  return Rect(0, start, inner.width, end - start);
}

void TableView::visibleRange(ssize_t* first, ssize_t* last) const {
  *first = 0;
  *last = -1;
  const Vec2 offset = getContentOffset();
  const Size& box = getViewSize();
  const float low = isVertical() ? -offset.y : -offset.x;
  const float high = low + (isVertical() ? box.height : box.width);
  bool found = false;
  for (ssize_t i = 0; i < count_; ++i) {
    const Rect r = rowRect(i);
    const float start = isVertical() ? r.getMinY() : r.getMinX();
    const float end = isVertical() ? r.getMaxY() : r.getMaxX();
    // A row of no length shows nothing; rows that only touch the edge are out.
    if (!(end > low && start < high)) continue;
    if (!found) *first = i;
    found = true;
    *last = i;
  }
}

void TableView::recycle(TableViewCell* cell) {
  // Without clean-up: a cell kept for reuse keeps its listeners and actions,
  // paused while it is out of the tree.
  cell->removeFromParentAndCleanup(false);
  cell->reset();
  free_.push_back(cell);
}

void TableView::reloadData() {
  if (updating_) return;
  updating_ = true;
  for (auto& [idx, cell] : used_) recycle(cell);
  used_.clear();
  count_ = data_source_ != nullptr ? std::max<ssize_t>(0, data_source_->numberOfCellsInTableView(this)) : 0;
  offsets_.assign(1, 0);
  float width = 0;
  for (ssize_t i = 0; i < count_; ++i) {
    const Size size = data_source_->tableCellSizeForIndex(this, i);
    const float length = std::max(0.0f, isVertical() ? size.height : size.width);
    width = std::max(width, isVertical() ? size.width : size.height);
    offsets_.push_back(offsets_.back() + length);
  }
  const Size& box = getViewSize();
  setInnerContainerSize(isVertical() ? Size(box.width, offsets_.back()) : Size(offsets_.back(), box.height));
  if (isVertical() && fill_order_ == VerticalFillOrder::TOP_DOWN) {
    setContentOffset(Vec2(0, minContainerOffset().y));
  } else {
    setContentOffset(Vec2());
  }
  updating_ = false;
  updateCellsInView();
}

void TableView::onInnerContainerMoved() { updateCellsInView(); }

void TableView::updateCellsInView() {
  if (updating_ || data_source_ == nullptr || offsets_.empty()) return;
  updating_ = true;
  ssize_t first = 0;
  ssize_t last = -1;
  visibleRange(&first, &last);
  for (auto it = used_.begin(); it != used_.end();) {
    if (it->first < first || it->first > last) {
      recycle(it->second);
      it = used_.erase(it);
    } else {
      ++it;
    }
  }
  for (ssize_t idx = first; idx <= last; ++idx) {
    if (used_.count(idx) > 0) continue;
    TableViewCell* cell = data_source_->tableCellAtIndex(this, idx);
    if (cell == nullptr) continue;
    cell->retain();
    // A data source that hands back a cell still in use moves it to this
    // row; one still queued leaves the queue.
    for (auto it = used_.begin(); it != used_.end(); ++it) {
      if (it->second == cell) {
        cell->release();
        used_.erase(it);
        break;
      }
    }
    if (std::erase(free_, cell) > 0) cell->release();
    if (cell->getParent() != getContainer()) {
      cell->removeFromParentAndCleanup(false);
      getContainer()->addChild(cell);
    }
    cell->setIdx(idx);
    cell->setPosition(rowRect(idx).origin);
    used_[idx] = cell;
  }
  updating_ = false;
}

TableViewCell* TableView::dequeueCell() {
  if (free_.empty()) return nullptr;
  TableViewCell* cell = free_.front();
  free_.pop_front();
  // The queue's reference passes to the caller until the frame's end.
  cell->autorelease();
  return cell;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
  auto it = used_.find(idx);
  return it != used_.end() ? it->second : nullptr;
}

std::vector<ssize_t> TableView::getIndicesInView() const {
  std::vector<ssize_t> indices;
  for (const auto& [idx, cell] : used_) indices.push_back(idx);
  return indices;
}

void TableView::onTapped(Touch* touch) {
  if (delegate_ == nullptr) return;
  const Vec2 at = getContainer()->convertToNodeSpace(touch->getLocation());
  for (const auto& [idx, cell] : used_) {
    if (!rowRect(idx).containsPoint(at)) continue;
    // The delegate may remove the table, or reload it.
    retain();
    cell->retain();
    delegate_->tableCellTouched(this, cell);
    cell->release();
    release();
    return;
  }
}

void TableView::clearCells() {
  for (auto& [idx, cell] : used_) cell->release();
  used_.clear();
  for (TableViewCell* cell : free_) cell->release();
  free_.clear();
}

}  // namespace vistrel
