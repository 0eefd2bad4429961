// SQLite through its C API: statements run with the T-SQL compatibility, rows
// fetched whole, waits for other writers instead of failing at once, and
// closed sessions kept open for the next connection to the same file.
#include "order_service/db/sqlite_backend.h"

#include <sqlite3.h>

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "order_service/db/database_error.h"
#include "order_service/db/lock_wait.h"
#include "order_service/db/tsql_compat.h"
#include "order_service/db/tsql_rewrite.h"

namespace order_service::db {
namespace {

using common::Text;

// How long a statement waits for another connection's write lock.
constexpr int kBusyTimeoutMs = 5000;

// Every call of the service opens and closes its own connection. As ADO's
// session pooling does for SQL Server, a closed session is kept open and
// handed to the next connection to the same path, which saves the open and
// the reading of the schema on every call. A kept session is checked before
// it is used again: only by the process that opened it, never inside a
// transaction, and only while the path still names the very file the session
// holds. SQLite itself answers the last (SQLITE_FCNTL_HAS_MOVED: "whether or
// not the file has been renamed, moved, or deleted since it was first
// opened"), so a file replaced while a call ran - a restored copy moved into
// place - gets a new session, and a removed file fails as a missing one.
// Schema changes made meanwhile by others are picked up by SQLite itself: a
// statement prepared on a kept session reads the changed schema.
class SessionPool {
 public:
  static SessionPool& Instance() {
    static SessionPool* pool = new SessionPool;  // outlives every connection
    return *pool;
  }

  sqlite3* Take(const std::string& path) {
    if (!Keepable(path)) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = idle_.find(path);
    if (it == idle_.end()) return nullptr;
    auto& idle = it->second;
    sqlite3* found = nullptr;
    while (!idle.empty() && !found) {
      Session s = idle.back();
      idle.pop_back();
      if (s.pid != ThisProcess()) continue;  // another process's handle is never touched
      if (StillUsable(s.db)) found = s.db;
      else sqlite3_close_v2(s.db);
    }
    if (idle.empty()) idle_.erase(it);
    return found;
  }

  // Keeps db for path, or closes it when enough sessions are kept already.
  // Only a session outside any transaction is kept.
  void Give(const std::string& path, sqlite3* db) {
    if (Keepable(path) && sqlite3_get_autocommit(db)) {
      std::lock_guard<std::mutex> lock(mutex_);
      auto& idle = idle_[path];
      if (idle.size() < kMaxIdlePerFile) {
        idle.push_back(Session{db, ThisProcess()});
        return;
      }
    }
    sqlite3_close_v2(db);
  }

 private:
  static constexpr size_t kMaxIdlePerFile = 4;
  struct Session {
    sqlite3* db;
    pid_t pid;
  };
  // The process id, asked once and again in a forked child (a system call
  // on every use would cost as much as the checks themselves).
  static pid_t ThisProcess() {
    static pid_t pid = [] {
      pthread_atfork(nullptr, nullptr, [] { pid = getpid(); });
      return getpid();
    }();
    return pid;
  }
  // Memory and temporary databases have no file to come back to.
  static bool Keepable(const std::string& path) { return !path.empty() && path[0] != ':'; }
  // The session holds the file its path names now, and no transaction.
  static bool StillUsable(sqlite3* db) {
    int moved = 1;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
    return moved == 0 && sqlite3_get_autocommit(db);
  }
  std::mutex mutex_;
  std::map<std::string, std::vector<Session>> idle_;
};

class SqliteBackend : public Backend {
 public:
  SqliteBackend(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
  ~SqliteBackend() override {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // A session still inside a transaction (the rollback failed) is closed.
    SessionPool::Instance().Give(path_, db_);
  }

  ResultRows Run(const Text& sql) override {
    // The session's lock wait bound is SQLite's busy timeout, set directly:
    // every open sends it.
    if (const long ms = LockTimeoutMilliseconds(sql); ms >= 0) {
      sqlite3_busy_timeout(db_, static_cast<int>(ms));
      return {};
    }
    std::string utf8 = common::ToUtf8(AdaptForSqlite(sql));
    const char* tail = utf8.c_str();
    const char* end = tail + utf8.size();
    ResultRows first;
    // A text of several statements runs them all; the first result set is kept.
    while (tail < end) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail), &st, &tail) != SQLITE_OK) Fail();
      if (!st) continue;  // blanks or a lone ";"
      ResultRows rows = Fetch(st);
      if (rows.has_result && !first.has_result) first = std::move(rows);
    }
    return first;
  }

  void BeginWriteTransaction() override { Exec("BEGIN IMMEDIATE"); }
  void Commit() override { Exec("COMMIT"); }
  void Rollback() override {
    if (InTransaction()) Exec("ROLLBACK");
  }
  bool InTransaction() const override { return !sqlite3_get_autocommit(db_); }

 private:
  [[noreturn]] void Fail() const {
    throw FailureWithCause(common::FromUtf8(sqlite3_errmsg(db_)), CauseOfSqliteResult(sqlite3_extended_errcode(db_)));
  }

  void Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
  }

  ResultRows Fetch(sqlite3_stmt* st) {
    ResultRows out;
    int n = sqlite3_column_count(st);
    out.has_result = n > 0;
    for (int c = 0; c < n; ++c) out.columns.push_back(common::FromUtf8(sqlite3_column_name(st, c)));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      std::vector<DbValue> row(n);
      for (int c = 0; c < n; ++c) row[c] = Cell(st, c);
      out.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
      Text message = common::FromUtf8(sqlite3_errmsg(db_));
      sqlite3_finalize(st);
      throw FailureWithCause(message, CauseOfSqliteResult(rc));
    }
    sqlite3_finalize(st);
    return out;
  }

  static DbValue Cell(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
      case SQLITE_INTEGER: return DbValue{sqlite3_column_int64(st, c)};
      case SQLITE_FLOAT: return DbValue{sqlite3_column_double(st, c)};
      case SQLITE_NULL: return DbValue{};
      default: {  // text, and a blob read as the text it holds
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        return DbValue{common::FromUtf8(std::string_view(p ? p : "", sqlite3_column_bytes(st, c)))};
      }
    }
  }

  sqlite3* db_;
  std::string path_;
};

}  // namespace

std::unique_ptr<Backend> OpenSqliteBackend(const Text& path, bool create) {
  const std::string file = common::ToUtf8(path);
  if (sqlite3* kept = SessionPool::Instance().Take(file)) return std::make_unique<SqliteBackend>(kept, file);
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_extended_result_codes(db, 1);
  if (rc == SQLITE_OK) rc = RegisterTsqlCompat(db);
  if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (rc != SQLITE_OK) {
    struct stat st;
    const bool missing = !create && (rc & 0xff) == SQLITE_CANTOPEN && stat(file.c_str(), &st) != 0;
    Text message = missing ? Text(u"The database file does not exist (kvx db init creates it)")
                   : db    ? common::FromUtf8(sqlite3_errmsg(db))
                           : Text(u"out of memory");
    sqlite3_close_v2(db);
    throw DatabaseError(message + u" (" + path + u")");
  }
  return std::make_unique<SqliteBackend>(db, file);
}

}  // namespace order_service::db
