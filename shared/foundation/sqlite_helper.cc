// Open-run-close SQLite helper.
#include "shared/foundation/sqlite_helper.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/engine/file_utils.h"

#include "shared/foundation/json_helper.h"
#include "shared/foundation/log.h"

namespace ravlen {

SqliteHelper* SqliteHelper::getInstance() {
  static SqliteHelper* instance = new SqliteHelper();
  return instance;
}

std::string SqliteHelper::getWritablePath() {
  return vistrel::FileUtils::getInstance()->getWritablePath();
}

std::string SqliteHelper::databasePath(const std::string& dbName) {
  return getWritablePath() + dbName;
}

int SqliteHelper::openDatabase(std::string dbName) {
  return sqlite3_open(databasePath(dbName).c_str(), &m_db);
}

void SqliteHelper::closeDatabase(std::string /*dbName*/) {
  // A failed open may still leave a handle behind; closing null is harmless.
  sqlite3_close(m_db);
  m_db = nullptr;
}

bool SqliteHelper::execQuery(std::string dbName, std::string statement) {
  if (openDatabase(dbName) != SQLITE_OK) {
    Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, "", "Database can't be opened.");
    closeDatabase(dbName);
    return false;
  }
  int rc = sqlite3_exec(m_db, statement.c_str(), nullptr, nullptr, nullptr);
  closeDatabase(dbName);
  return rc == SQLITE_OK;
}

bool SqliteHelper::createTable(std::string dbName, std::string statement) {
  return execQuery(std::move(dbName), std::move(statement));
}

bool SqliteHelper::createTable(std::string dbName, std::string tableName,
                               std::map<std::string, std::string> columns) {
  std::string statement = "CREATE TABLE IF NOT EXISTS " + tableName + " (";
  for (const auto& [name, type] : columns) statement += name + " " + type + ",";
  statement += "lastUpdatedAt DATETIME DEFAULT CURRENT_TIMESTAMP)";
  if (!execQuery(dbName, statement)) return false;
  // Fails from the second creation on; the table is what counts.
  createTrigger(tableName + "trigger", dbName, tableName, "lastUpdatedAt", "CURRENT_TIMESTAMP");
  return true;
}

bool SqliteHelper::createTrigger(std::string triggerName, std::string dbName,
                                 std::string tableName, std::string column, std::string value) {
  std::string statement = "CREATE TRIGGER [" + triggerName + "] AFTER UPDATE ON " + tableName +
                          " FOR EACH ROW BEGIN UPDATE " + tableName + " SET " + column + "=" +
                          value + "; END;";
  return execQuery(std::move(dbName), std::move(statement));
}

bool SqliteHelper::deleteTable(std::string dbName, std::string statement) {
  return execQuery(std::move(dbName), std::move(statement));
}

sqlite3_stmt* SqliteHelper::prepareBound(const std::string& statement,
                                         const std::vector<std::string>& values) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(m_db, statement.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return nullptr;
  }
  for (size_t i = 0; i < values.size(); ++i) {
    if (sqlite3_bind_text(stmt, static_cast<int>(i + 1), values[i].data(),
                          static_cast<int>(values[i].size()), SQLITE_TRANSIENT) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return nullptr;
    }
  }
  return stmt;
}

bool SqliteHelper::runBound(const std::string& dbName, const std::string& statement,
                            const std::vector<std::string>& values) {
  if (openDatabase(dbName) != SQLITE_OK) {
    closeDatabase(dbName);
    return false;
  }
  sqlite3_stmt* stmt = prepareBound(statement, values);
  const bool done = stmt != nullptr && sqlite3_step(stmt) == SQLITE_DONE;
  sqlite3_finalize(stmt);
  closeDatabase(dbName);
  return done;
}

