// ODBC through the wide-character API: one environment for the process, the
// process's own pool of connected sessions, each checked and set up when it
// is taken, statements run directly, every row fetched at once, and a read
// that lost its link run once more on a new connection.
#include "order_service/db/odbc_backend.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <clocale>
#ifndef _WIN32
#include <locale.h>
#endif
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "order_service/db/connection_failure.h"
#include "order_service/db/database_error.h"
#include "order_service/db/lock_wait.h"
#include "order_service/db/named_instance.h"
#include "order_service/db/session_retry.h"
#include "order_service/db/tsql_rewrite.h"

namespace order_service::db {
namespace {

using common::Text;

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the wide ODBC API must use UTF-16 units");

SQLWCHAR* Wide(const Text& s) { return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(s.c_str())); }

// What the driver said about a failure: every diagnostic record joined,
// whether one of them reports a lost link to the server, and whether one
// says a lock wait ran out or a deadlock victim was chosen (lock_wait.h).
struct Diagnosis {
  Text text;
  bool link_failure = false;
  FailureCause cause = FailureCause::kOther;
};

Diagnosis Diagnose(SQLSMALLINT type, SQLHANDLE handle) {
  Diagnosis out;
  for (SQLSMALLINT rec = 1;; ++rec) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    std::vector<SQLWCHAR> message(1024);
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRecW(type, handle, rec, state, &native, message.data(),
                                  static_cast<SQLSMALLINT>(message.size()), &length);
    if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
      message.resize(length + 1);
      rc = SQLGetDiagRecW(type, handle, rec, state, &native, message.data(),
                          static_cast<SQLSMALLINT>(message.size()), &length);
    }
    if (!SQL_SUCCEEDED(rc)) break;
    const char16_t* sqlstate = reinterpret_cast<const char16_t*>(state);
    if (IsLinkFailureState(sqlstate)) out.link_failure = true;
    if (out.cause == FailureCause::kOther) out.cause = CauseOfOdbcDiagnostic(native, sqlstate);
    if (!out.text.empty()) out.text += u"; ";
    out.text.append(reinterpret_cast<const char16_t*>(message.data()), static_cast<size_t>(length));
  }
  if (out.text.empty()) out.text = u"The ODBC call failed without a diagnostic.";
  return out;
}

Text Diagnostics(SQLSMALLINT type, SQLHANDLE handle) { return Diagnose(type, handle).text; }

// A failure of the driver, telling whether the link to the server was lost
// and whether a lock caused it.
class OdbcFailure : public DatabaseError {
 public:
  explicit OdbcFailure(const Diagnosis& d)
      : DatabaseError(FailureWithCause(d.text, d.cause)), link_failure_(d.link_failure) {}
  bool link_failure() const { return link_failure_; }

 private:
  bool link_failure_;
};

void CheckHandle(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle) {
  if (!SQL_SUCCEEDED(rc)) throw OdbcFailure(Diagnose(type, handle));
}

Text Timestamp(const SQL_TIMESTAMP_STRUCT& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02u:%02u:%02u", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return common::FromUtf8(buf);
}

#ifndef _WIN32
// unixODBC converts the wide calls for drivers that only have the narrow ones
// (the SQLite driver among them) with the character set of the calling
// thread's locale, and those drivers expect UTF-8. A program still in the "C"
// locale would turn every Chinese name into question marks, so each call
// sequence runs under a thread-local UTF-8 character type.
class Utf8CharacterType {
 public:
  Utf8CharacterType() : previous_(Utf8() ? uselocale(Utf8()) : nullptr) {}
  ~Utf8CharacterType() {
    if (previous_) uselocale(previous_);
  }
  Utf8CharacterType(const Utf8CharacterType&) = delete;
  Utf8CharacterType& operator=(const Utf8CharacterType&) = delete;

 private:
  static locale_t Utf8() {
    static const locale_t utf8 = [] {
      locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
      return l ? l : newlocale(LC_CTYPE_MASK, "C.utf8", nullptr);
    }();
    return utf8;
  }
  locale_t previous_;
};
#else
// odbc32 hands wide strings to the driver as they are.
struct Utf8CharacterType {
  ~Utf8CharacterType() {}
};
#endif

