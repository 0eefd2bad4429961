// The service's tables created on a fresh SQLite file through the database
// layer: the service's own statements find the demo rows, existing tables are
// refused unless replaced and their rows deleted only with their count
// confirmed, a failed creation leaves nothing behind, and the lookups are
// served by indexes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "order_service/db/connection.h"
#include "order_service/db/database_error.h"
#include "order_service/schema/ddl_writer.h"
#include "order_service/schema/dialect.h"
#include "order_service/schema/schema_check.h"
#include "order_service/schema/schema_setup.h"
#include "order_service/schema/service_tables.h"

namespace order_service::schema {
namespace {

using common::Text;

const TableNames kNames{u"客户资料", u"订单记录"};
const SetupOptions kWithDemo{/*demo=*/true, /*force=*/false};

class SchemaSqliteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db";
    std::remove(path_.c_str());
    cn_.Open(u"sqlite:" + common::FromUtf8(path_), db::OpenMode::kCreate);
  }
  void TearDown() override { cn_.Close(); }

  // The first cell of the first row, as the service reads it.
  std::string First(const std::string& sql) {
    const db::ResultRows r = cn_.Query(common::FromUtf8(sql));
    if (r.rows.empty()) return "<no row>";
    return common::ToUtf8(r.rows[0][0].AsText(r.columns[0]));
  }
  size_t RowCount(const std::string& sql) { return cn_.Query(common::FromUtf8(sql)).rows.size(); }

  std::string path_;
  db::Connection cn_;
};

TEST_F(SchemaSqliteTest, ServiceStatementsReadTheDemoPrintWorks) {
  CreateServiceTables(cn_, Dialect::kSqlite, kNames, kWithDemo);
  struct Case {
    const char* sql;
    const char* first;
  };
  const Case cases[] = {
      // Customer check: LIKE and = ignore letter case, = ignores trailing spaces.
      {"Select 客户代码 from 客户资料 where 客户代码 like 'a0001星光广告'", "A0001星光广告"},
      {"Select 会员级别,城市码,区域码 from 客户资料 where 客户代码='a0002彩虹图文  '", "代理价/同行价/代理价/同行价"},
      {"Select 会员级别,城市码 from 客户资料 where 客户代码='匿名客户'", "零售价"},
      {"Select max(序号) from 客户资料", "7"},
      {"Select 客户代码 from 客户资料 where 客户名称 like 'C0005%'", "C0005新客户图文"},
      // Duplicate lookup: the 02:15 order counts for the business date before.
      {"Select 客户代码,订单编号 from 订单记录 where 客户代码 like 'B0003新世纪设计' and 订单编号 like '240506-01' "
       "and 下单日期 between '2024-05-06 00:00:00' And '2024-05-06 23:59:59'",
       "B0003新世纪设计"},
      {"Select 客户代码,订单编号 from 订单记录 where 客户代码 like 'B0003新世纪设计' and 订单编号 like '240506-01' "
       "and 下单日期 between '2024-05-07 00:00:00' And '2024-05-07 23:59:59'",
       "<no row>"},
      {"Select 二盒 from 客户资料_Price where 客户级别='同行价'", "25.5"},
      {"Select 五盒膜 from 客户资料_PriceB where 客户级别='零售价'", "144"},
      {"Select 十盒 from 客户资料_PriceH where 客户级别='代理价'", "66"},
      {"Select 打码 from 客户资料_PriceI where 客户级别='同行价'", "1.65"},
      {"Select 刚古纸名片 from 客户资料_PriceK where 数量 ='2盒#同行价'", "46.75"},
      {"Select 刚古纸名片 from 客户资料_PriceJ where 数量='2盒'", "30.25"},
      {"Select 透明PVC from 客户资料_PriceD where 数量='500张#代理价'", "375"},
      {"Select 红包 from 客户资料_PriceL where 数量='1000个'", "330"},
      {"Select 不干胶 from 客户资料_PriceE WHERE 数量 LIKE 'PVC不干胶进价'", "500;40/1000;32/3000;25"},
      {"Select 不干胶亮膜 from 客户资料_PriceE WHERE 数量 LIKE '印刷一厂#1000'", "海德堡四开=26;小森对开=38;单色机=10"},
      {"select 隐藏客户代码 from 客户资料_PriceE where 数量 like '系数%'", "H0006样品部"},
      {"Select 五百张250g from 客户资料_PriceN where 客户级别='同行价双面'", "198.9"},
      {"Select 一万张157g from 客户资料_PriceP where 客户级别='零售价单面'", "550"},
      {"select isnull(sum(金额),0) as 纸钱合计,isnull(sum(数量),0) as 纸张总数 from 订单记录_WorkMnger_Paper "
       "where 订单记录_WorkMnger_Paper.客户名 like '本厂' and 订单记录_WorkMnger_Paper.纸张类别 like '铜版纸' "
       "and 订单记录_WorkMnger_Paper.纸张名称 like '157g铜版纸'",
       "2800"},
      {"Select 印工 from 客户资料_PBinfo where 编号='2A0602'", "60"},
  };
  for (const Case& c : cases) EXPECT_EQ(First(c.sql), c.first) << c.sql;
}

