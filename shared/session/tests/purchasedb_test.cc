// The table of purchases waiting for the service, in a real SQLite file.
#include "shared/session/purchasedb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/android/log/PlatformLog.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/sqlite_helper.h"

namespace buzz {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Tests the store of purchases that wait for an answer, using a real SQLite file in the test
// engine's writable directory. A purchase enters through InsertPending, is listed by Pending, and
// leaves that list when it is removed or marked refused; StateOf tells which of these happened.
// The functions are static and share the file and a fallback list in memory, so a test that uses
// the fallback has to tidy up after itself. The sign of an id shows where a purchase is held:
// positive in the file, negative in memory.
class PurchaseDbTest : public testing::Test {
 protected:
  // The tests use the helper directly to build an older table and to read the columns, without
  // going through the code under test.
  static ravlen::SqliteHelper* Db() { return ravlen::SqliteHelper::getInstance(); }
  // Keeps the order of the rows, so one comparison covers which products are pending, how many
  // there are and their sequence.
  static std::vector<std::string> Ids(const std::vector<PurchaseDb::Row>& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.product_id);
    return ids;
  }

  vistrel::testing::ScopedEngine engine_;
};

TEST_F(PurchaseDbTest, ATableOfAnEarlierBuildGainsTheColumnsAndItsRowsAreNeverSent) {
  ASSERT_TRUE(Db()->createTable("PurchaseDb", "Purchases",
                                std::map<std::string, std::string>{{"productId", "TEXT"},
                                                                   {"receipt", "TEXT"}}));
  ASSERT_TRUE(Db()->insert("PurchaseDb", "INSERT INTO Purchases (productId, receipt) VALUES (?, ?)",
                           {"old", "{\"productId\":\"old\"}"}));
  // The second call must find the columns in place and add nothing; the column list below would
  // show any change.
  ASSERT_TRUE(PurchaseDb::Init());
  ASSERT_TRUE(PurchaseDb::Init());
  // Added columns land at the end of an older table, while a new table has another order, as the
  // next test shows. Statements on this table therefore have to name their columns and cannot rely
  // on positions.
  EXPECT_EQ(Db()->select("PurchaseDb", "SELECT name FROM pragma_table_info('Purchases')", {}),
            (Rows{{"productId"}, {"receipt"}, {"lastUpdatedAt"}, {"signature"}, {"payload"},
                  {"state"}}));
  // The old row has no state, so it does not count as pending, and StateOf returns an empty text
  // for it rather than "gone".
  EXPECT_TRUE(PurchaseDb::Pending().empty());
  EXPECT_EQ(PurchaseDb::StateOf(1), "");
  const int64_t id = PurchaseDb::InsertPending("new", "{}", "sig", "");
  // The id follows that of the old row, which is still in the table as number 1.
  EXPECT_EQ(id, 2);
  EXPECT_EQ(Ids(PurchaseDb::Pending()), std::vector<std::string>{"new"});
}