class Statement {
 public:
  explicit Statement(SQLHDBC dbc) { CheckHandle(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h_), SQL_HANDLE_DBC, dbc); }
  ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, h_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  SQLHSTMT h() const { return h_; }
  void Check(SQLRETURN rc) const { CheckHandle(rc, SQL_HANDLE_STMT, h_); }

 private:
  SQLHSTMT h_ = SQL_NULL_HSTMT;
};

// The process's one environment, kept as long as the process, like the
// sessions made in it.
SQLHENV SharedEnvironment() {
  static std::mutex mutex;
  static SQLHENV env = SQL_NULL_HENV;
  std::lock_guard<std::mutex> lock(mutex);
  if (env != SQL_NULL_HENV) return env;
  SQLHENV made = SQL_NULL_HENV;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &made)))
    throw DatabaseError(u"The ODBC driver manager cannot allocate an environment.");
  if (!SQL_SUCCEEDED(SQLSetEnvAttr(made, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
    const Text failure = Diagnostics(SQL_HANDLE_ENV, made);
    SQLFreeHandle(SQL_HANDLE_ENV, made);
    throw DatabaseError(failure);
  }
  env = made;
  return env;
}

// Every call of the service opens and closes its own connection. As ADO's
// session pooling does, a closed connection stays logged in and serves the
// next one with exactly the same connection string, so the login (three to
// five round trips to a SQL Server) happens once per process. The pool is
// the process's own rather than the driver manager's: the Windows driver
// manager pools only when asked process-wide, which would change every ODBC
// connection of the host program (CorelDRAW), and unixODBC 2.3.11 pools only
// where odbcinst.ini says so and then loses ~10 KB (two iconv descriptors)
// on every connect and cuts every non-ASCII character of a new connection's
// first statements to its low byte. A session idle longer than the driver
// managers' default of 60 seconds is closed instead of used.
class SessionPool {
 public:
  static SessionPool& Instance() {
    static SessionPool* pool = new SessionPool;  // outlives every connection
    return *pool;
  }

  // A session kept for cs, or null; sessions idle too long are closed.
  // lock_timeout_ms: the lock wait bound the session was last given (-1:
  // none), so the same SET is not sent again on every checkout.
  SQLHDBC Take(const Text& cs, long& lock_timeout_ms) {
    std::vector<SQLHDBC> stale;
    SQLHDBC found = SQL_NULL_HDBC;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const auto now = Clock::now();
      auto it = idle_.find(cs);
      if (it != idle_.end()) {
        auto& kept = it->second;
        while (!kept.empty() && found == SQL_NULL_HDBC) {
          const Idle s = kept.back();
          kept.pop_back();
          if (now - s.since <= kIdleLimit) {
            found = s.dbc;
            lock_timeout_ms = s.lock_timeout_ms;
          } else {
            stale.push_back(s.dbc);
          }
        }
        if (kept.empty()) idle_.erase(it);
      }
    }
    for (SQLHDBC dbc : stale) Close(dbc);
    return found;
  }

  // Keeps a clean session for cs, or closes it when enough are kept already.
  void Give(const Text& cs, SQLHDBC dbc, long lock_timeout_ms) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto& kept = idle_[cs];
      if (kept.size() < kMaxIdlePerString) {
        kept.push_back(Idle{dbc, Clock::now(), lock_timeout_ms});
        return;
      }
    }
    Close(dbc);
  }

  // Closes every session kept for cs.
  void CloseAll(const Text& cs) {
    std::vector<Idle> kept;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = idle_.find(cs);
      if (it == idle_.end()) return;
      kept.swap(it->second);
      idle_.erase(it);
    }
    for (const Idle& s : kept) Close(s.dbc);
  }

  static void Close(SQLHDBC dbc) {
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kIdleLimit = std::chrono::seconds(60);
  static constexpr size_t kMaxIdlePerString = 4;
  struct Idle {
    SQLHDBC dbc;
    Clock::time_point since;
    long lock_timeout_ms;
  };
  std::mutex mutex_;
  std::map<Text, std::vector<Idle>> idle_;
};

// What this process learned about the sessions of one connection string.
struct SessionKnowledge {
  // The SQLite session can tell whether its file was replaced (the kvx_tsql
  // extension is loaded).
  bool file_check = true;
  // The isolation level of a session as the driver makes it (0: none seen yet).
  SQLINTEGER isolation = 0;
};

