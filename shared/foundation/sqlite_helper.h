// Open-run-close SQLite helper for databases in the writable directory.
#ifndef SHARED_FOUNDATION_SQLITE_HELPER_H_
#define SHARED_FOUNDATION_SQLITE_HELPER_H_

#include <map>
#include <string>
#include <vector>

#include "shared/foundation/json_library.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ravlen {

// Names a table of a database.
struct MetaInfo {
  std::string dbName;
  std::string tableName;
};

// Every operation opens the database file and closes it before returning;
// calls must not overlap.
class SqliteHelper {
 public:
  SqliteHelper(const SqliteHelper&) = delete;
  SqliteHelper& operator=(const SqliteHelper&) = delete;

  // The instance, created on first use.
  static SqliteHelper* getInstance();

  // The engine's writable directory, with its trailing separator.
  std::string getWritablePath();
  // Opens (creating if missing) the database file; the SQLite result code.
  int openDatabase(std::string dbName);
  // Closes the handle of the call in progress.
  void closeDatabase(std::string dbName);

  // Runs |statement| (one or more statements); true on success.
  bool execQuery(std::string dbName, std::string statement);
  bool createTable(std::string dbName, std::string statement);
  // Creates |tableName| with |columns| (name to type, in key order), a
  // lastUpdatedAt column and its update trigger "<table>trigger".
  bool createTable(std::string dbName, std::string tableName,
                   std::map<std::string, std::string> columns);
  bool createTrigger(std::string triggerName, std::string dbName, std::string tableName,
                     std::string column, std::string value);
  bool deleteTable(std::string dbName, std::string statement);
  // Runs a statement with "?" placeholders, binding |values| as text in
  // order; true when it ran to completion.
  bool insert(std::string dbName, std::string statement, std::vector<std::string> values);
  bool update(std::string dbName, std::string statement, std::vector<std::string> values);
  // Runs a query with "?" placeholders bound as |values| (text, in order);
  // each row's columns as texts (NULL as empty). Empty when it fails.
  std::vector<std::vector<std::string>> select(std::string dbName, std::string statement,
                                               std::vector<std::string> values);

  // Names of the database's tables.
  std::vector<std::string> getAllTables(std::string dbName);
  // Size of the database file in bytes, 0 when it cannot be examined.
  double getDbSize(std::string dbName);
  // An object with "dbName" and "tableName".
  rapidjson::Document getMetaInfo(MetaInfo info);
  // The rows of |query| as a JSON object: "metaInfo", then "row1", "row2"...
  std::string getUploadableData(std::string dbName, std::string tableName, std::string query);

 private:
  SqliteHelper() = default;

  std::string databasePath(const std::string& dbName);
  bool runBound(const std::string& dbName, const std::string& statement,
                const std::vector<std::string>& values);
  // Prepares |statement| on the open handle and binds |values|; null on failure.
  sqlite3_stmt* prepareBound(const std::string& statement, const std::vector<std::string>& values);

  sqlite3* m_db = nullptr;  // the handle of the call in progress
};

}  // namespace ravlen

#endif  // SHARED_FOUNDATION_SQLITE_HELPER_H_
