// The store purchases that wait for the game service's answer, kept in "PurchaseDb".
#include "shared/session/purchasedb.h"

#include <charconv>
#include <ctime>
#include <filesystem>
#include <map>

#include "shared/foundation/json_library.h"
#include "shared/foundation/log.h"
#include "shared/foundation/sqlite_helper.h"
#include "talk/base/timeutils.h"

namespace buzz {
namespace {

// Keeps store purchases until they are removed or marked refused. InsertPending writes a row to
// the database file, falls back to a fresh file if that fails, and at last to a list in memory.
// The sign of the id tells where a row lives: positive is a rowid in the file, negative is an
// entry in the list, and 0 means no row. Pending joins both places, while StateOf, Remove and
// MarkRefused choose one by the sign. Entries in memory are lost when the process ends.
ravlen::SqliteHelper* Db() { return ravlen::SqliteHelper::getInstance(); }

// Text that is not a number, or is too large, leaves 0, which the callers treat as no row. Digits
// before other characters count, so "12x" gives 12.
int64_t ToId(const std::string& text) {
  int64_t id = 0;
  std::from_chars(text.data(), text.data() + text.size(), id);
  return id;
}

void LogError(const std::string& text) {
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_ERROR, "PurchaseDb", "%s",
                                       text.c_str());
}

// Purchases that no file would take, by negative id, kept for this process's receipts.
std::vector<PurchaseDb::Row>& MemoryRows() {
  static std::vector<PurchaseDb::Row> rows;
  return rows;
}
// Counts down from -1, so these ids cannot meet the rowids SQLite assigns, which start at 1.
int64_t g_next_memory_id = -1;

// Both id and receipt must match. The ids begin at -1 again in each process, so an id kept from an
// earlier run could otherwise hit another purchase. Gives end() when nothing matches.
std::vector<PurchaseDb::Row>::iterator MemoryRow(int64_t id, const std::string& receipt) {
  std::vector<PurchaseDb::Row>& rows = MemoryRows();
  auto row = rows.begin();
  while (row != rows.end() && (row->id != id || row->receipt != receipt)) ++row;
  return row;
}

// Writes a pending row into the file; its id, or 0.
int64_t WritePending(const std::string& product_id, const std::string& receipt,
                     const std::string& signature, const std::string& payload) {
  // Init runs before each write, so the table is also created in the fresh file after a move.
  if (!PurchaseDb::Init()) return 0;
  if (!Db()->insert(PurchaseDb::kDbName,
                    std::string("INSERT INTO ") + PurchaseDb::kTable +
                        " (productId, receipt, signature, payload, state) VALUES (?, ?, ?, ?, ?)",
                    {product_id, receipt, signature, payload, PurchaseDb::kPending})) {
    return 0;
  }
  // The newest pending row of this purchase is the one just written.
  auto rows = Db()->select(PurchaseDb::kDbName,
                           std::string("SELECT max(rowid) FROM ") + PurchaseDb::kTable +
                               " WHERE receipt = ? AND signature = ? AND state = ?",
                           {receipt, signature, PurchaseDb::kPending});
  // The aggregate gives a row even when nothing matches, so the conversion to 0 covers that case
  // too.
  return rows.empty() || rows[0].empty() ? 0 : ToId(rows[0][0]);
}

// Renames the database file to "PurchaseDb.unusable-YYYYMMDD-HHMMSS"; false when it stays.
bool MoveAside() {
  const std::string path = Db()->getWritablePath() + PurchaseDb::kDbName;
  const std::time_t now = static_cast<std::time_t>(talk_base::WallClockSeconds());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &utc);
  std::error_code error;
  // The overload with an error code reports a failure instead of throwing, so the caller can still
  // fall back to memory.
  std::filesystem::rename(path, path + ".unusable-" + stamp, error);
  if (error) {
    LogError(std::string("PurchaseDb cannot be moved aside: ") + error.message());
    return false;
  }
  LogError(std::string("PurchaseDb moved aside as ") + PurchaseDb::kDbName + ".unusable-" + stamp);
  return true;
}

}  // namespace

bool PurchaseDb::Init() {
  const std::map<std::string, std::string> columns = {
      {"productId", "TEXT"}, {"receipt", "TEXT"}, {"signature", "TEXT"},
      {"payload", "TEXT"},   {"state", "TEXT"},
  };
  if (!Db()->createTable(kDbName, kTable, columns)) return false;
  // A table of an earlier build has only productId and receipt.
  std::map<std::string, bool> present;
  // The existing columns are read first because SQLite refuses to add a column twice. Rows from
  // before the change hold NULL in the new columns, and a NULL state never equals the pending one,
  // so Pending does not return them.
  for (const auto& row : Db()->select(kDbName, "SELECT name FROM pragma_table_info(?)", {kTable})) {
    if (!row.empty()) present[row[0]] = true;
  }
  for (const char* column : {"signature", "payload", "state"}) {
    if (present.count(column) == 0) {
      // The result is not looked at here: if a column is still missing, the insert in WritePending
      // fails and InsertPending takes its fallback.
      Db()->execQuery(kDbName, std::string("ALTER TABLE ") + kTable + " ADD COLUMN " + column +
                                   " TEXT");
    }
  }
  return true;
}