class KnowledgeRegistry {
 public:
  static KnowledgeRegistry& Instance() {
    static KnowledgeRegistry* registry = new KnowledgeRegistry;  // outlives every connection
    return *registry;
  }
  SessionKnowledge Get(const Text& cs) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = known_.find(cs);
    return it == known_.end() ? SessionKnowledge{} : it->second;
  }
  template <typename Change>
  void Update(const Text& cs, Change change) {
    std::lock_guard<std::mutex> lock(mutex_);
    change(known_[cs]);
  }

 private:
  std::mutex mutex_;
  std::map<Text, SessionKnowledge> known_;
};

// Answered by the kvx_tsql extension: 1 when the SQLite session's database
// file was renamed, moved or deleted since the session opened it.
constexpr char16_t kFileReplacedQuery[] = u"select kvx_database_moved()";

class OdbcBackend : public Backend {
 public:
  // The SQLite driver's lock wait bound is part of the string (set at
  // connect), so sessions of different bounds are kept apart.
  OdbcBackend(const Text& connection_string, const ConnectionLimits& limits)
      : connection_string_(WithSqliteDriverTimeout(connection_string, limits.lock_timeout_seconds)), limits_(limits) {}
  ~OdbcBackend() override { Release(); }

  // Takes a session for the string - a kept one where the pool has one that
  // passes the checks, else a new connection - and sets it up. Kept sessions
  // that fail a check are closed; a new one is used as it is.
  void Open(bool new_connection = false) {
    Utf8CharacterType utf8;
    if (!new_connection) {
      while ((dbc_ = SessionPool::Instance().Take(connection_string_, lock_timeout_ms_)) != SQL_NULL_HDBC) {
        connected_ = true;
        history_ = {};
        try {
          if (SetUpSession(true)) return;
        } catch (const DatabaseError&) {
        }
        Discard();
      }
    }
    Connect();
    try {
      SetUpSession(false);
    } catch (...) {
      Discard();
      throw;
    }
  }

  ResultRows Run(const Text& sql) override {
    // The SQLite driver's Timeout bounds its lock waits (set at connect):
    // SQLite's busy timeout would replace the driver's busy handler, whose
    // retry loop would then wait that long again on every round.
    if (adapt_for_sqlite_ && IsLockTimeoutStatement(sql)) return {};
    // SET options last as long as the session ("SET Statements
    // (Transact-SQL)": an option set at the session level stays until it is
    // set again or the session ends), so a kept session given this bound
    // before keeps it and is not sent it again: one round trip less per call.
    const long lock_timeout_ms = LockTimeoutMilliseconds(sql);
    if (lock_timeout_ms >= 0 && lock_timeout_ms == lock_timeout_ms_) return {};
    auto run_once = [&] {
      ResultRows rows = RunOnce(sql);
      if (lock_timeout_ms >= 0) lock_timeout_ms_ = lock_timeout_ms;
      return rows;
    };
    Utf8CharacterType utf8;
    const SessionHistory before = history_;
    try {
      return run_once();
    } catch (const OdbcFailure& e) {
      if (e.link_failure()) link_lost_ = true;
      if (!MayRunAgainOnNewSession(before, sql, e.link_failure())) throw;
    }
    // The link was lost before anything could have been written: once more,
    // on a new connection.
    Reconnect(before.in_transaction);
    return run_once();
  }

  void BeginWriteTransaction() override {
    Utf8CharacterType utf8;
    if (history_.in_transaction) throw DatabaseError(u"A transaction is already open on this connection.");
    try {
      StartTransaction();
    } catch (const OdbcFailure& e) {
      if (e.link_failure()) link_lost_ = true;
      if (!e.link_failure() || history_.write_sent) throw;
      Reconnect(false);
      StartTransaction();
    }
  }

  void Commit() override { EndTransaction(SQL_COMMIT); }
  void Rollback() override {
    if (history_.in_transaction) EndTransaction(SQL_ROLLBACK);
  }
  bool InTransaction() const override { return history_.in_transaction; }

