// The SQLite helper against a real database file in a temporary directory.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "shared/foundation/json_library.h"
#include "platform/android/log/PlatformLog.h"
#include "shared/foundation/log.h"
#include "shared/foundation/sqlite_helper.h"
#include "platform/engine/testing/engine_test_support.h"

namespace ravlen {
namespace {

// Runs the SQLite helper on a real file in the engine's temporary directory and compares its
// results with what the file holds. Tables are created and changed through the helper, while the
// fixture's Rows reads them over a connection of its own, so a fault in the helper's reading
// cannot hide one in its writing. The tests cover the schema and its trigger, bound values,
// failures and the JSON export.
const char kDb[] = "PurchaseDb";

class SqliteHelperTest : public ::testing::Test {
 protected:
  // Rows of |query| read directly, columns joined by '|'.
  std::vector<std::string> Rows(const std::string& query) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_open((engine_.writablePath() + kDb).c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_prepare_v2(db, query.c_str(), -1, &stmt, nullptr), SQLITE_OK) << query;
    // If the statement could not be prepared, stmt is null. Stepping it gives an error and not a
    // row, so the loop ends, and finalizing null does nothing.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const unsigned char* text = sqlite3_column_text(stmt, i);
        // The bar goes before every column but the first. A NULL column has no text pointer and is
        // written as the word NULL.
        row += (i ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
  }

  // The map orders columns by name, so productId comes before receipt in the created table,
  // whatever order they are listed in here.
  bool CreatePurchases() {
    return SqliteHelper::getInstance()->createTable(
        kDb, "Purchases", std::map<std::string, std::string>{{"receipt", "TEXT"}, {"productId", "TEXT"}});
  }

  vistrel::testing::ScopedEngine engine_;
};

TEST_F(SqliteHelperTest, PurchaseTableStatementAndTrigger) {
  SqliteHelper* helper = SqliteHelper::getInstance();
  EXPECT_EQ(helper->getWritablePath(), engine_.writablePath());
  ASSERT_TRUE(CreatePurchases());
  // Sorting by type puts the table before its trigger, which fixes the two indexes used below.
  auto schema = Rows("SELECT type, name, sql FROM sqlite_master ORDER BY type");
  ASSERT_EQ(schema.size(), 2u);
  EXPECT_EQ(schema[0],
            "table|Purchases|CREATE TABLE Purchases (productId TEXT,receipt TEXT,"
            "lastUpdatedAt DATETIME DEFAULT CURRENT_TIMESTAMP)");
  EXPECT_EQ(schema[1],
            "trigger|Purchasestrigger|CREATE TRIGGER [Purchasestrigger] AFTER UPDATE ON Purchases "
            "FOR EACH ROW BEGIN UPDATE Purchases SET lastUpdatedAt=CURRENT_TIMESTAMP; END");

  // The next start: the table exists, the trigger statement fails, still true.
  EXPECT_TRUE(CreatePurchases());
  EXPECT_EQ(Rows("SELECT name FROM sqlite_master").size(), 2u);
  EXPECT_EQ(helper->getAllTables(kDb), std::vector<std::string>{"Purchases"});
  EXPECT_GT(helper->getDbSize(kDb), 0);
}

TEST_F(SqliteHelperTest, BoundInsertKeepsQuotesAndSemicolons) {
  SqliteHelper* helper = SqliteHelper::getInstance();
  ASSERT_TRUE(CreatePurchases());
  // This text would close a quoted literal and start a new statement if it were pasted into the
  // SQL. Bound to a placeholder, it must come back unchanged.
  const std::string product = "chips'); DROP TABLE Purchases; --";
  const std::string receipt = "{\"orderId\":\"a;b\",\"note\":\"it's\"}";
  ASSERT_TRUE(helper->insert(kDb, "INSERT INTO Purchases (productId, receipt) VALUES (?, ?)",
                             {product, receipt}));
  // The last column is 1 when the default timestamp was filled in, which avoids comparing an
  // actual time.
  auto rows = Rows("SELECT productId, receipt, lastUpdatedAt IS NOT NULL FROM Purchases");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], product + "|" + receipt + "|1");
}

TEST_F(SqliteHelperTest, BoundSelectReadsRowsAsTextsAndTakesOutsideTextAsValues) {
  SqliteHelper* helper = SqliteHelper::getInstance();
  ASSERT_TRUE(CreatePurchases());
  // Pasted into the condition, this would match every row. As a bound value it matches only the
  // product with exactly this id.
  const std::string tricky = "p' OR '1'='1";
  for (const std::string& id : {std::string("p1"), tricky}) {
    ASSERT_TRUE(helper->insert(kDb, "INSERT INTO Purchases (productId, receipt) VALUES (?, ?)",
                               {id, "r " + id}));
  }
  // Leaves receipt out, so that column is NULL for the later select.
  ASSERT_TRUE(helper->insert(kDb, "INSERT INTO Purchases (productId) VALUES (?)", {"p3"}));
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(helper->select(kDb, "SELECT receipt FROM Purchases WHERE productId = ?", {tricky}),
            (Rows{{"r " + tricky}}));
  // A NULL column reads as empty text; rows in the query's order.
  EXPECT_EQ(helper->select(kDb, "SELECT productId, receipt FROM Purchases ORDER BY rowid DESC", {}),
            (Rows{{"p3", ""}, {tricky, "r " + tricky}, {"p1", "r p1"}}));
  EXPECT_TRUE(helper->select(kDb, "SELECT receipt FROM Purchases WHERE productId = ?", {"none"}).empty());
  // A bad statement, a missing placeholder and a database that cannot be opened give nothing.
  EXPECT_TRUE(helper->select(kDb, "SELECT nothing FROM Missing", {}).empty());
  // One value for a statement without placeholders is a failure: the result is empty, although the
  // table has three rows.
  EXPECT_TRUE(helper->select(kDb, "SELECT receipt FROM Purchases", {"extra"}).empty());
  EXPECT_TRUE(helper->select("no/such/dir/db", "SELECT 1", {}).empty());
}

