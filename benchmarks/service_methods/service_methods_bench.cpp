// Every database method of WSTD as a macro calls it - configuration, a new
// connection, the statements, the values read as the service reads them -
// beside the same statements on one sqlite3 connection opened once (the
// floor), on the demo print works grown to 10,000 customers and 50,000
// orders; the run ends with each method's service CPU, floor CPU and ratio.
// Then the physical connections the SQLite ODBC driver opens for 1,000
// consecutive calls through unixODBC.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "benchmarks/open_sqlite.h"
#include "benchmarks/ratio_reporter.h"
#include "common/text.h"
#include "order_service/config/config_file.h"
#include "order_service/customers/customer_statements.h"
#include "order_service/host/console_host.h"
#include "order_service/orders/order_statements.h"
#include "order_service/orders/withdrawal_key.h"
#include "order_service/prices/price_list_statements.h"
#include "order_service/prices/product_price_statements.h"
#include "order_service/schema/schema_setup.h"
#include "order_service/service/wstd.h"
#include "order_service/stock/plate_price_list.h"
#include "order_service/stock/stock_statements.h"
#include "order_service/submission/submission_statements.h"
#include "tests/order_service/db/file_open_counter.h"

namespace {

namespace fs = std::filesystem;
using common::Text;
using namespace order_service;
namespace st = statements;
namespace pp = statements::product_price;

constexpr int kCustomers = 10000;
constexpr int kOrders = 50000;
const Text kCustomerTable = u"客户表";
const Text kOrderTable = u"订单表";
const Text kToday = u"2024-05-17";  // the business date of the fixed clock
const common::DateTime kNow{2024, 5, 17, 10, 0, 0};

fs::path Dir() { return fs::temp_directory_path() / "service-methods-bench"; }

// The demo print works, with kCustomers more customers and kOrders orders
// over 100 days up to today (every 50th today).
const fs::path& Database() {
  static const fs::path file = [] {
    fs::remove_all(Dir());
    fs::create_directories(Dir());
    const fs::path f = Dir() / "orders.db";
    schema::InitServiceDatabase(u"sqlite:" + common::FromUtf8(f.string()), schema::Dialect::kSqlite,
                                {kCustomerTable, kOrderTable}, {true, false});
    sqlite3* db = bench::OpenCompat(f);
    const std::string customers = common::ToUtf8(kCustomerTable), orders = common::ToUtf8(kOrderTable);
    bench::Exec(db, "BEGIN");
    bench::Exec(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                        std::to_string(kCustomers - 1) + ") INSERT INTO " + customers +
                        " (注册日期,客户名称,客户代码,会员级别,城市码,区域码,联系地址) SELECT '2023-01-01', '客户' || i,"
                        " 'C' || printf('%05d', i) || 'X', CASE i % 3 WHEN 0 THEN '零售价' WHEN 1 THEN '同行价' ELSE"
                        " '代理价' END, '0571', '01', '杭州市' || i || '号' FROM n");
    bench::Exec(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                        std::to_string(kOrders - 1) + ") INSERT INTO " + orders +
                        " (下单日期,客户代码,密码,类别,订单编号,名称规格,单双面,有无覆膜,数量,款数,占位,备注,重印,单价,合计,"
                        "订单状态,支付状态,城市码,区域码,外协厂,成本) SELECT CASE WHEN i % 50 = 0 THEN '2024-05-17 09:00:00'"
                        " ELSE strftime('%Y-%m-%d 10:00:00', '2024-05-16', '-' || (i % 100) || ' days') END,"
                        " CASE WHEN i % 500 = 0 THEN 'A0001星光广告' ELSE 'C' || printf('%05d', i % " +
                        std::to_string(kCustomers) + ") || 'X' END, '947315', '名片', 'B' || i, '名片', '单面', '无', 30,"
                        " '1', '1', '', '', 5.2, 155, '已分割', '', '0571', '01', '', 93 FROM n");
    bench::Exec(db, "COMMIT");
    bench::Exec(db, "ANALYZE");
    sqlite3_close(db);
    return f;
  }();
  return file;
}

// A Windows directory whose Qconfig.ini names server, written long before the
// calls as an installed one is.
Text WindowsDirectory(const std::string& name, const Text& server) {
  const fs::path windir = Dir() / name;
  fs::create_directories(windir);
  const fs::path ini = windir / "Qconfig.ini";
  std::ofstream(ini, std::ios::binary) << BuildConfigFile({server, u"sa", u"pw", u"works", kOrderTable, kCustomerTable});
  fs::last_write_time(ini, fs::file_time_type::clock::now() - std::chrono::hours(1));
  return common::FromUtf8(windir.string());
}

// The service as a macro holds it: one object, calls one after another.
struct Service {
  explicit Service(const Text& server) {
    ConsoleHostOptions options;
    options.windows_directory = WindowsDirectory(server.rfind(u"odbc:", 0) == 0 ? "odbc" : "embedded", server);
    options.now = kNow;
    host = std::make_unique<ConsoleHost>(options, boxes);
    w = std::make_unique<Wstd>(*host);
  }
  std::ostringstream boxes;
  std::unique_ptr<ConsoleHost> host;
  std::unique_ptr<Wstd> w;
};

Service& Embedded() {
  static Service s(u"sqlite:" + common::FromUtf8(Database().string()));
  return s;
}

// Runs sql on db in the form the database layer hands SQLite and reads every
// column of every row; the number of rows.
int QueryAll(sqlite3* db, const Text& sql) {
  sqlite3_stmt* stmt = nullptr;
  const std::string utf8 = common::ToUtf8(order_service::db::AdaptForSqlite(sql));
  if (sqlite3_prepare_v2(db, utf8.c_str(), -1, &stmt, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  int rows = 0, rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    ++rows;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
  return rows;
}

sqlite3* Floor() {
  static sqlite3* db = [] {
    sqlite3* h = bench::OpenCompat(Database());
    sqlite3_busy_timeout(h, 5000);
    return h;
  }();
  return db;
}

// A customer's first price level as the service resolves it.
Text FirstLevel(const Text& code) {
  sqlite3_stmt* stmt = nullptr;
  const std::string sql = "select 会员级别 from " + common::ToUtf8(kCustomerTable) + " where 客户代码 = '" +
                          common::ToUtf8(code) + "'";
  sqlite3_prepare_v2(Floor(), sql.c_str(), -1, &stmt, nullptr);
  Text level;
  if (sqlite3_step(stmt) == SQLITE_ROW)
    level = common::FromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  return Embedded().w->GetVIP(common::TrimSpaces(level), 1);
}

// A name no earlier call of any run used.
Text Unique(const char16_t* prefix) {
  static const std::string run = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000);
  static long made = 0;
  return prefix + common::FromUtf8(run + "-" + std::to_string(++made));
}

struct Method {
  const char* name;
  std::function<bool(Wstd&, long)> service;  // false: the call did not give its normal result
  std::function<void(sqlite3*, long)> floor;
};

std::vector<Method> Methods() {
  const Text A1 = u"A0001星光广告", A2 = u"A0002彩虹图文";
  const Text a1_level = FirstLevel(A1), a2_level = FirstLevel(A2);
  const Text& C = kCustomerTable;
  const Text& O = kOrderTable;
  return {
      {"WStoudiEX",
       [=](Wstd& w, long) {
         Text codes = A1, heshu = u"30";
         const Text r = w.WStoudiEX(codes, u"名片", u"单面", u"过膜", heshu, u"1", u"1", u"", u"", Unique(u"S"),
                                    u"名片", false, u"烫金", 0, u"", 0, false, 0);
         return !r.empty() && r[0] == u'(';
       },
       [=](sqlite3* db, long) {
         const Text number = Unique(u"F");
         QueryAll(db, st::CustomerExists(C, A1));
         bench::Exec(db, "BEGIN IMMEDIATE");
         QueryAll(db, st::SameDayOrders(O, A1, number, kToday));
         QueryAll(db, st::CustomerLevel(C, A1));
         for (const char16_t* s : {st::kSalePrices, st::kSalePricesB, st::kCostPrices, st::kCostPricesB})
           QueryAll(db, st::CardPriceRow(C, s, a1_level));
         st::OrderRow row{u"2024-05-17 10:00:00", A1, u"名片", number, u"名片", u"单面", u"过膜", u"30", u"1", u"1",
                          u"", u"", u"5.20", u"165", u"0571", u"01", u"", u"99"};
         QueryAll(db, st::InsertOrder(O, row));
         bench::Exec(db, "COMMIT");
       }},
      {"ReadSQL_CaseTJYP_type3",
       [=](Wstd& w, long) {
         return w.ReadSQL_CaseTJYP(u"白卡PVC", u"500张", u"_PriceD", 3, u"烫金 圆角", A2, u"2", u"1").find(u'|') !=
                Text::npos;
       },
       [=](sqlite3* db, long) {
         const Text key = u"500张" + (a2_level == u"注册客户" || a2_level == u"新增客户" ? Text() : u"#" + a2_level);
         QueryAll(db, pp::CustomerLevels(C, A2));
         QueryAll(db, pp::SheetRow(C, u"_PriceD", key));
         QueryAll(db, pp::TwinSheetRow(C, pp::kThirdTypeSecond, key));
       }},
      {"DMpaperEX",
       [=](Wstd& w, long) { return w.DMpaperEX(A1, u"16", u"157g", u"17500", u"单面").find(u'|') != Text::npos; },
       [=](sqlite3* db, long) {
         QueryAll(db, st::CustomerExists(C, A1));
         QueryAll(db, st::CustomerLevel(C, A1));
         for (const char16_t* s : {st::kFlyerSalePrices, st::kFlyerSecondPrices})
           QueryAll(db, st::FlyerPriceRow(C, s, u"157g", a1_level + u"单面"));
       }},
      {"LoadVIPs",
       [](Wstd& w, long) {
         VariantArray re;
         w.LoadVIPs(re);
         return re.items.size() > 1;
       },
       [=](sqlite3* db, long) { QueryAll(db, st::LevelList(C)); }},
      {"GetPvcInfo", [](Wstd& w, long) { return !w.GetPvcInfo().empty(); },
       [=](sqlite3* db, long) {
         QueryAll(db, st::SheetColumns(C, st::kPvcSheet));
         QueryAll(db, st::SheetQuantities(C, st::kPvcSheet));
       }},
      {"REGSQL_User",
       [](Wstd& w, long) {
         const Text name = Unique(u"注册");
         return w.REGSQL_User(name, u"", u"654321", u"13805710009", u"杭州市上城区解放路66号", u"吴刚", u"韵达",
                              u"同行价", u"10001009", u"0571", u"03", u"王芳") == name;
       },
       [=](sqlite3* db, long) {
         const Text name = Unique(u"底");
         bench::Exec(db, "BEGIN IMMEDIATE");
         QueryAll(db, st::CustomersNamed(C, name));
         st::CustomerRow row{u"2024-05-17", name, u"654321", u"13805710009", u"杭州市上城区解放路66号", u"吴刚",
                             u"10001009", u"韵达", u"同行价", u"0571", u"03", u"王芳"};
         QueryAll(db, st::InsertCustomer(C, row));
         bench::Exec(db, "COMMIT");
       }},
      {"WSGetuserPon", [](Wstd& w, long) { return !w.WSGetuserPon(u"A0001").empty(); },
       [=](sqlite3* db, long) { QueryAll(db, st::LatestOrderCandidates(O, u"A0001", kToday)); }},
      {"GetHideuser", [](Wstd& w, long) { return !w.GetHideuser(st::kHiddenCodeRequest).empty(); },
       [=](sqlite3* db, long) { QueryAll(db, st::HiddenCustomer(C, st::kHiddenCodeColumn)); }},
      {"Code2Names",
       [](Wstd& w, long i) { return !w.Code2Names(u"客户" + common::FromUtf8(std::to_string(i % kCustomers))).empty(); },
       [=](sqlite3* db, long i) {
         QueryAll(db, st::CustomerOfName(C, u"客户" + common::FromUtf8(std::to_string(i % kCustomers))));
       }},
      {"WSView",
       [](Wstd& w, long) {
         VariantArray list;
         w.WSView(u"A0001", list);
         return list.items.size() > 1;
       },
       [=](sqlite3* db, long) { QueryAll(db, st::DayOrdersOfPrefix(O, u"A0001", kToday)); }},
      {"HELPView",
       [](Wstd& w, long) {
         VariantArray list;
         w.HELPView(u"图文", list);
         return list.items.size() > 1;
       },
       [=](sqlite3* db, long) { QueryAll(db, st::CustomersContaining(C, u"图文")); }},
      {"DELrecd",
       [](Wstd& w, long) {
         Text key = u"A0001星光广告F2405179999999999";
         return w.DELrecd(key);
       },
       [=](sqlite3* db, long) {
         const WithdrawalKey key = SplitWithdrawalKey(u"A0001星光广告F2405179999999999");
         QueryAll(db, st::DeleteDayOrder(O, key.customer_code, key.order_number, kToday));
       }},
      {"PaperSAVING", [](Wstd& w, long) { return w.PaperSAVING(u"本厂", u"铜版纸", u"157g铜版纸", 1200) > 0; },
       [=](sqlite3* db, long) { QueryAll(db, st::PaperSums(O, u"本厂", u"铜版纸", u"157g铜版纸")); }},
      {"PBinfoCHK", [](Wstd& w, long) { return w.PBinfoCHK(u"印刷一厂", u"1499", u"海德堡四开") == u"OK"; },
       [=](sqlite3* db, long) { QueryAll(db, st::PlatePriceList(C, u"印刷一厂", PlateSheetKey(u"1499"))); }},
  };
}

void Register() {
  for (const Method& m : Methods()) {
    benchmark::RegisterBenchmark((std::string(m.name) + "/service").c_str(), [m](benchmark::State& state) {
      Wstd& w = *Embedded().w;
      long i = 0;
      for (auto _ : state)
        if (!m.service(w, i++)) state.SkipWithError("the call did not give its normal result");
    })->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark((std::string(m.name) + "/floor").c_str(), [m](benchmark::State& state) {
      sqlite3* db = Floor();
      long i = 0;
      for (auto _ : state) m.floor(db, i++);
    })->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
  }

  // 1,000 consecutive calls through unixODBC with the SQLite driver and the
  // extension, on a copy of the database of their own; every open of the file
  // is a physical connection the driver made.
  benchmark::RegisterBenchmark("OdbcPhysicalConnects/1000_calls", [](benchmark::State& state) {
    const fs::path copy = Dir() / "odbc.db";
    fs::copy_file(Database(), copy, fs::copy_options::overwrite_existing);
    Service s(common::FromUtf8("odbc:Driver=SQLite3;Database=" + copy.string() + ";LoadExt=" KVX_TSQL_EXTENSION));
    order_service::testing::FileOpenCounter opens(copy.string());
    int failed = 0;
    for (auto _ : state)
      for (int call = 0; call < 1000; ++call)
        if (s.w->Code2Names(u"客户" + common::FromUtf8(std::to_string(call))).empty()) ++failed;
    state.counters["physical_connects"] = opens.Opens();
    state.counters["failed_calls"] = failed;
    const char* ini = std::getenv("ODBCSYSINI");
    std::printf("driver manager configuration: %s/odbcinst.ini\n", ini ? ini : "/etc");
  })->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Register();
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