 private:
  void Connect() {
    CheckHandle(SQLAllocHandle(SQL_HANDLE_DBC, SharedEnvironment(), &dbc_), SQL_HANDLE_ENV, SharedEnvironment());
    // The login timeout bounds the whole attempt. Statements are bounded only
    // by the query timeout, so a long statement of the service is not cut off.
    // A named instance's port is looked up within the login timeout, and
    // the login gets what remains of it. The pool knows the session by the
    // string without the port, which the next login looks up again.
    const auto started = std::chrono::steady_clock::now();
    Text cs = WithInstancePort(connection_string_, std::chrono::seconds(limits_.login_timeout_seconds));
    const auto spent = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
    const SQLULEN login_left = limits_.login_timeout_seconds > spent.count() + 1
                                   ? static_cast<SQLULEN>(limits_.login_timeout_seconds - spent.count())
                                   : 1;
    SQLSetConnectAttrW(dbc_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(login_left), 0);
    SQLWCHAR out[1024];
    SQLSMALLINT out_length = 0;
    SQLRETURN rc = SQLDriverConnectW(dbc_, nullptr, Wide(cs), SQL_NTS, out, 1024, &out_length, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
      const Text failure = DescribeConnectionFailure(cs, Diagnostics(SQL_HANDLE_DBC, dbc_));
      SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
      dbc_ = SQL_NULL_HDBC;
      throw DatabaseError(failure);
    }
    connected_ = true;
    history_ = {};
    lock_timeout_ms_ = -1;
  }

  // Session set-up on checkout. A kept session keeps whatever its last user
  // left, and a new one has nothing set, so everything the service's
  // statements rely on is made true here, on every checkout: autocommit with
  // no transaction open, the isolation level a new session has, and the SET
  // options the service sends. A kept session must also pass the checks that
  // it may be used; false when it does not.
  bool SetUpSession(bool kept) {
    // Drivers answer from the last known state of the link, without a round
    // trip (SQL_ATTR_CONNECTION_DEAD: "the driver should simply return the
    // last known state of the connection").
    if (kept && IsDead()) return false;
    // The SQLite driver hands statements to SQLite's parser as they are.
    SQLWCHAR dbms[64] = {};
    SQLSMALLINT dbms_length = 0;
    adapt_for_sqlite_ = false;
    if (SQL_SUCCEEDED(SQLGetInfoW(dbc_, SQL_DBMS_NAME, dbms, sizeof dbms, &dbms_length)))
      adapt_for_sqlite_ = Text(reinterpret_cast<const char16_t*>(dbms)).rfind(u"SQLite", 0) == 0;
    if (kept && adapt_for_sqlite_ && HoldsReplacedFile()) return false;
    EnsureAutocommit();
    EnsureIsolation();
    // The lock wait bound the service sets after every open is skipped by
    // Run when this session was given the same bound before.
    return true;
  }

  bool IsDead() {
    SQLULEN dead = SQL_CD_FALSE;  // a driver may write only the low 32 bits
    return SQL_SUCCEEDED(SQLGetConnectAttrW(dbc_, SQL_ATTR_CONNECTION_DEAD, &dead, SQL_IS_UINTEGER, nullptr)) &&
           static_cast<SQLUINTEGER>(dead) == SQL_CD_TRUE;
  }