TEST_F(SqliteHelperTest, UpdateRefreshesEveryRowThroughTheTrigger) {
  SqliteHelper* helper = SqliteHelper::getInstance();
  ASSERT_TRUE(CreatePurchases());
  // Old times set by the insert itself: an update here would fire the trigger
  // and refresh every row before the update under test.
  for (const char* id : {"p1", "p2"}) {
    ASSERT_TRUE(helper->insert(kDb,
                               "INSERT INTO Purchases (productId, receipt, lastUpdatedAt) "
                               "VALUES (?, ?, '2000-01-01 00:00:00')",
                               {id, "r"}));
  }
  // Confirms that both rows start with the old time. Otherwise the last check could pass without
  // the trigger doing anything.
  ASSERT_EQ(Rows("SELECT COUNT(*) FROM Purchases WHERE lastUpdatedAt = '2000-01-01 00:00:00'"),
            std::vector<std::string>{"2"});
  // Only p1 matches the condition, so a new time on p2 can only come from the trigger. SQLite
  // leaves recursive triggers off unless they are turned on, so the trigger's own update does not
  // fire it again.
  ASSERT_TRUE(helper->update(kDb, "UPDATE Purchases SET receipt=? WHERE productId=?", {"r2", "p1"}));
  // The trigger's inner update has no row condition: both rows are refreshed.
  EXPECT_EQ(Rows("SELECT productId FROM Purchases WHERE lastUpdatedAt > '2000-01-01 00:00:00' "
                 "ORDER BY productId"),
            (std::vector<std::string>{"p1", "p2"}));
}

TEST_F(SqliteHelperTest, FailuresAreFalseOrEmpty) {
  SqliteHelper* helper = SqliteHelper::getInstance();
  EXPECT_FALSE(helper->execQuery(kDb, "NOT SQL"));
  EXPECT_FALSE(helper->insert(kDb, "INSERT INTO Missing VALUES (?)", {"x"}));
  // A database path under a missing directory cannot be opened.
  EXPECT_FALSE(helper->execQuery("no/such/dir/db", "CREATE TABLE t (a)"));
  EXPECT_TRUE(helper->getAllTables("no/such/dir/db").empty());
  // A database file that does not exist has size 0, not an error value.
  EXPECT_EQ(helper->getDbSize("absent"), 0);

  // The failed open is a level-4 line: dropped by the initial mask, seen when widened.
  fenn::android::PlatformLog::clear();
  // The mask is widened for one call and set back before the assertions, since a fatal one would
  // leave the test with the wider mask still in force.
  Log::getInstance()->setLogMask(Log::LOG_LEVEL_ERROR | Log::LOG_LEVEL_TRACE);
  helper->execQuery("no/such/dir/db", "CREATE TABLE t (a)");
  Log::getInstance()->setLogMask(Log::LOG_LEVEL_ERROR);
  auto entries = fenn::android::PlatformLog::entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].tag, "");
  EXPECT_EQ(entries[0].text, "Database can't be opened.\n");
}

TEST_F(SqliteHelperTest, UploadableDataHasMetaInfoThenNumberedRows) {
  SqliteHelper* helper = SqliteHelper::getInstance();
  // One execQuery call runs all three statements in the string.
  ASSERT_TRUE(helper->execQuery(kDb,
                                "CREATE TABLE Scores (name TEXT, points INTEGER, at DATETIME);"
                                "INSERT INTO Scores VALUES ('ann', 12, '2024-03-05 10:00:00');"
                                "INSERT INTO Scores VALUES ('bo\"b', 7, '2024-03-06 11:00:00');"));
  std::string json = helper->getUploadableData(kDb, "Scores", "SELECT * FROM Scores ORDER BY rowid");
  // Rows are numbered from 1 and columns keep the query's order. The integer 12 stays a bare
  // number, while text and dates are quoted, with the inner quote of bo"b escaped.
  EXPECT_EQ(json,
            "{\"metaInfo\":{\"dbName\":\"PurchaseDb\",\"tableName\":\"Scores\"},"
            "\"row1\":{\"name\":\"ann\",\"points\":12,\"at\":\"2024-03-05 10:00:00\"},"
            "\"row2\":{\"name\":\"bo\\\"b\",\"points\":7,\"at\":\"2024-03-06 11:00:00\"}}");

  // A failing query still gives valid JSON: the metaInfo part stands alone, with no row entries
  // and no error text.
  EXPECT_EQ(helper->getUploadableData(kDb, "Scores", "SELECT nonsense"),
            "{\"metaInfo\":{\"dbName\":\"PurchaseDb\",\"tableName\":\"Scores\"}}");
}

}  // namespace
}  // namespace ravlen