std::vector<std::vector<std::string>> SqliteHelper::select(std::string dbName,
                                                           std::string statement,
                                                           std::vector<std::string> values) {
  std::vector<std::vector<std::string>> rows;
  if (openDatabase(dbName) != SQLITE_OK) {
    closeDatabase(dbName);
    return rows;
  }
  if (sqlite3_stmt* stmt = prepareBound(statement, values)) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::vector<std::string>& row = rows.emplace_back();
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const unsigned char* text = sqlite3_column_text(stmt, i);
        const int size = sqlite3_column_bytes(stmt, i);
        row.emplace_back(text != nullptr ? std::string(reinterpret_cast<const char*>(text), size)
                                         : std::string());
      }
    }
    // A query that stops part way gives nothing rather than a partial answer.
    if (rc != SQLITE_DONE) rows.clear();
    sqlite3_finalize(stmt);
  }
  closeDatabase(dbName);
  return rows;
}

bool SqliteHelper::insert(std::string dbName, std::string statement,
                          std::vector<std::string> values) {
  return runBound(dbName, statement, values);
}

bool SqliteHelper::update(std::string dbName, std::string statement,
                          std::vector<std::string> values) {
  return runBound(dbName, statement, values);
}

std::vector<std::string> SqliteHelper::getAllTables(std::string dbName) {
  std::vector<std::string> tables;
  sqlite3_stmt* stmt = nullptr;
  if (openDatabase(dbName) == SQLITE_OK &&
      sqlite3_prepare_v2(m_db, "SELECT name FROM sqlite_master WHERE type='table';", -1, &stmt,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const unsigned char* text = sqlite3_column_text(stmt, i);
        tables.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
      }
    }
  }
  sqlite3_finalize(stmt);
  closeDatabase(dbName);
  return tables;
}

double SqliteHelper::getDbSize(std::string dbName) {
  struct stat info;
  if (stat(databasePath(dbName).c_str(), &info) != 0) return 0;
  return static_cast<double>(info.st_size);
}

rapidjson::Document SqliteHelper::getMetaInfo(MetaInfo info) {
  rapidjson::Document doc;
  doc.SetObject();
  JsonParam db(doc, "dbName");
  db.stringValue = info.dbName;
  JsonHelper::getInstance()->addParamToJson(db);
  JsonParam table(doc, "tableName");
  table.stringValue = info.tableName;
  JsonHelper::getInstance()->addParamToJson(table);
  return doc;
}

std::string SqliteHelper::getUploadableData(std::string dbName, std::string tableName,
                                            std::string query) {
  rapidjson::Document root;
  root.SetObject();
  auto& allocator = root.GetAllocator();
  rapidjson::Document meta = getMetaInfo(MetaInfo{dbName, tableName});
  root.AddMember("metaInfo", rapidjson::Value(meta, allocator), allocator);

  sqlite3_stmt* stmt = nullptr;
  if (openDatabase(dbName) == SQLITE_OK &&
      sqlite3_prepare_v2(m_db, query.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
    for (int n = 1; sqlite3_step(stmt) == SQLITE_ROW; ++n) {
      rapidjson::Value row(rapidjson::kObjectType);
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        rapidjson::Value name(sqlite3_column_name(stmt, i), allocator);
        const char* declared = sqlite3_column_decltype(stmt, i);
        std::string type = declared != nullptr ? declared : "";
        rapidjson::Value value;
        if (type == "INTEGER") {
          value.SetInt(sqlite3_column_int(stmt, i));
        } else if (type.empty() && sqlite3_column_type(stmt, i) == SQLITE_INTEGER) {
          value.SetInt64(sqlite3_column_int64(stmt, i));
        } else if (type.empty() && sqlite3_column_type(stmt, i) == SQLITE_FLOAT) {
          value.SetDouble(sqlite3_column_double(stmt, i));
        } else if (type.empty() && sqlite3_column_type(stmt, i) == SQLITE_NULL) {
          value.SetNull();
        } else {
          // TEXT, DATETIME and any other declared type: the column's text.
          const unsigned char* text = sqlite3_column_text(stmt, i);
          value.SetString(text != nullptr ? reinterpret_cast<const char*>(text) : "", allocator);
        }
        row.AddMember(name, value, allocator);
      }
      std::string member = "row" + std::to_string(n);
      root.AddMember(rapidjson::Value(member.c_str(), allocator), row, allocator);
    }
  }
  sqlite3_finalize(stmt);
  closeDatabase(dbName);
  return JsonHelper::getInstance()->getJsonString(root);
}

}  // namespace ravlen
