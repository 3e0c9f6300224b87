// TableViewCell: one row of a table view, built by its data source.
#ifndef PLATFORM_ENGINE_TABLE_VIEW_CELL_H_
#define PLATFORM_ENGINE_TABLE_VIEW_CELL_H_

#include <sys/types.h>

#include <string>

#include "platform/engine/node.h"

namespace vistrel {

// A plain node placed by its table view with its origin at the lower-left
// corner of its row; its content size stays as its data source sets it.
class TableViewCell : public Node {
 public:
  static constexpr ssize_t kInvalidIndex = -1;

  static TableViewCell* create();
  const char* getTypeName() const override { return "TableViewCell"; }
  void describeContent(std::string& out) const override;

  // The row the cell shows; kInvalidIndex while it waits for reuse.
  ssize_t getIdx() const { return idx_; }
  void setIdx(ssize_t idx) { idx_ = idx; }
  // Forgets the row.
  void reset() { idx_ = kInvalidIndex; }

 private:
  ssize_t idx_ = kInvalidIndex;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_TABLE_VIEW_CELL_H_
