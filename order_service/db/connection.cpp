// The connection: picks the backend its connection string names and forwards
// statements and transactions to it.
#include "order_service/db/connection.h"

#include <mutex>

#include "order_service/db/backend.h"
#include "order_service/db/connection_string.h"
#include "order_service/db/lock_wait.h"
#include "order_service/db/odbc_backend.h"
#include "order_service/db/statement_trace.h"
#ifndef _WIN32
#include "order_service/db/sqlite_backend.h"
#endif

namespace order_service::db {
namespace {

constexpr char16_t kClosed[] = u"Operation is not allowed when the object is closed.";
constexpr char16_t kAlreadyOpen[] = u"Operation is not allowed when the object is open.";

// The backend the last connection string named: every call of the service
// opens the same string, so it is taken apart once.
BackendTarget TargetOf(const Text& connection_string) {
  static std::mutex mutex;
  static Text last_string;
  static BackendTarget last_target{BackendTarget::Kind::kSqlite, {}};
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!last_string.empty() && last_string == connection_string) return last_target;
  }
  const BackendTarget target = MapConnectionString(connection_string);  // throws for a string that names none
  std::lock_guard<std::mutex> lock(mutex);
  last_string = connection_string;
  last_target = target;
  return target;
}

}  // namespace

Connection::Connection() = default;
Connection::~Connection() = default;  // the backend rolls back what is uncommitted

void Connection::Open(const Text& connection_string, OpenMode mode, const ConnectionLimits& limits) {
  if (backend_) throw DatabaseError(kAlreadyOpen);
  const BackendTarget target = TargetOf(connection_string);
  if (target.kind == BackendTarget::Kind::kOdbc) {
    backend_ = OpenOdbcBackend(target.target, limits);
  } else {
#ifdef _WIN32
    (void)mode;
    throw DatabaseError(u"The embedded SQLite engine is not part of this build; use odbc: with the SQLite ODBC driver.");
#else
    backend_ = OpenSqliteBackend(target.target, mode == OpenMode::kCreate);
#endif
  }
  ApplySessionSettings(limits);
}

void Connection::ApplySessionSettings(const ConnectionLimits& limits) {
  try {
    Query(LockTimeoutStatement(limits.lock_timeout_seconds));
  } catch (...) {
    backend_.reset();
    throw;
  }
}

void Connection::Execute(const Text& sql) { Query(sql); }

ResultRows Connection::Query(const Text& sql) {
  if (!backend_) throw DatabaseError(kClosed);
  return Traced(sql, [&] { return backend_->Run(sql); });
}

void Connection::Close() { backend_.reset(); }

bool Connection::IsOpen() const { return backend_ != nullptr; }

// The trace shows a transaction's bounds as the T-SQL that has their effect.
void Connection::BeginWriteTransaction() {
  if (!backend_) throw DatabaseError(kClosed);
  Traced(u"SET TRANSACTION ISOLATION LEVEL SERIALIZABLE; BEGIN TRANSACTION",
         [&] { backend_->BeginWriteTransaction(); });
}

void Connection::Commit() {
  if (!backend_) throw DatabaseError(kClosed);
  Traced(u"COMMIT TRANSACTION", [&] { backend_->Commit(); });
}

void Connection::Rollback() {
  if (backend_ && backend_->InTransaction()) Traced(u"ROLLBACK TRANSACTION", [&] { backend_->Rollback(); });
}

}  // namespace order_service::db