TEST_F(SchemaSqliteTest, PriceSheetColumnsListInTheirOrder) {
  CreateServiceTables(cn_, Dialect::kSqlite, kNames, {});
  // The option lists are built from the catalogue in column order.
  const db::ResultRows r = cn_.Query(u"Select Name from SysColumns Where id=Object_Id('客户资料_PriceD')");
  Text names;
  for (const auto& row : r.rows) names += row[0].AsText(u"Name") + u"|";
  EXPECT_EQ(common::ToUtf8(names),
            "数量|白卡PVC|透明PVC|磨砂PVC|金卡PVC|#烫金|#烫银|#压线|#压双线|#圆角|#打孔|#UV|#击凸|");
}

TEST_F(SchemaSqliteTest, ServiceInsertsTakeTheirValues) {
  CreateServiceTables(cn_, Dialect::kSqlite, kNames, kWithDemo);
  // The order insert puts 款数 and 占位 in quotes and the amounts bare.
  cn_.Execute(
      u"insert into 订单记录 (下单日期,客户代码,密码,类别,订单编号,名称规格,单双面,有无覆膜,数量,款数,占位,备注,重印,"
      u"单价,合计,订单状态,支付状态,城市码,区域码,外协厂,成本) values ('2024-05-08 11:00:00','K0004快印坊','947315',"
      u"'名片','X1','名片','单面','无',2,'3','1','','', 15.00,30,'已分割','','0573','03','',16.5)");
  EXPECT_EQ(First("Select max(ID) from 订单记录"), "4");
  EXPECT_EQ(First("Select 款数*2 from 订单记录 where 订单编号='X1'"), "6");
  // 款数 and 占位 are texts: what the macro sent is what is stored.
  cn_.Execute(u"update 订单记录 set 款数='2款', 占位='08' where 订单编号='X1'");
  EXPECT_EQ(First("Select 款数 || '/' || 占位 from 订单记录 where 订单编号='X1'"), "2款/08");
  cn_.Execute(u"insert into 客户资料 (注册日期,客户名称,客户代码,登陆密码,联系电话,联系地址,联系人,QQ号,物流,会员级别,"
              u"城市码,区域码,客服人员) values ('2024-05-08','K0008小马','K0008小马','1','2','3','4','5','6','同行价',"
              u"'0571','01','王芳')");
  EXPECT_EQ(First("Select 序号 from 客户资料 where 客户代码='K0008小马'"), "8");
  // One row per customer code, whatever the letter case.
  EXPECT_THROW(cn_.Execute(u"insert into 客户资料 (客户代码) values ('k0008小马')"), db::DatabaseError);
}

TEST_F(SchemaSqliteTest, ExistingTablesAreRefusedUnlessForced) {
  CreateServiceTables(cn_, Dialect::kSqlite, kNames, kWithDemo);
  cn_.Execute(u"delete from 客户资料 where 客户代码 like 'A%'");
  try {
    CreateServiceTables(cn_, Dialect::kSqlite, kNames, kWithDemo);
    FAIL() << "existing tables were not refused";
  } catch (const TablesExistError& e) {
    EXPECT_EQ(e.tables().size(), ServiceTables(kNames).size());
  }
  EXPECT_EQ(First("Select count(*) from 客户资料"), "5");  // untouched
}

