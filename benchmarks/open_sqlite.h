// What the benchmarks' baselines share: statements run straight on one open
// sqlite3 connection, in the form the database layer hands SQLite.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/text.h"
#include "order_service/db/tsql_compat.h"
#include "order_service/db/tsql_rewrite.h"
#include "order_service/schema/schema_setup.h"

namespace bench {

// file opened straight, with the T-SQL compatibility functions the database
// layer registers; throws with SQLite's message.
inline sqlite3* OpenCompat(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK || order_service::db::RegisterTsqlCompat(db) != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw std::runtime_error(message + " opening " + file.string());
  }
  return db;
}

// A fresh file holding the service's tables for the two table names, made as
// kvx db init makes it, then opened straight for filling.
inline sqlite3* CreateServiceDatabase(const std::filesystem::path& file, const common::Text& customers,
                                      const common::Text& orders) {
  std::filesystem::remove(file);
  order_service::schema::InitServiceDatabase(u"sqlite:" + common::FromUtf8(file.string()),
                                             order_service::schema::Dialect::kSqlite, {customers, orders}, {});
  return OpenCompat(file);
}

// Runs sql (no rows expected); throws with SQLite's message.
inline void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "?";
    sqlite3_free(error);
    throw std::runtime_error(message + " in " + sql.substr(0, 200));
  }
}

// Runs sql on db, in the form the layer hands SQLite, and tells whether it
// returned a row; reads every column of the first row as the service would.
inline bool Query(sqlite3* db, const common::Text& sql) {
  sqlite3_stmt* st = nullptr;
  const std::string utf8 = common::ToUtf8(order_service::db::AdaptForSqlite(sql));
  if (sqlite3_prepare_v2(db, utf8.c_str(), -1, &st, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW)
    for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
  else if (rc != SQLITE_DONE)
    throw std::runtime_error(sqlite3_errmsg(db));
  sqlite3_finalize(st);
  return rc == SQLITE_ROW;
}

}  // namespace bench
