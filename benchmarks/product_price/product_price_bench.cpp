// Cost of one PVC card price lookup (price type 3): ReadSQL_CaseTJYP as a
// macro calls it (configuration read, a new connection, the customer's level,
// the selling and twin sheet rows with finishings), beside the same three
// statements on one already open sqlite3 connection, with 10,000 customers and
// a sheet of 50 quantities on four levels.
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
#include "order_service/prices/product_price_statements.h"
#include "order_service/schema/schema_setup.h"
#include "order_service/service/wstd.h"

namespace {

namespace fs = std::filesystem;
using common::Text;
using namespace order_service;
using bench::Exec;
using bench::Query;
namespace st = statements::product_price;

constexpr int kCustomers = 10000;
constexpr int kQuantities = 50;
const Text kCustomerTable = u"客户表";
const Text kOrderTable = u"订单表";
const Text kSheet = u"_PriceD";

// The project's schema with kCustomers customers on four levels and the PVC
// sheet and its twin: kQuantities base rows ("N张") and a row per level.
fs::path MakeDatabase() {
  const fs::path dir = fs::temp_directory_path() / "product-price-bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "prices.db";
  sqlite3* db = bench::CreateServiceDatabase(file, kCustomerTable, kOrderTable);
  const std::string customers = common::ToUtf8(kCustomerTable);
  Exec(db, "BEGIN");
  Exec(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
               std::to_string(kCustomers - 1) + ") INSERT INTO " + customers +
               " (客户代码,客户名称,会员级别) SELECT 'C' || printf('%05d', i) || 'X', '客户' || i,"
               " CASE i % 4 WHEN 0 THEN '零售价' WHEN 1 THEN '同行价/注册客户' WHEN 2 THEN '代理价/代理价/代理价/代理价'"
               " ELSE '注册客户' END FROM n");
  for (const char* suffix : {"_PriceD", "_PriceM"})
    for (int q = 1; q <= kQuantities; ++q)
      for (const char* level : {"", "#零售价", "#同行价", "#代理价"}) {
        // 数量, four products, eight finishings.
        std::string sql = "INSERT INTO " + customers + suffix + " VALUES ('" + std::to_string(q * 100) + "张" + level + "'";
        for (int c = 1; c <= 12; ++c) sql += "," + std::to_string(q * c);
        Exec(db, sql + ")");
      }
  Exec(db, "COMMIT");
  Exec(db, "ANALYZE");
  sqlite3_close(db);
  return file;
}

const fs::path& Database() {
  static const fs::path file = MakeDatabase();
  return file;
}

Text CustomerCode(long i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "C%05ldX", i % kCustomers);
  return common::FromUtf8(buf);
}

Text Quantity(long i) { return common::FromUtf8(std::to_string((i % kQuantities + 1) * 100) + "张"); }

// The whole method, as a macro calls it.
void BM_ReadSQL_CaseTJYP(benchmark::State& state) {
  const fs::path& file = Database();
  const fs::path windir = file.parent_path() / "windows";
  fs::create_directories(windir);
  std::ostringstream boxes;
  ConsoleHostOptions options;
  options.windows_directory = common::FromUtf8(windir.string());
  ConsoleHost host(options, boxes);
  std::ofstream(windir / "Qconfig.ini", std::ios::binary)
      << BuildConfigFile({u"sqlite:" + common::FromUtf8(file.string()), u"sa", u"pw", u"works", kOrderTable,
                          kCustomerTable});
  Wstd w(host);
  long i = 0;
  for (auto _ : state) {
    const Text result =
        w.ReadSQL_CaseTJYP(u"白卡PVC", Quantity(i), kSheet, 3, u"烫金 圆角", CustomerCode(i), u"2", u"1");
    ++i;
    if (result.empty()) state.SkipWithError("no price");
  }
}

// The same statements on one connection opened once: no configuration file,
// no connection per call, no recordsets, no number rules.
void BM_OpenSqlite(benchmark::State& state) {
  sqlite3* db = bench::OpenCompat(Database());
  long i = 0;
  const Text levels[] = {u"#零售价", u"#同行价", u"#代理价", u""};
  for (auto _ : state) {
    const Text key = Quantity(i) + levels[i % 4];
    bool found = Query(db, st::CustomerLevels(kCustomerTable, CustomerCode(i)));
    found = Query(db, st::SheetRow(kCustomerTable, kSheet, key)) && found;
    found = Query(db, st::TwinSheetRow(kCustomerTable, st::kThirdTypeSecond, key)) && found;
    ++i;
    if (!found) state.SkipWithError("no row");
  }
  sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_ReadSQL_CaseTJYP)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenSqlite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
