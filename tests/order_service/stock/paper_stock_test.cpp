// PaperSAVING and UsePaper against a real SQLite paper ledger: the average
// cost, the confirmation and its answers, the booked row column by column,
// the number texts, quotes in every text, and the failure paths.
#include <gtest/gtest.h>

#include "common/numbers.h"
#include "order_service/db/recordset.h"
#include "tests/order_service/stock/stock_fixture.h"

namespace order_service {
namespace {

const Text kConfirm = u"该纸张克重名称在纸库中不存在 或 纸张库存不足！确定继续？";

class PaperStock : public StockDb {
 protected:
  Text Use(const Text& paper, int32_t counts, const Text& job = u"J1") {
    return w->UsePaper(u"本厂", u"铜版纸", paper, counts, job, u"海德堡");
  }
};

TEST_F(PaperStock, ValuesSheetsAtTheLedgersAverageCost) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char16_t*, const char16_t*>> movements;  // sheets, money of 本厂's 157g
    bool other_papers;  // 本厂's 250g (1000 worth 100) and 客户甲's 157g (1000 worth 10) too
    const char16_t* owner;
    const char16_t* paper;
    int32_t count;
    const char16_t* cost;
  } cases[] = {
      {"no rows", {}, false, u"本厂", u"157g", 200, u"0"},
      {"1000 sheets worth 50", {{u"1000", u"50"}}, false, u"本厂", u"157g", 200, u"10"},
      {"used up: money left, no sheets", {{u"1000", u"50"}, {u"-1000", u"-30"}}, false, u"本厂", u"157g", 200, u"0"},
      {"negative stock", {{u"100", u"10"}, {u"-300", u"-5"}}, false, u"本厂", u"157g", 200, u"0"},
      {"negative value", {{u"100", u"-10"}}, false, u"本厂", u"157g", 5, u"-0.5"},
      {"unit cost kept in single precision", {{u"3", u"1"}}, false, u"本厂", u"157g", 100, u"33.33334"},
      {"a count of 0", {{u"1000", u"50"}}, false, u"本厂", u"157g", 0, u"0"},
      {"another owner's stock", {{u"1000", u"50"}}, false, u"客户甲", u"157g", 200, u"0"},
      // The three arguments are patterns: "%" takes in every paper or owner.
      {"% as the paper", {{u"1000", u"50"}}, true, u"本厂", u"%", 200, u"15"},
      {"% as the owner", {{u"1000", u"50"}}, true, u"%", u"157g", 200, u"6"},
      {"a prefix pattern", {{u"1000", u"50"}}, true, u"本厂", u"15%", 200, u"10"},
  };
  for (const Case& c : cases) {
    Exec(Text(u"delete from ") + kOrders + u"_WorkMnger_Paper");
    for (const auto& [sheets, money] : c.movements) AddStock(u"本厂", u"铜版纸", u"157g", sheets, money);
    if (c.other_papers) {
      AddStock(u"本厂", u"铜版纸", u"250g", u"1000", u"100");
      AddStock(u"客户甲", u"铜版纸", u"157g", u"1000", u"10");
    }
    EXPECT_EQ(common::SingleText(w->PaperSAVING(c.owner, u"铜版纸", c.paper, c.count)), c.cost) << c.what;
  }
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(host.pumped, static_cast<int>(std::size(cases)));
}

TEST_F(PaperStock, ValuingLeavesTheSharedConnectionAndRecordsetAlone) {
  AddStock(u"本厂", u"铜版纸", u"157g", u"1000", u"50");
  const Object before_cn = std::make_shared<db::Recordset>();
  const Object before_rs = std::make_shared<db::Recordset>();
  w->cn = before_cn;
  w->RS = before_rs;
  EXPECT_EQ(w->PaperSAVING(u"本厂", u"铜版纸", u"157g", 200), 10.0f);
  EXPECT_EQ(w->cn, before_cn);
  EXPECT_EQ(w->RS, before_rs);
}