// --force deletes rows only when their number was confirmed: a missing or
// wrong count refuses and leaves every row; the exact count replaces the
// tables and reports what they held.
TEST_F(SchemaSqliteTest, ReplacingDeletesOnlyTheConfirmedNumberOfRows) {
  CreateServiceTables(cn_, Dialect::kSqlite, kNames, kWithDemo);
  cn_.Execute(u"delete from 订单记录 where ID > 1");  // one order left
  const std::vector<TableRows> held = CountRows(cn_, Dialect::kSqlite, ExistingServiceTables(cn_, Dialect::kSqlite, kNames));
  const uint64_t total = TotalRows(held);
  ASSERT_GT(total, 1u);
  for (const uint64_t confirmed : {uint64_t{0}, total - 1, total + 1}) {
    try {
      CreateServiceTables(cn_, Dialect::kSqlite, kNames, {true, true, confirmed});
      ADD_FAILURE() << "replaced with " << confirmed << " rows confirmed";
    } catch (const RowsNotConfirmedError& e) {
      EXPECT_EQ(e.total(), total);
      EXPECT_EQ(e.confirmed(), confirmed);
      ASSERT_EQ(e.counts().size(), ServiceTables(kNames).size());
      EXPECT_EQ(common::ToUtf8(e.counts()[1].table), "订单记录");
      EXPECT_EQ(e.counts()[1].rows, 1u);
    }
    EXPECT_EQ(First("Select count(*) from 订单记录"), "1") << confirmed;
    EXPECT_EQ(TotalRows(CountRows(cn_, Dialect::kSqlite, ExistingServiceTables(cn_, Dialect::kSqlite, kNames))), total);
  }
  const SetupResult replaced = CreateServiceTables(cn_, Dialect::kSqlite, kNames, {true, true, total});
  EXPECT_EQ(TotalRows(replaced.replaced), total);
  EXPECT_EQ(replaced.created, ServiceTables(kNames).size());
  EXPECT_EQ(First("Select count(*) from 订单记录"), "3");  // the demo's orders again

  // Tables without rows are replaced with nothing to confirm.
  for (const TableRows& t : CountRows(cn_, Dialect::kSqlite, ExistingServiceTables(cn_, Dialect::kSqlite, kNames)))
    cn_.Execute(u"delete from " + QuoteName(Dialect::kSqlite, t.table));
  const SetupResult empty = CreateServiceTables(cn_, Dialect::kSqlite, kNames, {false, true, 0});
  EXPECT_EQ(empty.replaced.size(), ServiceTables(kNames).size());
  EXPECT_EQ(TotalRows(empty.replaced), 0u);
}

TEST_F(SchemaSqliteTest, FailedCreationLeavesNoTableBehind) {
  // An index of another table already holds the name the order table's index needs.
  cn_.Execute(u"create table 其他 (a TEXT)");
  cn_.Execute(u"create index \"IX_订单记录_1\" on 其他 (a)");
  EXPECT_THROW(CreateServiceTables(cn_, Dialect::kSqlite, kNames, kWithDemo), db::DatabaseError);
  EXPECT_TRUE(ExistingServiceTables(cn_, Dialect::kSqlite, kNames).empty());
}

// The query plan of each statement names an index search, not a scan.
void ExpectIndexSearch(db::Connection& cn, const std::vector<const char*>& lookups) {
  for (const char* sql : lookups) {
    const db::ResultRows plan = cn.Query(u"EXPLAIN QUERY PLAN " + common::FromUtf8(sql));
    std::string detail;
    for (const auto& row : plan.rows) detail += common::ToUtf8(row.back().AsText(u"detail")) + "; ";
    EXPECT_EQ(detail.rfind("SEARCH", 0), 0u) << sql << "\n  plan: " << detail;
    EXPECT_NE(detail.find("INDEX"), std::string::npos) << sql << "\n  plan: " << detail;
  }
}

