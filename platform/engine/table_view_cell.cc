// TableViewCell.
#include "platform/engine/table_view_cell.h"

namespace vistrel {

TableViewCell* TableViewCell::create() { return createAutoreleased<TableViewCell>(); }

void TableViewCell::describeContent(std::string& out) const { out += " idx=" + std::to_string(idx_); }

}  // namespace vistrel