int64_t PurchaseDb::InsertPending(const std::string& product_id, const std::string& receipt,
                                  const std::string& signature, const std::string& payload) {
  int64_t id = WritePending(product_id, receipt, signature, payload);
  if (id > 0) return id;
  // The file is not a database or cannot be written: the pending rows it still gives move
  // into a fresh file with the new one.
  LogError("PurchaseDb cannot be written; a fresh one is made");
  // Must be read before the move, as the rows cannot be reached under the old name afterwards.
  const std::vector<Row> earlier = Pending();
  // Without an existing file there is nothing to move, and the purchase goes straight to memory.
  if (std::filesystem::exists(Db()->getWritablePath() + kDbName) && MoveAside()) {
    id = WritePending(product_id, receipt, signature, payload);
    for (const Row& row : earlier) {
      // Only rows from the file are copied; those with negative ids are still in memory and would
      // be doubled. Copies get new rowids: with old rows 4 and 7, the new purchase becomes 1 and
      // the others 2 and 3. Ids handed out earlier no longer fit then, and refused rows stay in
      // the file moved aside.
      if (row.id > 0) WritePending(row.product_id, row.receipt, row.signature, row.payload);
    }
  }
  if (id > 0) return id;
  LogError("PurchaseDb cannot be made; the purchase is kept in memory for this run");
  MemoryRows().push_back(Row{g_next_memory_id, product_id, receipt, signature, payload});
  // The row just stored and the returned id are the same number; the counter drops afterwards, so
  // the first purchase is -1 and the next -2.
  return g_next_memory_id--;
}

std::vector<PurchaseDb::Row> PurchaseDb::Pending() {
  std::vector<Row> pending;
  // By rowid: the update trigger rewrites every row's lastUpdatedAt.
  for (const auto& row : Db()->select(kDbName,
                                      std::string("SELECT rowid, productId, receipt, signature, "
                                                  "payload FROM ") +
                                          kTable + " WHERE state = ? ORDER BY rowid",
                                      {kPending})) {
    // The width is checked because the next line reads five fields by index.
    if (row.size() != 5) continue;
    pending.push_back(Row{ToId(row[0]), row[1], row[2], row[3], row[4]});
  }
  pending.insert(pending.end(), MemoryRows().begin(), MemoryRows().end());
  return pending;
}

// A row in memory is pending for as long as it exists, since refusal and removal both erase it.
// After either, the answer is "gone", while a refused row in the file still gives its refused
// state.
std::string PurchaseDb::StateOf(int64_t id) {
  if (id < 0) {
    for (const Row& row : MemoryRows()) {
      if (row.id == id) return kPending;
    }
    return "gone";
  }
  auto rows = Db()->select(kDbName, std::string("SELECT state FROM ") + kTable + " WHERE rowid = ?",
                           {std::to_string(id)});
  return rows.empty() || rows[0].empty() ? "gone" : rows[0][0];
}

void PurchaseDb::Remove(int64_t id, const std::string& receipt) {
  if (id < 0) {
    auto row = MemoryRow(id, receipt);
    if (row != MemoryRows().end()) MemoryRows().erase(row);
    return;
  }
  if (id == 0) return;
  // The receipt guards against a reused number: SQLite may give a deleted row's id to a later one,
  // and a fresh file numbers its rows anew. A mismatch deletes nothing.
  Db()->update(kDbName, std::string("DELETE FROM ") + kTable + " WHERE rowid = ? AND receipt = ?",
               {std::to_string(id), receipt});
}

void PurchaseDb::MarkRefused(int64_t id, const std::string& receipt) {
  if (id < 0) {
    // A refused purchase held in memory only is logged, never sent again.
    auto row = MemoryRow(id, receipt);
    if (row == MemoryRows().end()) return;
    // Logged before the erase, which invalidates the iterator that the product id is read through.
    LogError("A purchase held in memory was refused: product " + row->product_id);
    MemoryRows().erase(row);
    return;
  }
  if (id == 0) return;
  // Unlike Remove this keeps the row: Pending no longer returns it, but StateOf can still tell
  // that it was refused.
  Db()->update(kDbName,
               std::string("UPDATE ") + kTable + " SET state = ? WHERE rowid = ? AND receipt = ?",
               {kRefused, std::to_string(id), receipt});
}

void PurchaseDb::ClearMemoryForTesting() { MemoryRows().clear(); }

std::string PurchaseDb::ProductIdOf(const std::string& purchase_data) {
  rapidjson::Document document;
  document.Parse(purchase_data.data(), purchase_data.size());
  if (document.HasParseError() || !document.IsObject()) return std::string();
  // The member is tested first because looking up a missing one with [] is an assertion failure in
  // RapidJSON. Bad JSON, a missing id and an id that is not a string all give an empty result.
  if (!document.HasMember("productId")) return std::string();
  const rapidjson::Value& id = document["productId"];
  if (!id.IsString()) return std::string();
  return std::string(id.GetString(), id.GetStringLength());
}

}  // namespace buzz