TEST_F(SchemaSqliteTest, EqualityLookupsAreServedByIndexes) {
  CreateServiceTables(cn_, Dialect::kSqlite, kNames, kWithDemo);
  ExpectIndexSearch(cn_, {
                             "Select 客户代码 from 客户资料 where 客户代码='A0001星光广告'",
                             "Select 客户代码 from 客户资料 where 客户名称='A0001星光广告'",
                             "Select 二盒 from 客户资料_Price where 客户级别='同行价'",
                             "Select 刚古纸名片 from 客户资料_PriceK where 数量 ='2盒#同行价'",
                             "Select 五百张157g from 客户资料_PriceN where 客户级别='同行价单面'",
                         });
}

// Disabled: the database layer registers its own like() (for T-SQL's [set]
// patterns), and SQLite narrows LIKE to an index range only for its built-in
// one, so these lookups scan. The indexes serve them once the statement also
// carries the range of its literal prefix (客户代码 >= 'A0001' and < 'A0002').
TEST_F(SchemaSqliteTest, LikeLookupsAreServedByIndexes) {
  CreateServiceTables(cn_, Dialect::kSqlite, kNames, kWithDemo);
  ExpectIndexSearch(cn_, {
                             "Select 客户代码 from 客户资料 where 客户代码 like 'A0001星光广告'",
                             "Select 客户代码,订单编号 from 订单记录 where 客户代码 like 'A0001星光广告' and 订单编号 "
                             "like '240506-01' and 下单日期 between '2024-05-06 00:00:00' And '2024-05-06 23:59:59'",
                             // Matched literally, as the checks that decide a write do.
                             "Select 客户代码 from 客户资料 where 客户代码 like 'A0001星光广告' ESCAPE '\\'",
                             "Select 客户代码,订单编号 from 订单记录 where 客户代码 like 'A0001星光广告' ESCAPE '\\' and "
                             "订单编号 like '240506-01' ESCAPE '\\' and 下单日期 between '2024-05-06 00:00:00' And "
                             "'2024-05-06 23:59:59'",
                         });
}

// SQL Server's script: the database with its collation first, a 下单日期 that
// reads "YYYY-MM-DD HH:MM:SS" the same under every DATEFORMAT, and texts for
// the quoted 款数 and 占位. SQLite's says what its tables need.
TEST(DdlScript, NamesWhatEachDatabaseNeeds) {
  const std::string ss = common::ToUtf8(DdlScript(Dialect::kSqlServer, ServiceTables(kNames), u"印务"));
  for (const char* piece : {"CREATE DATABASE [印务] COLLATE Chinese_PRC_CI_AS;\nGO\nUSE [印务];\nGO\n",
                            "[下单日期] datetime2(0)", "[款数] nvarchar(255)", "[占位] nvarchar(255)"})
    EXPECT_NE(ss.find(piece), std::string::npos) << piece;
  EXPECT_EQ(ss.find("datetime,"), std::string::npos);
  EXPECT_LT(ss.find("CREATE DATABASE"), ss.find("CREATE TABLE"));
  EXPECT_EQ(common::ToUtf8(DdlScript(Dialect::kSqlServer, ServiceTables(kNames))).find("CREATE DATABASE"),
            std::string::npos);
  const std::string lite = common::ToUtf8(DdlScript(Dialect::kSqlite, ServiceTables(kNames)));
  EXPECT_NE(lite.find("kvx_tsql compatibility extension"), std::string::npos);
  EXPECT_NE(lite.find("\"款数\" TEXT COLLATE TSQL_CI"), std::string::npos);
}

// A table made by other hands with a code column of numeric affinity: db
// check names it (SQLite would store the code 000123 as 123), and nothing
// on the tables the service makes.
TEST_F(SchemaSqliteTest, ColumnsWhoseTypesChangeValuesAreNamed) {
  CreateServiceTables(cn_, Dialect::kSqlite, kNames, kWithDemo);
  EXPECT_TRUE(MistypedServiceColumns(cn_, Dialect::kSqlite, kNames).empty());
  cn_.Execute(u"drop table 订单记录");
  cn_.Execute(u"create table 订单记录 (ID integer primary key, 下单日期 numeric, 客户代码 text, 密码 text, 类别 text, "
              u"订单编号 integer, 名称规格 text, 单双面 text, 有无覆膜 text, 数量 real, 款数 text, 占位 text, 备注 text, "
              u"重印 text, 单价 real, 合计 real, 订单状态 text, 支付状态 text, 城市码 varchar(10), 区域码 text, "
              u"外协厂 text, 成本 int)");
  EXPECT_TRUE(MissingServicePieces(cn_, Dialect::kSqlite, kNames).empty());
  const std::vector<ColumnProblem> problems = MistypedServiceColumns(cn_, Dialect::kSqlite, kNames);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].column, u"下单日期");
  EXPECT_EQ(problems[1].column, u"订单编号");
  EXPECT_TRUE(common::EqualsIgnoringAsciiCase(problems[1].type, u"integer")) << common::ToUtf8(problems[1].type);
  EXPECT_NE(problems[1].advice.find(u"000123"), Text::npos);
}