TEST_F(PurchaseDbTest, PendingRowsComeOldestFirstUntilAnsweredAndKeepTheirTextsExactly) {
  ASSERT_TRUE(PurchaseDb::Init());
  EXPECT_EQ(Db()->select("PurchaseDb", "SELECT name FROM pragma_table_info('Purchases')", {}),
            (Rows{{"payload"}, {"productId"}, {"receipt"}, {"signature"}, {"state"},
                  {"lastUpdatedAt"}}));
  // The quote would end a text literal and the rest would run as a statement if the value were
  // pasted into the SQL. It comes back unchanged only if it is bound as a parameter, and it is
  // used for all four texts.
  const std::string odd = "p'); DELETE FROM Purchases; --";
  const int64_t a = PurchaseDb::InsertPending("a", "{\"productId\":\"a\"}", "sig-a", "pay");
  const int64_t b = PurchaseDb::InsertPending(odd, odd, odd, odd);
  const int64_t c = PurchaseDb::InsertPending("c", "{\"productId\":\"c\"}", "", "");
  ASSERT_GT(a, 0);
  ASSERT_LT(a, b);
  ASSERT_LT(b, c);
  const std::vector<PurchaseDb::Row> pending = PurchaseDb::Pending();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].id, a);
  EXPECT_EQ(pending[0].payload, "pay");
  EXPECT_EQ(pending[0].signature, "sig-a");
  EXPECT_EQ(pending[1].receipt, odd);
  EXPECT_EQ(pending[1].signature, odd);

  // A refusal keeps the row out of the resends; an acceptance deletes it;
  // an id whose row holds another receipt is left alone.
  PurchaseDb::MarkRefused(b, odd);
  PurchaseDb::Remove(c, "another receipt");
  EXPECT_EQ(Ids(PurchaseDb::Pending()), (std::vector<std::string>{"a", "c"}));
  PurchaseDb::Remove(c, "{\"productId\":\"c\"}");
  // No row has the id 0, so this call must change nothing.
  PurchaseDb::Remove(0, "");
  EXPECT_EQ(Ids(PurchaseDb::Pending()), std::vector<std::string>{"a"});
  // A refused row stays in the table under its own state, while a removed one is reported as
  // "gone".
  EXPECT_EQ(PurchaseDb::StateOf(b), "refused");
  EXPECT_EQ(PurchaseDb::StateOf(c), "gone");
  EXPECT_EQ(PurchaseDb::StateOf(a), "pending");
}

// A file that is not a database is logged, moved aside under a dated name and made again; where
// no file can be made, the purchase is held in memory until it is answered.
TEST_F(PurchaseDbTest, AnUnusableFileIsMovedAsideAndWithoutAnyFileThePurchaseStaysInMemory) {
  namespace fs = std::filesystem;
  // Entries from earlier tests are dropped so that the message looked for below can only come from
  // this one.
  fenn::android::PlatformLog::clear();
  const std::string dir = engine_.writablePath();
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // database is first opened. Init is not called here; InsertPending has to cope with the file by
  // itself.
  std::ofstream(dir + "PurchaseDb", std::ios::binary) << "not a database, but some text";
  const int64_t id = PurchaseDb::InsertPending("a", "{\"productId\":\"a\"}", "sig-a", "");
  ASSERT_GT(id, 0);
  EXPECT_EQ(Ids(PurchaseDb::Pending()), std::vector<std::string>{"a"});
  std::vector<std::string> aside;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind("PurchaseDb.unusable-", 0) == 0) aside.push_back(name);
  }
  ASSERT_EQ(aside.size(), 1u);
  // Only the length is compared, which checks the shape of the dated name without fixing the time
  // in it.
  EXPECT_EQ(aside[0].size(), std::string("PurchaseDb.unusable-20260101-000000").size());
  std::ifstream kept(dir + aside[0]);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a database, but some text");
  bool logged = false;
  for (const auto& entry : fenn::android::PlatformLog::entries()) {
    logged |= entry.text.find("PurchaseDb moved aside as " + aside[0]) != std::string::npos;
  }
  EXPECT_TRUE(logged);

  // A writable "directory" that is a plain file takes no database at all.
  std::ofstream(dir + "plain", std::ios::binary) << "x";
  // The path now leads through a plain file as if it were a directory, so no file can be created
  // under it.
  vistrel::FileUtils::getInstance()->setWritablePath(dir + "plain/");
  const int64_t held = PurchaseDb::InsertPending("b", "{\"productId\":\"b\"}", "sig-b", "");
  // The negative id marks a purchase held in memory. Pending then lists only "b", because "a" is
  // in the file under the earlier path.
  EXPECT_LT(held, 0);
  EXPECT_EQ(Ids(PurchaseDb::Pending()), std::vector<std::string>{"b"});
  EXPECT_EQ(PurchaseDb::StateOf(held), PurchaseDb::kPending);
  PurchaseDb::Remove(held, "{\"productId\":\"b\"}");
  EXPECT_TRUE(PurchaseDb::Pending().empty());
  EXPECT_EQ(PurchaseDb::StateOf(held), "gone");
  // Puts the real directory back before the engine is torn down, and empties the static list so
  // that nothing carries over into another test.
  vistrel::FileUtils::getInstance()->setWritablePath(dir);
  PurchaseDb::ClearMemoryForTesting();
}

}  // namespace
}  // namespace buzz
