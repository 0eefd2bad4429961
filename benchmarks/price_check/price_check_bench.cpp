// The whole price check (every table read, every cell, level, ladder and
// list checked) on a database of 100,000 price rows: 100 levels in the card
// and flyer tables, three quantity sheets and their twins of 150 quantities
// with a row per level each, sticker tier lists and plate price lists, and
// 5,000 customers naming the levels. Clean data: nothing to report, every
// row still read and checked.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "benchmarks/open_sqlite.h"
#include "order_service/db/connection.h"
#include "order_service/price_check/price_check.h"

namespace {

namespace fs = std::filesystem;
using common::Text;
using bench::Exec;

constexpr int kLevels = 100;
constexpr int kQuantities = 150;
constexpr int kCustomers = 5000;
constexpr int kStickers = 2000;     // each with its purchase row
constexpr int kPlateRows = 4600;
const Text kCustomerTable = u"客户表";
const Text kOrderTable = u"订单表";

// Numbers 0 .. n-1 as a table n(i), for INSERT ... SELECT.
std::string Numbers(int n) {
  return "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n - 1) + ") ";
}

// A quantity sheet: per quantity a base row and a row per level; each
// column's price rises with the quantity.
void FillQuantitySheet(sqlite3* db, const std::string& table, const std::string& unit, int columns,
                       const std::string& column_list) {
  std::string values;
  for (int c = 0; c < columns; ++c) values += ", (q.i + 1) * " + std::to_string(10 + c) + " * (1 - l.i / 1000.0)";
  Exec(db, "WITH RECURSIVE q(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM q WHERE i < " + std::to_string(kQuantities - 1) +
               "), l(i) AS (SELECT -1 UNION ALL SELECT i + 1 FROM l WHERE i < " + std::to_string(kLevels - 1) +
               ") INSERT INTO " + table + " (数量" + column_list + ") SELECT ((q.i + 1) * 100) || '" + unit +
               "' || CASE WHEN l.i < 0 THEN '' ELSE '#L' || l.i END" + values + " FROM q, l");
}

const fs::path& Database() {
  static const fs::path file = [] {
    const fs::path dir = fs::temp_directory_path() / "price-check-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path f = dir / "orders.db";
    sqlite3* db = bench::CreateServiceDatabase(f, kCustomerTable, kOrderTable);
    const std::string u = common::ToUtf8(kCustomerTable);
    Exec(db, "BEGIN");
    Exec(db, Numbers(kCustomers) + "INSERT INTO " + u + " (客户代码,客户名称,会员级别,城市码,区域码) SELECT 'C' || i, 'C' || i,"
             " 'L' || (i % 100) || '/L' || ((i + 1) % 100) || '/L' || (i % 100) || '/L' || ((i + 2) % 100), '0571', '01' FROM n");
    Exec(db, "INSERT INTO " + u + " (客户代码,客户名称,会员级别,城市码,区域码) VALUES ('匿名客户','散客','L0','0571','00')");
    // Card tables: 23 prices per level, rising with the pack; cost below sale.
    for (const auto& [suffix, factor] : {std::pair{"_Price", 1.0}, std::pair{"_PriceB", 1.6}, std::pair{"_PriceH", 0.5},
                                         std::pair{"_PriceI", 0.8}}) {
      std::string values;
      for (int c = 0; c < 23; ++c) values += ", " + std::to_string((c + 1) * 10 * factor) + " * (1 - i / 1000.0)";
      Exec(db, Numbers(kLevels) + "INSERT INTO " + u + suffix + " SELECT 'L' || i" + values + " FROM n");
    }
    // Flyers: two weights of six batches, per level and side.
    for (const auto& [suffix, factor] : {std::pair{"_PriceN", 1.0}, std::pair{"_PriceP", 0.5}}) {
      std::string values;
      for (int c = 0; c < 12; ++c) values += ", " + std::to_string((c % 6 + 1) * 100 * factor) + " * (1 - n.i / 1000.0)";
      Exec(db, Numbers(kLevels) + "INSERT INTO " + u + suffix + " SELECT 'L' || n.i || s.side" + values +
                   " FROM n, (SELECT '单面' AS side UNION ALL SELECT '双面') s");
    }
    FillQuantitySheet(db, u + "_PriceK", "盒", 4, ",珠光纸名片,刚古纸名片,莱妮纸名片,牛皮纸名片");
    FillQuantitySheet(db, u + "_PriceJ", "盒", 4, ",珠光纸名片,刚古纸名片,莱妮纸名片,牛皮纸名片");
    const std::string envelope = ",红包,利是封,[#字烫金],[#字烫银],[#金粉底],[#银粉底],[#打金大码],[#打银大码]";
    FillQuantitySheet(db, u + "_PriceF", "个", 8, envelope);
    FillQuantitySheet(db, u + "_PriceL", "个", 8, envelope);
    const std::string pvc = ",白卡PVC,透明PVC,磨砂PVC,金卡PVC,[#烫金],[#烫银],[#压线],[#压双线],[#圆角],[#打孔],[#UV],[#击凸]";
    FillQuantitySheet(db, u + "_PriceD", "张", 12, pvc);
    FillQuantitySheet(db, u + "_PriceM", "张", 12, pvc);
    // Stickers with tier lists and their purchase rows; plate price lists.
    Exec(db, Numbers(kStickers) + "INSERT INTO " + u + "_PriceE (数量,不干胶,不干胶亮膜) SELECT 'S' || i, '500;60/1000;50/3000;40', '' FROM n"
             " UNION ALL SELECT 'S' || i || '进价', '500;40/1000;32/3000;25', '' FROM n");
    Exec(db, Numbers(kPlateRows) + "INSERT INTO " + u + "_PriceE (数量,不干胶,不干胶亮膜) SELECT 'U' || (i / 10) || '#' || ((i % 10) * 500), '',"
             " 'A=' || (30 - i % 10) || ';B=' || (45 - i % 10) || ';C=12' FROM n");
    Exec(db, "COMMIT");
    sqlite3_close(db);
    return f;
  }();
  return file;
}

void BM_PriceCheck(benchmark::State& state) {
  const Text conn = u"sqlite:" + common::FromUtf8(Database().string());
  long rows = 0;
  for (auto _ : state) {
    order_service::db::Connection cn;
    cn.Open(conn);
    const auto report = order_service::price_check::CheckPriceTables(cn, kCustomerTable);
    cn.Close();
    rows = 0;
    for (const auto& s : report.sheets)
      if (s.table != kCustomerTable) rows += static_cast<long>(s.rows);
    if (!report.findings.empty())
      state.SkipWithError(("the clean database has findings: " + common::ToUtf8(report.findings.front().problem)).c_str());
  }
  state.counters["price_rows"] = static_cast<double>(rows);
}

}  // namespace

BENCHMARK(BM_PriceCheck)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
