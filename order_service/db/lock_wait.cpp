// Lock wait bound statement and the classification of lock failures.
#include "order_service/db/lock_wait.h"

#include <string>

#include "order_service/db/connection_string.h"

namespace order_service::db {
namespace {

// SQL Server's error numbers ("Database engine events and errors").
constexpr long kLockRequestTimeout = 1222;
constexpr long kDeadlockVictim = 1205;
// SQLite's primary result codes for a lock it could not take.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

bool NamesSqlite(const common::Text& driver) {
  return common::LowerAscii(driver).find(u"sqlite") != common::Text::npos;
}

}  // namespace

common::Text LockTimeoutStatement(unsigned seconds) {
  return u"SET LOCK_TIMEOUT " + common::FromUtf8(std::to_string(static_cast<unsigned long>(seconds) * 1000));
}

bool IsLockTimeoutStatement(const common::Text& sql) { return LockTimeoutMilliseconds(sql) >= 0; }

long LockTimeoutMilliseconds(const common::Text& sql) {
  constexpr std::u16string_view kStart = u"SET LOCK_TIMEOUT ";
  if (sql.size() <= kStart.size() || sql.size() > kStart.size() + 9 || sql.compare(0, kStart.size(), kStart) != 0)
    return -1;
  long ms = 0;
  for (size_t i = kStart.size(); i < sql.size(); ++i) {
    if (sql[i] < u'0' || sql[i] > u'9') return -1;
    ms = ms * 10 + (sql[i] - u'0');
  }
  return ms;
}

common::Text WithSqliteDriverTimeout(const common::Text& odbc_string, unsigned seconds) {
  const auto driver = OdbcValue(odbc_string, u"Driver");
  if (!driver || !NamesSqlite(*driver) || OdbcValue(odbc_string, u"Timeout"))
    return odbc_string;
  // The driver waits its Timeout twice over for one statement, measured:
  // once in the busy handler it gives SQLite and once more in its own retry
  // loop (Timeout=2000 gave up after 4.1 s). Half the bound is the bound.
  const unsigned long milliseconds = static_cast<unsigned long>(seconds) * 1000 / 2;
  common::Text out = odbc_string;
  if (!out.empty() && out.back() != u';') out += u';';
  return out + u"Timeout=" + common::FromUtf8(std::to_string(milliseconds));
}

FailureCause CauseOfOdbcDiagnostic(long native_error, std::u16string_view sqlstate) {
  if (native_error == kDeadlockVictim || sqlstate == u"40001") return FailureCause::kDeadlockVictim;
  if (native_error == kLockRequestTimeout || native_error == kSqliteBusy || native_error == kSqliteLocked)
    return FailureCause::kLockTimeout;
  return FailureCause::kOther;
}

FailureCause CauseOfSqliteResult(int result_code) {
  const int primary = result_code & 0xff;
  return primary == kSqliteBusy || primary == kSqliteLocked ? FailureCause::kLockTimeout : FailureCause::kOther;
}

DatabaseError FailureWithCause(const common::Text& driver_text, FailureCause cause) {
  if (cause == FailureCause::kLockTimeout) return DatabaseError(kLockWaitCause + driver_text, cause);
  return DatabaseError(driver_text, cause);
}

}  // namespace order_service::db
