// Writers queue for the write lock and lock waits are bounded, on the
// embedded engine and through the SQLite ODBC driver alike; failures caused
// by locks are told apart, and a deadlock victim's transaction runs once more.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "order_service/db/connection.h"
#include "order_service/db/lock_wait.h"
#include "order_service/db/write_transaction.h"

namespace order_service::db {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using common::Text;

struct Path {
  const char* name;
  Text connection_string;
};

Text FreshDatabase(const char* file) {
  const fs::path p = fs::current_path() / file;
  fs::remove(p);
  Connection cn;
  cn.Open(common::FromUtf8("sqlite:" + p.string()), OpenMode::kCreate);
  cn.Execute(u"create table 表 (值 text)");
  cn.Close();
  return common::FromUtf8(p.string());
}

std::vector<Path> Paths() {
  return {{"embedded", u"sqlite:" + FreshDatabase("embedded_locks.db")},
          {"SQLite ODBC driver", u"odbc:Driver=SQLite3;Database=" + FreshDatabase("odbc_locks.db") +
                                     u";LoadExt=" + common::FromUtf8(KVX_TSQL_EXTENSION)}};
}

// A second writer waits at the start of its write transaction until the
// first commits (the check reads of both cannot interleave), and a lock
// held longer than the bound ends the wait with the cause named.
TEST(LockWaits, WritersQueueAtTheStartAndWaitsEndAtTheBound) {
  for (const Path& path : Paths()) {
    SCOPED_TRACE(path.name);
    Connection holder;
    holder.Open(path.connection_string);
    holder.BeginWriteTransaction();
    holder.Execute(u"insert into 表 (值) values (N'一')");

    auto second = std::async(std::launch::async, [&] {
      Connection cn;
      cn.Open(path.connection_string);
      cn.BeginWriteTransaction();
      const size_t seen = cn.Query(u"select 值 from 表").rows.size();
      cn.Execute(u"insert into 表 (值) values (N'二')");
      cn.Commit();
      return seen;
    });
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(400)), std::future_status::timeout)
        << "the second writer began its transaction while the first held the write lock";
    holder.Commit();
    EXPECT_EQ(second.get(), 1u);  // it read after the first writer's insert

    holder.BeginWriteTransaction();
    Connection bounded;
    bounded.Open(path.connection_string, OpenMode::kExisting, ConnectionLimits{15, 0, 1});
    const auto start = Clock::now();
    try {
      bounded.BeginWriteTransaction();
      ADD_FAILURE() << "a lock held past the bound did not end the wait";
    } catch (const DatabaseError& e) {
      const double waited = std::chrono::duration<double>(Clock::now() - start).count();
      EXPECT_EQ(e.cause(), FailureCause::kLockTimeout) << e.what();
      EXPECT_EQ(e.description().rfind(kLockWaitCause, 0), 0u) << e.what();
      EXPECT_GE(waited, 0.8);
      EXPECT_LT(waited, 5.0);
    }
    holder.Rollback();
    EXPECT_EQ(holder.Query(u"select count(*) from 表").rows.at(0).at(0).AsText(u"n"), u"2");
  }
}

TEST(LockWaits, DriverErrorsAreSortedByCause) {
  const struct {
    long native;
    const char16_t* state;
    FailureCause cause;
  } cases[] = {
      {1222, u"HY000", FailureCause::kLockTimeout},     // SQL Server: lock request time out period exceeded
      {1205, u"40001", FailureCause::kDeadlockVictim},  // SQL Server: chosen as deadlock victim
      {0, u"40001", FailureCause::kDeadlockVictim},     // a driver that reports only the state
      {5, u"HY000", FailureCause::kLockTimeout},        // the SQLite driver: database is locked
      {6, u"HY000", FailureCause::kLockTimeout},        // the SQLite driver: database table is locked
      {208, u"42S02", FailureCause::kOther},            // SQL Server: invalid object name
      {1, u"HY000", FailureCause::kOther},              // the SQLite driver: a syntax error
  };
  for (const auto& c : cases) EXPECT_EQ(CauseOfOdbcDiagnostic(c.native, c.state), c.cause) << c.native;
  EXPECT_EQ(CauseOfSqliteResult(5 | (2 << 8)), FailureCause::kLockTimeout);  // SQLITE_BUSY_SNAPSHOT
  EXPECT_EQ(CauseOfSqliteResult(8), FailureCause::kOther);                   // SQLITE_READONLY
  EXPECT_EQ(FailureWithCause(u"Lock request time out period exceeded.", FailureCause::kLockTimeout).description(),
            kLockWaitCause + Text(u"Lock request time out period exceeded."));
  EXPECT_EQ(FailureWithCause(u"x", FailureCause::kDeadlockVictim).description(), u"x");
  EXPECT_EQ(LockTimeoutStatement(30), u"SET LOCK_TIMEOUT 30000");
  EXPECT_TRUE(IsLockTimeoutStatement(LockTimeoutStatement(1)));
}

// The SQLite driver gets its own bound (it waits twice its Timeout); other
// drivers and a Timeout the administrator set are left alone.
TEST(LockWaits, TheSqliteDriverIsGivenItsOwnBound) {
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"Driver=SQLite3;Database=/a.db", u"Driver=SQLite3;Database=/a.db;Timeout=15000"},
      {u"Driver={SQLite3 ODBC Driver};Database=/a.db;", u"Driver={SQLite3 ODBC Driver};Database=/a.db;Timeout=15000"},
      {u"Driver=SQLite3;Database=/a.db;Timeout=5000", u"Driver=SQLite3;Database=/a.db;Timeout=5000"},
      {u"Driver=FreeTDS;Server=s;Port=1433", u"Driver=FreeTDS;Server=s;Port=1433"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithSqliteDriverTimeout(c.in, 30), c.out);
}

// A deadlock victim's transaction runs once more; a second failure, and any
// other failure, reaches the caller.
TEST(LockWaits, ADeadlockVictimIsRetriedOnce) {
  const struct {
    std::vector<FailureCause> failures;  // of the successive runs; a run past them succeeds
    int runs;
    bool succeeds;
  } cases[] = {
      {{}, 1, true},
      {{FailureCause::kDeadlockVictim}, 2, true},
      {{FailureCause::kDeadlockVictim, FailureCause::kDeadlockVictim}, 2, false},
      {{FailureCause::kLockTimeout}, 1, false},
      {{FailureCause::kOther}, 1, false},
  };
  for (const auto& c : cases) {
    int runs = 0;
    bool succeeded = false;
    try {
      succeeded = RetryingDeadlockVictimOnce([&] {
        const size_t run = static_cast<size_t>(runs++);
        if (run < c.failures.size()) throw DatabaseError(u"failed", c.failures[run]);
        return true;
      });
    } catch (const DatabaseError&) {
    }
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(succeeded, c.succeeds);
  }
}

}  // namespace
}  // namespace order_service::db