// SQL Server's types, read from INFORMATION_SCHEMA, judged by what the
// service writes into each column.
TEST(ColumnTypeProblems, SqlServerTypesThatChangeResults) {
  const TableDef orders = OrderTable(kNames);
  const struct {
    const char16_t* column;
    const char16_t* type;
    const char16_t* advice_part;  // nullptr: no problem
  } cases[] = {
      {u"下单日期", u"datetime", u"datetime2(0)"},
      {u"下单日期", u"smalldatetime", u"datetime2(0)"},
      {u"下单日期", u"datetime2", nullptr},
      {u"客户代码", u"varchar", u"nvarchar"},
      {u"备注", u"text", u"nvarchar"},
      {u"客户代码", u"nvarchar", nullptr},
      {u"合计", u"int", u"decimals"},
      {u"单价", u"decimal", nullptr},
      {u"ID", u"bigint", nullptr},
  };
  for (const auto& c : cases) {
    const auto problems = ColumnTypeProblems(Dialect::kSqlServer, orders, {{c.column, c.type}});
    ASSERT_EQ(problems.size(), c.advice_part ? 1u : 0u) << common::ToUtf8(c.column) << " " << common::ToUtf8(c.type);
    if (c.advice_part) {
      EXPECT_NE(problems[0].advice.find(c.advice_part), Text::npos) << common::ToUtf8(problems[0].advice);
    }
  }
  const auto date = ColumnTypeProblems(Dialect::kSqlServer, CustomerTable(kNames), {{u"注册日期", u"datetime"}});
  ASSERT_EQ(date.size(), 1u);
  EXPECT_NE(date[0].advice.find(u"make it date"), Text::npos);
}

// A collation whose code page is not 936, or that tells case apart, is named.
TEST(CollationProblems, CodePageAndCaseSensitivity) {
  const struct {
    CollationFacts collation;
    size_t problems;
  } cases[] = {
      {{u"Chinese_PRC_CI_AS", 936, 196609}, 0},
      {{u"Chinese_PRC_90_CI_AI", 936, 3}, 0},
      {{u"Chinese_PRC_CS_AS", 936, 196608}, 1},
      {{u"SQL_Latin1_General_CP1_CI_AS", 1252, 196609}, 1},
      {{u"Latin1_General_CS_AS", 1252, 0}, 2},
  };
  for (const auto& c : cases) {
    const auto problems = CollationProblems(c.collation);
    EXPECT_EQ(problems.size(), c.problems) << common::ToUtf8(c.collation.name);
    for (const Text& p : problems) EXPECT_NE(p.find(c.collation.name), Text::npos);
  }
}

TEST(DialectOfServer, TellsTheEngineFromTheConfiguredServer) {
  struct Case {
    const char16_t* server;
    Dialect dialect;
  };
  const Case cases[] = {
      {u"sqlite:/srv/orders.db", Dialect::kSqlite},
      {u" SQLite:C:\\data\\orders.db", Dialect::kSqlite},
      {u"odbc:Driver=SQLite3;Database=/srv/orders.db;LoadExt=kvx_tsql.so", Dialect::kSqlite},
      {u"odbc:Driver=FreeTDS;Server=10.0.0.5;Port=1433", Dialect::kSqlServer},
      {u"PRINTSRV\\SQLEXPRESS", Dialect::kSqlServer},
      {u"192.168.1.20", Dialect::kSqlServer},
  };
  for (const Case& c : cases) EXPECT_EQ(DialectOfServer(c.server), c.dialect) << common::ToUtf8(c.server);
}

}  // namespace
}  // namespace order_service::schema
