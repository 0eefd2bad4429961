// Bounded lock waits: how long a statement of any connection waits for a lock
// another session holds, and how failures caused by locks are told apart.
#pragma once

#include "common/text.h"
#include "order_service/db/database_error.h"

namespace order_service::db {

// The text put before the driver's description of a lock wait that ran out,
// so the message box names the cause.
inline constexpr char16_t kLockWaitCause[] =
    u"等待锁超时：数据正被另一个会话（其他用户或程序的未结束事务）锁定，请稍后重试。";

// "SET LOCK_TIMEOUT <milliseconds>": the session's lock wait bound on SQL
// Server ("SET LOCK_TIMEOUT (Transact-SQL)": a statement that waits longer is
// cancelled with error 1222; -1, the default, waits forever). The SQLite
// paths take it as their busy timeout (tsql_rewrite.h).
common::Text LockTimeoutStatement(unsigned seconds);

// Whether sql is a statement LockTimeoutStatement makes.
bool IsLockTimeoutStatement(const common::Text& sql);

// The milliseconds of a statement LockTimeoutStatement made, or -1 for any
// other statement.
long LockTimeoutMilliseconds(const common::Text& sql);

// odbc_string with the SQLite ODBC driver's own lock wait bound added
// ("Timeout=" in milliseconds), when it names that driver and sets none; any
// other string as it is. That driver retries a statement that found the
// database locked in a loop of its own, so SQLite's busy timeout cannot bound
// it: its Timeout can.
common::Text WithSqliteDriverTimeout(const common::Text& odbc_string, unsigned seconds);

// The cause of a failure an ODBC driver reports by native error: SQL Server's
// 1222 (lock request time-out) and 1205 (deadlock victim, SQLSTATE 40001);
// the SQLite driver's SQLITE_BUSY and SQLITE_LOCKED (5, 6: the busy timeout
// ran out).
FailureCause CauseOfOdbcDiagnostic(long native_error, std::u16string_view sqlstate);

// The cause of a failed SQLite call, by its (extended) result code.
FailureCause CauseOfSqliteResult(int result_code);

// The error to throw for a driver's description and its cause: a lock wait
// that ran out gets the cause text first.
DatabaseError FailureWithCause(const common::Text& driver_text, FailureCause cause);

}  // namespace order_service::db
