// The store purchases that wait for the game service's answer, kept in "PurchaseDb".
#include "shared/session/purchasedb.h"

#include <charconv>
#include <map>

#include "shared/foundation/json_library.h"
#include "shared/foundation/sqlite_helper.h"

namespace buzz {
namespace {

ravlen::SqliteHelper* Db() { return ravlen::SqliteHelper::getInstance(); }

int64_t ToId(const std::string& text) {
  int64_t id = 0;
  std::from_chars(text.data(), text.data() + text.size(), id);
  return id;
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
  for (const auto& row : Db()->select(kDbName, "SELECT name FROM pragma_table_info(?)", {kTable})) {
    if (!row.empty()) present[row[0]] = true;
  }
  for (const char* column : {"signature", "payload", "state"}) {
    if (present.count(column) == 0) {
      Db()->execQuery(kDbName, std::string("ALTER TABLE ") + kTable + " ADD COLUMN " + column +
                                   " TEXT");
    }
  }
  return true;
}

int64_t PurchaseDb::InsertPending(const std::string& product_id, const std::string& receipt,
                                  const std::string& signature, const std::string& payload) {
  if (!Db()->insert(kDbName,
                    std::string("INSERT INTO ") + kTable +
                        " (productId, receipt, signature, payload, state) VALUES (?, ?, ?, ?, ?)",
                    {product_id, receipt, signature, payload, kPending})) {
    return 0;
  }
  // The newest pending row of this purchase is the one just written.
  auto rows = Db()->select(kDbName,
                           std::string("SELECT max(rowid) FROM ") + kTable +
                               " WHERE receipt = ? AND signature = ? AND state = ?",
                           {receipt, signature, kPending});
  return rows.empty() || rows[0].empty() ? 0 : ToId(rows[0][0]);
}

std::vector<PurchaseDb::Row> PurchaseDb::Pending() {
  std::vector<Row> pending;
  // By rowid: the update trigger rewrites every row's lastUpdatedAt.
  for (const auto& row : Db()->select(kDbName,
                                      std::string("SELECT rowid, productId, receipt, signature, "
                                                  "payload FROM ") +
                                          kTable + " WHERE state = ? ORDER BY rowid",
                                      {kPending})) {
    if (row.size() != 5) continue;
    pending.push_back(Row{ToId(row[0]), row[1], row[2], row[3], row[4]});
  }
  return pending;
}

std::string PurchaseDb::StateOf(int64_t id) {
  auto rows = Db()->select(kDbName, std::string("SELECT state FROM ") + kTable + " WHERE rowid = ?",
                           {std::to_string(id)});
  return rows.empty() || rows[0].empty() ? "gone" : rows[0][0];
}

void PurchaseDb::Remove(int64_t id, const std::string& receipt) {
  if (id <= 0) return;
  Db()->update(kDbName, std::string("DELETE FROM ") + kTable + " WHERE rowid = ? AND receipt = ?",
               {std::to_string(id), receipt});
}

void PurchaseDb::MarkRefused(int64_t id, const std::string& receipt) {
  if (id <= 0) return;
  Db()->update(kDbName,
               std::string("UPDATE ") + kTable + " SET state = ? WHERE rowid = ? AND receipt = ?",
               {kRefused, std::to_string(id), receipt});
}

std::string PurchaseDb::ProductIdOf(const std::string& purchase_data) {
  rapidjson::Document document;
  document.Parse(purchase_data.data(), purchase_data.size());
  if (document.HasParseError() || !document.IsObject()) return std::string();
  if (!document.HasMember("productId")) return std::string();
  const rapidjson::Value& id = document["productId"];
  if (!id.IsString()) return std::string();
  return std::string(id.GetString(), id.GetStringLength());
}

}  // namespace buzz
