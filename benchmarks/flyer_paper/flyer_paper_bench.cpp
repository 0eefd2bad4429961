// Cost of one flyer quote: DMpaperEX as a macro calls it (configuration read,
// a new connection, the customer check, the level, two flyer price rows),
// beside the same statements on one already open sqlite3 connection, for a
// customer table of 10,000 customers.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "benchmarks/open_sqlite.h"
#include "order_service/config/config_file.h"
#include "order_service/db/connection.h"
#include "order_service/db/tsql_compat.h"
#include "order_service/host/console_host.h"
#include "order_service/prices/price_list_statements.h"
#include "order_service/schema/schema_setup.h"
#include "order_service/service/wstd.h"
#include "order_service/submission/submission_statements.h"

namespace {

namespace fs = std::filesystem;
using common::Text;
using namespace order_service;
using bench::Exec;
using bench::Query;

constexpr int kCustomers = 10000;
const Text kCustomerTable = u"客户表";
const Text kOrderTable = u"订单表";

// The project's schema, kCustomers customers on three levels (every fourth a
// new customer priced at the anonymous level), flyer rows per level and side.
const fs::path& Database() {
  static const fs::path file = [] {
    const fs::path dir = fs::temp_directory_path() / "flyer-paper-bench";
    fs::remove_all(dir);
    fs::create_directories(dir / "windows");
    const fs::path f = dir / "orders.db";
    sqlite3* db = bench::CreateServiceDatabase(f, kCustomerTable, kOrderTable);
    const std::string customers = common::ToUtf8(kCustomerTable);
    Exec(db, "BEGIN");
    Exec(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(kCustomers - 1) + ") INSERT INTO " + customers +
                 " (客户代码,客户名称,会员级别,城市码,区域码) SELECT 'C' || printf('%05d', i) || 'X', '客户' || i,"
                 " CASE i % 4 WHEN 0 THEN '零售价' WHEN 1 THEN '同行价/注册客户' WHEN 2 THEN '代理价' ELSE '新增客户' END,"
                 " '0571', '01' FROM n");
    Exec(db, "INSERT INTO " + customers + " (客户代码,客户名称,会员级别,城市码,区域码) VALUES ('匿名客户','散客','零售价','0571','00')");
    for (const char* suffix : {"_PriceN", "_PriceP"})
      for (const char* level : {"零售价", "同行价", "代理价"})
        for (const char* sides : {"单面", "双面"}) {
          std::string sql = "INSERT INTO " + customers + suffix + " VALUES ('" + level + sides + "'";
          for (int c = 1; c <= 12; ++c) sql += "," + std::to_string(c * 50);
          Exec(db, sql + ")");
        }
    Exec(db, "COMMIT");
    Exec(db, "ANALYZE");
    sqlite3_close(db);
    return f;
  }();
  return file;
}

Text CustomerCode(long i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "C%05ldX", i % kCustomers);
  return common::FromUtf8(buf);
}

// The whole method, as a macro calls it.
void BM_DMpaperEX(benchmark::State& state) {
  const fs::path& file = Database();
  const fs::path windir = file.parent_path() / "windows";
  std::ostringstream boxes;
  ConsoleHostOptions options;
  options.windows_directory = common::FromUtf8(windir.string());
  ConsoleHost host(options, boxes);
  std::ofstream(windir / "Qconfig.ini", std::ios::binary) << BuildConfigFile(
      {u"sqlite:" + common::FromUtf8(file.string()), u"sa", u"pw", u"works", kOrderTable, kCustomerTable});
  Wstd w(host);
  long i = 0;
  for (auto _ : state) {
    const Text result = w.DMpaperEX(CustomerCode(i++), u"16", u"157g", u"17500", u"单面");
    if (result.find(u'|') == Text::npos) state.SkipWithError(common::ToUtf8(result).c_str());
  }
}

// The same statements on one connection opened once: no configuration file,
// no connection per call, no recordsets, no arithmetic.
void BM_OpenSqlite(benchmark::State& state) {
  sqlite3* db = bench::OpenCompat(Database());
  long i = 0;
  for (auto _ : state) {
    const Text code = CustomerCode(i);
    Query(db, statements::CustomerExists(kCustomerTable, code));
    Query(db, statements::CustomerLevel(kCustomerTable, code));
    if (i++ % 4 == 3) Query(db, statements::AnonymousLevel(kCustomerTable));
    for (const char16_t* suffix : {statements::kFlyerSalePrices, statements::kFlyerSecondPrices})
      Query(db, statements::FlyerPriceRow(kCustomerTable, suffix, u"157g", u"零售价单面"));
  }
  sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_DMpaperEX)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenSqlite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