TEST_F(PaperStock, BooksTheSheetsColumnByColumnOnTheCalendarDate) {
  AddStock(u"本厂", u"铜版纸", u"157g", u"1000", u"50");
  host.now = {2024, 5, 18, 3, 30, 0};  // before six: still the 17th's business day
  EXPECT_EQ(Use(u"157g", 200, u"A0001-7"), u"10");
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(host.pumped, 1 + 4);
  EXPECT_FALSE(CnOpen());
  const auto rows = Bookings();
  ASSERT_EQ(rows.size(), 1u);
  const Row expected = {
      {u"客户名", u"本厂"},   {u"纸张类别", u"铜版纸"}, {u"纸张名称", u"157g"},   {u"数量", u"-200"},
      {u"用纸订单名", u"A0001-7"}, {u"备注", u"-"},     {u"日期", u"2024-05-18"}, {u"令", u"-0.4"},
      {u"流程单号", u"-"},    {u"机型", u"海德堡"},     {u"金额", u"-10"},        {u"单价", u"0.05"},
      {u"经销商", u"-"},      {u"吨价", u"0"},
  };
  EXPECT_EQ(rows[0], expected);
  // The booking is stock taken: the next valuation sees 800 sheets worth 40.
  EXPECT_EQ(w->PaperSAVING(u"本厂", u"铜版纸", u"157g", 800), 40.0f);
}

