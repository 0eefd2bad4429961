// Kept ODBC sessions through unixODBC with the SQLite driver and the kvx_tsql
// extension: one physical connection serves consecutive calls, a session of a
// replaced file is not used again, and a call that failed inside a write
// leaves the next on a clean session.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "order_service/db/connection.h"
#include "tests/order_service/db/file_open_counter.h"

namespace order_service::db {
namespace {

using common::Text;
using order_service::testing::FileOpenCounter;
namespace fs = std::filesystem;

// A database file holding 客户 with the given codes, made as kvx db init makes one.
fs::path MakeDatabase(const std::string& name, std::initializer_list<const char*> codes) {
  const fs::path path = fs::current_path() / name;
  fs::remove(path);
  Connection cn;
  cn.Open(common::FromUtf8("sqlite:" + path.string()), OpenMode::kCreate);
  cn.Execute(u"create table 客户 (代码 text)");
  for (const char* code : codes) cn.Execute(u"insert into 客户 (代码) values ('" + common::FromUtf8(code) + u"')");
  return path;
}

Text OverOdbc(const fs::path& path) {
  return common::FromUtf8("Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=sa;Initial Catalog=;"
                          "Data Source=odbc:Driver=SQLite3;Database=" + path.string() + ";LoadExt=" KVX_TSQL_EXTENSION);
}

// One call of the service: a new connection, a query, closed.
std::string CodesInOneCall(const Text& cs) {
  Connection cn;
  cn.Open(cs);
  std::string codes;
  for (const auto& row : cn.Query(u"select 代码 from 客户 order by 代码").rows) codes += common::ToUtf8(row[0].AsText(u"代码"));
  cn.Close();
  return codes;
}

TEST(PooledOdbcSessions, OnePhysicalConnectionServesConsecutiveCalls) {
  const fs::path db = MakeDatabase("pooled.db", {"A1"});
  FileOpenCounter opens(db.string());
  for (int call = 0; call < 50; ++call) ASSERT_EQ(CodesInOneCall(OverOdbc(db)), "A1") << call;
  EXPECT_EQ(opens.Opens(), 1);
}

TEST(PooledOdbcSessions, ASessionOfAReplacedOrRemovedFileIsNotUsedAgain) {
  const fs::path db = MakeDatabase("restored.db", {"旧"});
  const Text cs = OverOdbc(db);
  EXPECT_EQ(CodesInOneCall(cs), "旧");

  // A restored copy moved into place: the pooled session still holds the old file.
  fs::rename(MakeDatabase("restored.db.new", {"新"}), db);
  FileOpenCounter opens(db.string());
  for (int call = 0; call < 5; ++call) {
    SCOPED_TRACE(call);
    EXPECT_EQ(CodesInOneCall(cs), "新");
    Connection cn;
    cn.Open(cs);
    cn.Execute(u"insert into 客户 (代码) values ('写')");  // written to the file the path names
    cn.Execute(u"delete from 客户 where 代码 = '写'");
  }
  EXPECT_EQ(opens.Opens(), 1);  // one new session, then kept again

  // Removed: as a new connection to a missing file does, the driver makes an
  // empty database and the statement fails.
  fs::remove(db);
  Connection cn;
  cn.Open(cs);
  EXPECT_THROW(cn.Query(u"select 代码 from 客户"), DatabaseError);
}

TEST(PooledOdbcSessions, ACallThatFailedInsideAWriteLeavesTheNextOnACleanSession) {
  const fs::path db = MakeDatabase("failed_write.db", {});
  const Text cs = OverOdbc(db);
  FileOpenCounter opens(db.string());
  {
    Connection failed;
    failed.Open(cs);
    failed.BeginWriteTransaction();
    failed.Execute(u"insert into 客户 (代码) values ('半')");
    EXPECT_THROW(failed.Execute(u"insert into 没有的表 (代码) values ('x')"), DatabaseError);
  }  // released half-way through, as a failed call's connection is when it is replaced

  Connection next;
  next.Open(cs);
  next.Execute(u"insert into 客户 (代码) values ('整')");
  EXPECT_EQ(opens.Opens(), 1);  // both calls on the one kept session
  // Seen by another connection while `next` is still open: committed at once
  // (autocommit on), the half-done insert gone, and no lock held (no open
  // transaction), so another writer gets in.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.string().c_str(), &other), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "select group_concat(代码) from 客户", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), "整");
  sqlite3_finalize(st);
  EXPECT_EQ(sqlite3_exec(other, "begin immediate; insert into 客户 (代码) values ('他'); commit", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  EXPECT_EQ(next.Query(u"select 代码 from 客户").rows.size(), 2u);
  next.Close();
}

}  // namespace
}  // namespace order_service::db