  // A session given back inside a transaction (its rollback failed) is
  // rolled back now; what cannot be rolled back is never committed by
  // switching autocommit on.
  void EnsureAutocommit() {
    SQLULEN autocommit = SQL_AUTOCOMMIT_ON;
    if (!SQL_SUCCEEDED(SQLGetConnectAttrW(dbc_, SQL_ATTR_AUTOCOMMIT, &autocommit, SQL_IS_UINTEGER, nullptr)) ||
        static_cast<SQLUINTEGER>(autocommit) == SQL_AUTOCOMMIT_ON)
      return;
    CheckHandle(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK), SQL_HANDLE_DBC, dbc_);
    SetAttr(SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_ON);
  }

  // The first session of a string in this process is a new one: its level is
  // the one every later checkout must have.
  void EnsureIsolation() {
    SQLULEN isolation = 0;
    if (!SQL_SUCCEEDED(SQLGetConnectAttrW(dbc_, SQL_ATTR_TXN_ISOLATION, &isolation, SQL_IS_UINTEGER, nullptr)))
      return;
    SQLINTEGER expected = 0;
    KnowledgeRegistry::Instance().Update(connection_string_, [&](SessionKnowledge& k) {
      if (k.isolation == 0) k.isolation = static_cast<SQLINTEGER>(isolation);
      expected = k.isolation;
    });
    if (static_cast<SQLINTEGER>(isolation) != expected) SetAttr(SQL_ATTR_TXN_ISOLATION, static_cast<SQLULEN>(expected));
  }

  // Whether the SQLite session holds a file that is no longer the one its
  // path names - a database replaced, or removed, since it was kept (false
  // when the extension that can tell is not loaded).
  bool HoldsReplacedFile() {
    if (!KnowledgeRegistry::Instance().Get(connection_string_).file_check) return false;
    Statement st(dbc_);
    if (!SQL_SUCCEEDED(SQLExecDirectW(st.h(), Wide(kFileReplacedQuery), SQL_NTS))) {
      KnowledgeRegistry::Instance().Update(connection_string_, [](SessionKnowledge& k) { k.file_check = false; });
      return false;
    }
    SQLINTEGER moved = 0;
    SQLLEN ind = 0;
    return SQL_SUCCEEDED(SQLFetch(st.h())) && SQL_SUCCEEDED(SQLGetData(st.h(), 1, SQL_C_SLONG, &moved, 0, &ind)) &&
           ind != SQL_NULL_DATA && moved != 0;
  }

  ResultRows RunOnce(const Text& sql) {
    // Marked before it is sent: a statement whose link is lost may still
    // have reached the server.
    if (!IsReadOnlyStatement(sql) && !IsLockTimeoutStatement(sql)) history_.write_sent = true;
    if (history_.in_transaction) ++history_.statements_in_transaction;
    const Text text = adapt_for_sqlite_ ? AdaptForSqlite(sql) : sql;
    Statement st(dbc_);
    if (limits_.query_timeout_seconds > 0)
      SQLSetStmtAttrW(st.h(), SQL_ATTR_QUERY_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(limits_.query_timeout_seconds)), 0);
    SQLRETURN rc = SQLExecDirectW(st.h(), Wide(text), SQL_NTS);
    if (rc == SQL_NO_DATA) return {};  // an update or delete that touched no row
    st.Check(rc);
    // Row counts of earlier statements in the batch come first; the first
    // result set is the statement's answer.
    for (;;) {
      SQLSMALLINT columns = 0;
      st.Check(SQLNumResultCols(st.h(), &columns));
      if (columns > 0) return Fetch(st, columns);
      rc = SQLMoreResults(st.h());
      if (rc == SQL_NO_DATA) return {};
      st.Check(rc);
    }
  }

  // Gives up a connection whose link was lost and makes a new one, in a new
  // write transaction when one was open (it had run nothing yet).
  void Reconnect(bool in_transaction) {
    Discard();
    // The kept sessions of the string most likely lost theirs too (a server
    // restart, a failover).
    SessionPool::Instance().CloseAll(connection_string_);
    Open(true);
    if (in_transaction) StartTransaction();
  }

  void StartTransaction() {
    if (adapt_for_sqlite_) {
      // The SQLite driver would begin a deferred transaction, whose check
      // reads take shared locks that two writers then cannot both upgrade:
      // both wait out the busy timeout. BEGIN IMMEDIATE takes the write lock
      // first, so writers queue, as on the embedded path.
      RunOnce(u"BEGIN IMMEDIATE");
      history_.in_transaction = sqlite_transaction_ = true;
      history_.statements_in_transaction = 0;
      return;
    }
    SQLINTEGER isolation = 0;
    if (SQL_SUCCEEDED(SQLGetConnectAttrW(dbc_, SQL_ATTR_TXN_ISOLATION, &isolation, 0, nullptr)))
      saved_isolation_ = isolation;
    // Marked first: whatever is changed below is put back on every way out.
    history_.in_transaction = true;
    history_.statements_in_transaction = 0;
    SetAttr(SQL_ATTR_TXN_ISOLATION, SQL_TXN_SERIALIZABLE);
    SetAttr(SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF);
  }

  void SetAttr(SQLINTEGER attr, SQLULEN value) {
    CheckHandle(SQLSetConnectAttrW(dbc_, attr, reinterpret_cast<SQLPOINTER>(value), 0), SQL_HANDLE_DBC, dbc_);
  }

  // Ends the transaction and returns to autocommit and the isolation level
  // from before; a failed commit is rolled back so nothing stays half-done.
  void EndTransaction(SQLSMALLINT how) {
    Utf8CharacterType utf8;
    if (!history_.in_transaction) throw DatabaseError(u"No transaction is open on this connection.");
    if (sqlite_transaction_) {
      sqlite_transaction_ = false;
      history_.in_transaction = false;
      history_.statements_in_transaction = 0;
      try {
        RunOnce(how == SQL_COMMIT ? u"COMMIT" : u"ROLLBACK");
      } catch (const DatabaseError&) {
        if (how == SQL_COMMIT) RollBackSqliteQuietly();
        throw;
      }
      return;
    }
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_, how);
    Diagnosis failure{};
    if (!SQL_SUCCEEDED(rc)) {
      failure = Diagnose(SQL_HANDLE_DBC, dbc_);
      if (failure.link_failure) link_lost_ = true;
    }
    bool ended = SQL_SUCCEEDED(rc);
    if (!ended && how == SQL_COMMIT) ended = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK));
    const Text restore_failure = RestoreSession(ended);
    if (failure.text.empty()) failure.text = restore_failure;
    if (!failure.text.empty()) throw FailureWithCause(failure.text, failure.cause);
  }

  // After the transaction has ended: autocommit on and the isolation level
  // from before, each step tried; the first failure's text, or empty. While
  // the transaction could not be ended autocommit stays off, since switching
  // it on would commit what is left; the next checkout rolls it back.
  Text RestoreSession(bool transaction_ended) noexcept {
    history_.in_transaction = false;
    history_.statements_in_transaction = 0;
    Text failure;
    if (transaction_ended &&
        !SQL_SUCCEEDED(SQLSetConnectAttrW(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0)))
      failure = Diagnostics(SQL_HANDLE_DBC, dbc_);
    if (saved_isolation_ != 0 &&
        !SQL_SUCCEEDED(SQLSetConnectAttrW(dbc_, SQL_ATTR_TXN_ISOLATION,
                                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(saved_isolation_)), 0)) &&
        failure.empty())
      failure = Diagnostics(SQL_HANDLE_DBC, dbc_);
    return failure;
  }

  // Gives the session back to the pool clean - an open transaction rolled
  // back, autocommit and the isolation level as they were. One that could
  // not be made clean, or lost its link, is closed instead.
  void Release() noexcept {
    if (dbc_ == SQL_NULL_HDBC) return;
    bool clean = connected_ && !link_lost_;
    if (clean && sqlite_transaction_) {
      // Begun by statement, so only a statement ends it.
      sqlite_transaction_ = false;
      history_.in_transaction = false;
      RollBackSqliteQuietly();
      clean = !link_lost_;
    }
    if (clean && history_.in_transaction) {
      const bool rolled_back = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK));
      clean = RestoreSession(rolled_back).empty() && rolled_back;
    }
    if (clean) {
      SessionPool::Instance().Give(connection_string_, dbc_, lock_timeout_ms_);
      dbc_ = SQL_NULL_HDBC;
    }
    Discard();
  }

  // Closes the session for good.
  void Discard() noexcept {
    if (dbc_ != SQL_NULL_HDBC) {
      if (connected_) SessionPool::Close(dbc_);
      else SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    }
    dbc_ = SQL_NULL_HDBC;
    connected_ = false;
    link_lost_ = false;
    sqlite_transaction_ = false;
    lock_timeout_ms_ = -1;
    history_ = {};
  }

  // Ends a transaction begun with BEGIN IMMEDIATE after a failure; a session
  // whose transaction cannot be ended is not kept.
  void RollBackSqliteQuietly() noexcept {
    try {
      RunOnce(u"ROLLBACK");
    } catch (...) {
      link_lost_ = true;
    }
  }

  ResultRows Fetch(const Statement& st, SQLSMALLINT columns) {
    ResultRows out;
    out.has_result = true;
    std::vector<SQLSMALLINT> types(columns);
    for (SQLUSMALLINT c = 1; c <= columns; ++c) {
      SQLWCHAR name[512] = {};
      SQLSMALLINT name_length = 0, type = 0, digits = 0, nullable = 0;
      SQLULEN size = 0;
      st.Check(SQLDescribeColW(st.h(), c, name, 512, &name_length, &type, &size, &digits, &nullable));
      out.columns.emplace_back(reinterpret_cast<const char16_t*>(name));
      types[c - 1] = type;
    }
    SQLRETURN rc;
    while ((rc = SQLFetch(st.h())) != SQL_NO_DATA) {
      st.Check(rc);
      std::vector<DbValue> row(columns);
      for (SQLUSMALLINT c = 1; c <= columns; ++c) row[c - 1] = Cell(st, c, types[c - 1]);
      out.rows.push_back(std::move(row));
    }
    return out;
  }

  static DbValue Cell(const Statement& st, SQLUSMALLINT c, SQLSMALLINT type) {
    SQLLEN ind = 0;
    switch (type) {
      case SQL_BIT: case SQL_TINYINT: case SQL_SMALLINT: case SQL_INTEGER: case SQL_BIGINT: {
        SQLBIGINT v = 0;
        st.Check(SQLGetData(st.h(), c, SQL_C_SBIGINT, &v, 0, &ind));
        return ind == SQL_NULL_DATA ? DbValue{} : DbValue{static_cast<int64_t>(v)};
      }
      case SQL_REAL: {
        // A single-precision column reads as the value it shows, as the
        // service's single arithmetic expects (0.1, not 0.100000001490116).
        SQLREAL v = 0;
        st.Check(SQLGetData(st.h(), c, SQL_C_FLOAT, &v, 0, &ind));
        if (ind == SQL_NULL_DATA) return DbValue{};
        return DbValue{common::NumericValue(common::SingleText(v))};
      }
      case SQL_FLOAT: case SQL_DOUBLE: case SQL_NUMERIC: case SQL_DECIMAL: {
        SQLDOUBLE v = 0;
        st.Check(SQLGetData(st.h(), c, SQL_C_DOUBLE, &v, 0, &ind));
        return ind == SQL_NULL_DATA ? DbValue{} : DbValue{static_cast<double>(v)};
      }
      case SQL_TYPE_TIMESTAMP: case SQL_DATETIME: {
        // The same "YYYY-MM-DD HH:MM:SS" text the service writes and SQLite keeps.
        SQL_TIMESTAMP_STRUCT v{};
        st.Check(SQLGetData(st.h(), c, SQL_C_TYPE_TIMESTAMP, &v, sizeof v, &ind));
        return ind == SQL_NULL_DATA ? DbValue{} : DbValue{Timestamp(v)};
      }
      default:
        return TextCell(st, c);
    }
  }

  // Text in pieces: a long value comes back over several calls.
  static DbValue TextCell(const Statement& st, SQLUSMALLINT c) {
    Text value;
    SQLWCHAR buf[2048];
    constexpr SQLLEN kBytes = sizeof buf;
    for (;;) {
      SQLLEN ind = 0;
      SQLRETURN rc = SQLGetData(st.h(), c, SQL_C_WCHAR, buf, kBytes, &ind);
      if (rc == SQL_NO_DATA) break;
      st.Check(rc);
      if (ind == SQL_NULL_DATA) return DbValue{};
      bool truncated = ind == SQL_NO_TOTAL || ind >= kBytes;
      size_t units = truncated ? kBytes / sizeof(SQLWCHAR) - 1 : static_cast<size_t>(ind) / sizeof(SQLWCHAR);
      value.append(reinterpret_cast<const char16_t*>(buf), units);
      if (!truncated) break;
    }
    return DbValue{value};
  }

  const Text connection_string_;
  const ConnectionLimits limits_;
  SQLHDBC dbc_ = SQL_NULL_HDBC;
  bool connected_ = false;
  bool link_lost_ = false;  // a failure reported the link to the server lost
  SessionHistory history_;
  bool adapt_for_sqlite_ = false;
  bool sqlite_transaction_ = false;  // begun with BEGIN IMMEDIATE, ended by statement
  SQLINTEGER saved_isolation_ = 0;
  long lock_timeout_ms_ = -1;  // the lock wait bound the session was given (-1: none yet)
};

}  // namespace

std::unique_ptr<Backend> OpenOdbcBackend(const Text& connection_string, const ConnectionLimits& limits) {
  auto backend = std::make_unique<OdbcBackend>(connection_string, limits);
  backend->Open();
  return backend;
}

}  // namespace order_service::db