TEST_F(PaperStock, ResultAmountAndUnitPriceTexts) {
  struct Case {
    const char16_t* sheets;
    const char16_t* money;
    int32_t count;
    const char16_t* result;
    const char16_t* amount;      // 金额
    const char16_t* unit_price;  // 单价, "0.00" rounded half away from zero
    const char16_t* reams;       // 令
  } cases[] = {
      {u"8", u"1", 2, u".25", u"-0.25", u"0.13", u"-0.004"},
      {u"3", u"1", 1, u".3333333", u"-0.3333333", u"0.33", u"-0.002"},
      {u"4", u"7", 3, u"5.25", u"-5.25", u"1.75", u"-0.006"},
      {u"3", u"1", 100, u"33.33334", u"-33.33334", u"0.33", u"-0.2"},
      {u"1000", u"1005", 1333, u"1339.665", u"-1339.665", u"1.01", u"-2.666"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const Text paper = u"P" + common::FromUtf8(std::to_string(++n));
    AddStock(u"本厂", u"铜版纸", paper, c.sheets, c.money);
    EXPECT_EQ(Use(paper, c.count), c.result) << n;
    const Row row = Bookings().back();
    EXPECT_EQ(row.at(u"纸张名称"), paper);
    EXPECT_EQ(row.at(u"金额"), c.amount) << n;
    EXPECT_EQ(row.at(u"单价"), c.unit_price) << n;
    EXPECT_EQ(row.at(u"令"), c.reams) << n;
  }
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(PaperStock, AsksBeforeBookingPaperWithoutValueAndCancelStops) {
  AddStock(u"本厂", u"铜版纸", u"负值纸", u"100", u"-10");
  struct Case {
    const char* what;
    const char16_t* paper;
    int32_t count;
    int answer;
    const char16_t* result;
    const char16_t* amount;  // the row written, or nullptr
    const char16_t* unit_price;
  } cases[] = {
      {"unknown paper, Cancel", u"未知纸", 200, kIdCancel, u"CANCEL", nullptr, nullptr},
      {"unknown paper, OK", u"未知纸", 200, kIdOk, u"0", u"0", u"0"},
      {"a count of 0, OK", u"未知纸", 0, kIdOk, u"ERR", nullptr, nullptr},
      {"a count of 0, Cancel", u"未知纸", 0, kIdCancel, u"CANCEL", nullptr, nullptr},
      {"a negative count, OK", u"未知纸", -5, kIdOk, u"ERR", nullptr, nullptr},
      {"a negative cost, OK", u"负值纸", 5, kIdOk, u"-.5", u"0.5", u"-0.1"},
  };
  for (const Case& c : cases) {
    host.boxes.clear();
    host.answers = {c.answer};
    const size_t before = Bookings().size();
    EXPECT_EQ(Use(c.paper, c.count), c.result) << c.what;
    ASSERT_EQ(host.boxes.size(), 1u) << c.what;
    EXPECT_EQ(host.boxes[0].text, kConfirm);
    EXPECT_EQ(host.boxes[0].flags, 1);
    EXPECT_EQ(host.boxes[0].caption, u"KVX");
    const auto rows = Bookings();
    if (!c.amount) {
      EXPECT_EQ(rows.size(), before) << c.what;
      continue;
    }
    ASSERT_EQ(rows.size(), before + 1) << c.what;
    EXPECT_EQ(rows.back().at(u"金额"), c.amount) << c.what;
    EXPECT_EQ(rows.back().at(u"单价"), c.unit_price) << c.what;
    EXPECT_EQ(rows.back().at(u"数量"), u"-" + common::FromUtf8(std::to_string(c.count))) << c.what;
  }
}

TEST_F(PaperStock, QuotesInEveryTextAreStoredAsTyped) {
  AddStock(u"O'Brien", u"铜'版", u"157'g", u"1000", u"50");
  EXPECT_EQ(w->PaperSAVING(u"O'Brien", u"铜'版", u"157'g", 200), 10.0f);
  EXPECT_EQ(w->UsePaper(u"O'Brien", u"铜'版", u"157'g", 200, u"Tom's job", u"海'德"), u"10");
  EXPECT_TRUE(host.boxes.empty());
  const auto rows = Bookings();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at(u"客户名"), u"O'Brien");
  EXPECT_EQ(rows[0].at(u"纸张类别"), u"铜'版");
  EXPECT_EQ(rows[0].at(u"纸张名称"), u"157'g");
  EXPECT_EQ(rows[0].at(u"用纸订单名"), u"Tom's job");
  EXPECT_EQ(rows[0].at(u"机型"), u"海'德");
}

TEST_F(PaperStock, FailuresShowTheirBoxesAndBookNothing) {
  // A valuation that fails is not an unknown paper: the booking takes its
  // failure path after the valuation's box, without asking, and books
  // nothing, though the ledger could be written (sums that overflow).
  AddStock(u"本厂", u"铜版纸", u"溢出纸", u"9223372036854775807", u"1");
  AddStock(u"本厂", u"铜版纸", u"溢出纸", u"9223372036854775807", u"1");
  const size_t before = Bookings().size();
  EXPECT_EQ(Use(u"溢出纸", 200), u"ERR");
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text.rfind(u"统计数据失败！或网络繁忙,请重试！ ", 0), 0u) << common::ToUtf8(host.boxes[0].text);
  EXPECT_EQ(Bookings().size(), before);
  host.boxes.clear();

  // Without its table the valuation reports the failure and gives 0, and the
  // booking ends there too.
  Exec(Text(u"drop table ") + kOrders + u"_WorkMnger_Paper");
  EXPECT_EQ(w->PaperSAVING(u"本厂", u"铜版纸", u"157g", 200), 0.0f);
  ASSERT_EQ(host.boxes.size(), 1u);
  const Text failed = u"统计数据失败！或网络繁忙,请重试！ ";
  EXPECT_EQ(host.boxes[0].text.substr(0, failed.size()), failed);
  EXPECT_GT(host.boxes[0].text.size(), failed.size()) << "the error's description follows";
  EXPECT_EQ(host.boxes[0].flags, 0);
  EXPECT_EQ(host.pumped, 0);
  host.boxes.clear();

  EXPECT_EQ(Use(u"157g", 200), u"ERR");
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text.substr(0, failed.size()), failed);
  host.boxes.clear();

  // Without the configuration file: each load shows its box; the booking ends
  // with the configuration error after the user confirmed.
  host.RemoveConfigFile();
  EXPECT_EQ(w->PaperSAVING(u"本厂", u"铜版纸", u"157g", 200), 0.0f);
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[1].text, u"数据网络配置文件错误  （计算纸单价时）");
  EXPECT_EQ(host.boxes[1].flags, 0);
  host.boxes.clear();
  EXPECT_EQ(Use(u"157g", 200), u"数据网络配置文件错误");
  ASSERT_EQ(host.boxes.size(), 4u);
  EXPECT_EQ(host.boxes[2].text, kConfirm);
  EXPECT_EQ(host.boxes[3].flags, 64);
}

}  // namespace
}  // namespace order_service
