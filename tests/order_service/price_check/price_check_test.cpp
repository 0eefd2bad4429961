// The price check on the demo database and on the same database with one
// planted problem of each kind: what it finds, and that what it says the
// service does is what the service's methods really do.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "order_service/service/messages.h"
#include "tests/order_service/price_check/demo_prices_db.h"

namespace order_service {
namespace {

using price_check::Finding;
using price_check::PriceReport;
using price_check::ProblemKind;
using price_check::Severity;

// Where a finding is, and what it is.
using Where = std::tuple<Severity, ProblemKind, Text, Text, Text>;  // severity, kind, table, row, column

std::multiset<Where> Places(const PriceReport& r) {
  std::multiset<Where> out;
  for (const Finding& f : r.findings) out.insert({f.severity, f.kind, f.table, f.row, f.column});
  return out;
}

std::string Describe(const PriceReport& r) {
  std::string s;
  for (const Finding& f : r.findings)
    s += std::string(price_check::SeverityKey(f.severity)) + " " + std::string(price_check::KindKey(f.kind)) + " " +
         common::ToUtf8(f.table) + " [" + common::ToUtf8(f.row) + "] [" + common::ToUtf8(f.column) + "] " +
         common::ToUtf8(f.problem) + " -> " + common::ToUtf8(f.service) + "\n";
  return s;
}

const Finding* Find(const PriceReport& r, ProblemKind kind, const Text& table) {
  for (const Finding& f : r.findings)
    if (f.kind == kind && f.table == table) return &f;
  return nullptr;
}

// The demo's one deliberate finding: a newly added customer, priced at the
// anonymous customer's level until the print works gives it one.
const Where kNewCustomer{Severity::kWarning, ProblemKind::kAnonymousLevel, kCustomers, u"C0005新客户图文", u"会员级别"};

class PriceCheck : public DemoPricesDb {
 protected:
  // One problem of each kind the check knows, planted in the demo tables.
  struct Plant {
    Text sql;
    Where expected;
  };
  // The project's schema keeps one row per key; tables made by other hands
  // may not, so the duplicate is planted without the unique index.
  void DropKeyIndexes(const Text& table) {
    for (auto& row : Rows(u"select name from sqlite_master where type='index' and tbl_name='" + table + u"'"))
      Exec(u"drop index [" + row[u"name"] + u"]");
  }
  std::vector<Plant> Plants() const {
    const auto t = [](const char16_t* suffix) { return Table(suffix); };
    return {
        {u"update " + t(u"_PriceH") + u" set 五盒=NULL where 客户级别='同行价'",
         {Severity::kError, ProblemKind::kNullCell, t(u"_PriceH"), u"同行价", u"五盒"}},
        {u"update " + t(u"_PriceK") + u" set 珠光纸名片='面议' where 数量='2盒'",
         {Severity::kError, ProblemKind::kNotANumber, t(u"_PriceK"), u"2盒", u"珠光纸名片"}},
        {u"update " + t(u"_PriceF") + u" set 红包='100,50' where 数量='1000个'",
         {Severity::kWarning, ProblemKind::kPartlyANumber, t(u"_PriceF"), u"1000个", u"红包"}},
        {u"delete from " + t(u"_PriceI") + u" where 客户级别='代理价'",
         {Severity::kError, ProblemKind::kMissingLevelRow, t(u"_PriceI"), u"代理价", u"客户级别"}},
        {u"update " + t(u"_PriceN") + u" set 一千张157g=100 where 客户级别='同行价单面'",
         {Severity::kWarning, ProblemKind::kLadderDrop, t(u"_PriceN"), u"同行价单面", u"一千张157g"}},
        {u"update " + t(u"_PriceH") + u" set 烫金=20 where 客户级别='零售价'",
         {Severity::kWarning, ProblemKind::kCostAboveSale, t(u"_PriceH"), u"零售价", u"烫金"}},
        {u"update " + t(u"_PriceE") + u" set 不干胶='500;60/1000/3000;40' where 数量='PVC不干胶'",
         {Severity::kError, ProblemKind::kTierList, t(u"_PriceE"), u"PVC不干胶", u"不干胶"}},
        {u"update " + t(u"_PriceE") + u" set 不干胶亮膜='海德堡四开=30' where 数量='印刷一厂#500'",
         {Severity::kError, ProblemKind::kPlateList, t(u"_PriceE"), u"印刷一厂#500", u"不干胶亮膜"}},
        {u"insert into " + t(u"_PriceK") + u" (数量,珠光纸名片,刚古纸名片,莱妮纸名片,牛皮纸名片) values (NULL,1,1,1,1)",
         {Severity::kError, ProblemKind::kSheetOptions, t(u"_PriceK"), u"", u"数量"}},
        {u"delete from " + t(u"_PriceL") + u" where 数量='2000个'",
         {Severity::kError, ProblemKind::kMissingRow, t(u"_PriceL"), u"2000个", u"数量"}},
        {u"alter table " + t(u"_PriceP") + u" drop column 一万张250g",
         {Severity::kError, ProblemKind::kMissingColumn, t(u"_PriceP"), u"", u"一万张250g"}},
        {u"drop table " + t(u"_PriceM"),
         {Severity::kError, ProblemKind::kMissingTable, t(u"_PriceM"), u"", u""}},
        {u"insert into " + t(u"_PriceE") + u" (数量,不干胶,不干胶亮膜,隐藏客户代码,隐藏客户名称) values ('铜版纸不干胶进价','23','','','')",
         {Severity::kWarning, ProblemKind::kDuplicateKey, t(u"_PriceE"), u"铜版纸不干胶进价", u"数量"}},
    };
  }
  void PlantAll() {
    DropKeyIndexes(Table(u"_PriceE"));
    for (const Plant& p : Plants()) Exec(p.sql);
  }
};

TEST_F(PriceCheck, DemoDatabaseHasOnlyItsNewCustomerWarning) {
  const PriceReport r = Check();
  EXPECT_EQ(Places(r), std::multiset<Where>{kNewCustomer}) << Describe(r);
  EXPECT_EQ(r.ExitStatus(), 0);
  ASSERT_EQ(r.sheets.size(), 14u);
  for (const auto& s : r.sheets) {
    EXPECT_TRUE(s.exists) << common::ToUtf8(s.table);
    EXPECT_GT(s.cells, 0u) << common::ToUtf8(s.table);
  }
  // Cards: two sides, plain and laminated; flyers: two paper weights. Each
  // with three levels (flyers: three levels on each side) from sale and cost.
  ASSERT_EQ(r.ladders.size(), 6u);
  for (const auto& l : r.ladders) {
    EXPECT_EQ(l.lines.size(), l.unit == u"boxes" ? 6u : 12u) << common::ToUtf8(l.title);
    for (const auto& line : l.lines)
      for (const auto& total : line.totals) EXPECT_TRUE(total.has_value()) << common::ToUtf8(line.label);
  }
  // The demo's retail single-sided plain ladder is the pack prices themselves.
  EXPECT_EQ(r.ladders[0].lines[0].label, u"零售价");
  EXPECT_EQ(r.ladders[0].lines[0].totals.front(), 30);
  EXPECT_EQ(r.ladders[0].lines[0].totals.back(), 900);
}

TEST_F(PriceCheck, EachPlantedProblemIsFoundAndNothingElse) {
  PlantAll();
  const PriceReport r = Check();
  std::multiset<Where> expected{kNewCustomer};
  for (const Plant& p : Plants()) expected.insert(p.expected);
  EXPECT_EQ(Places(r), expected) << Describe(r);
  EXPECT_EQ(r.ExitStatus(), 1);
  // Every kind but the anonymous row's, which has a test of its own.
  for (ProblemKind kind : price_check::kAllKinds) {
    if (kind == ProblemKind::kMissingAnonymous) continue;
    EXPECT_GT(r.Count(kind), 0u) << price_check::KindKey(kind);
  }
}

TEST_F(PriceCheck, WhatItSaysTheServiceDoesIsWhatTheMethodsDo) {
  PlantAll();
  const PriceReport r = Check();
  auto service_of = [&](ProblemKind kind, const char16_t* suffix) {
    const Finding* f = Find(r, kind, Table(suffix));
    return f ? f->service : Text(u"(not found)");
  };
  auto card_order = [&](Text code) {
    Text heshu = u"5";
    return w->WStoudiEX(code, u"名片 90x54", u"单面", u"无", heshu, u"1", u"1", u"", u"", u"240601-01", u"名片", false,
                        u"", 0, u"", 0, false);
  };

  // The NULL cost cell fails A0001's card order (同行价) with the very text reported.
  const Text null_cell = card_order(u"A0001星光广告");
  EXPECT_EQ(null_cell.rfind(messages::kSubmitFailedBefore, 0), 0u) << common::ToUtf8(null_cell);
  EXPECT_NE(service_of(ProblemKind::kNullCell, u"_PriceH").find(null_cell), Text::npos) << common::ToUtf8(null_cell);
  // The double-sided cost row of 代理价 is gone: H0006's double-sided order fails as reported.
  Text heshu = u"5", code = u"H0006样品部";
  const Text missing_level = w->WStoudiEX(code, u"名片", u"双面", u"无", heshu, u"1", u"1", u"", u"", u"240601-02",
                                          u"名片", false, u"", 0, u"", 0, false);
  EXPECT_NE(service_of(ProblemKind::kMissingLevelRow, u"_PriceI").find(missing_level), Text::npos)
      << common::ToUtf8(missing_level);

  // Price lookups: the cell read as 0, the sticker tier answering ERR (0),
  // the twin without the row, the missing twin table.
  // (B0003's item 2 is 注册客户: the base row.)
  EXPECT_EQ(w->ReadSQL_CaseTJYP(u"珠光纸名片", u"2盒", u"_PriceK", 1, u"", u"B0003新世纪设计").substr(0, 5), u"0.00|");
  EXPECT_NE(service_of(ProblemKind::kNotANumber, u"_PriceK").find(u"reads it as 0"), Text::npos);
  EXPECT_EQ(w->ReadSQL_CaseTJYP(u"红包", u"1000个", u"_PriceF", 2, u"", u"B0003新世纪设计").substr(0, 7), u"100.00|");
  EXPECT_NE(service_of(ProblemKind::kPartlyANumber, u"_PriceF").find(u"reads it as 100"), Text::npos);
  EXPECT_EQ(w->ReadSQL_CaseTJYP(u"PVC不干胶", u"1000", u"", 4, u"", u"", u"1", u"1").substr(0, 5), u"0.00|");
  EXPECT_NE(service_of(ProblemKind::kTierList, u"_PriceE").find(u"prices these quantities at 0"), Text::npos);
  EXPECT_EQ(w->ReadSQL_CaseTJYP(u"红包", u"2000个", u"_PriceF", 2, u"", u"B0003新世纪设计"), u"");
  EXPECT_NE(service_of(ProblemKind::kMissingRow, u"_PriceL").find(u"returns \"\""), Text::npos);
  EXPECT_EQ(w->ReadSQL_CaseTJYP(u"白卡PVC", u"100张", u"_PriceD", 3, u"", u"K0004快印坊", u"1", u"1"), u"");
  EXPECT_NE(service_of(ProblemKind::kMissingTable, u"_PriceM").find(u"returns \"\""), Text::npos);

  // Flyers on the paper whose cost column is gone, plates from a one-entry
  // list, the box sheet's options with a NULL quantity.
  EXPECT_EQ(w->DMpaperEX(u"A0001星光广告", u"16", u"250g", u"10000", u"单面"), u"0");
  EXPECT_NE(service_of(ProblemKind::kMissingColumn, u"_PriceP").find(u"DMpaperEX returns \"0\""), Text::npos);
  EXPECT_EQ(w->PBinfoCHK(u"印刷一厂", u"600", u"海德堡四开"), u"ERR");
  EXPECT_NE(service_of(ProblemKind::kPlateList, u"_PriceE").find(u"return \"ERR\""), Text::npos);
  EXPECT_EQ(w->GetTZZInfo(), u"");
  ASSERT_FALSE(host.boxes.empty());
  EXPECT_NE(service_of(ProblemKind::kSheetOptions, u"_PriceK").find(host.boxes.back().text), Text::npos)
      << common::ToUtf8(host.boxes.back().text);
}

// Levels as each method reads them: item 1 for cards, flyers and price type
// 3, items 2 and 4 for price types 1 and 2; only the card and flyer pricing
// treat any level beginning with 新增 as none.
TEST_F(PriceCheck, LevelItemsAreCheckedWhereEachMethodUsesThem) {
  Exec(u"insert into " + Text(kCustomers) +
       u" (客户代码,客户名称,会员级别,城市码,区域码) values ('X1','X1','同行价/VIP9/同行价/VIP8','0571','01'),"
       u" ('X2','X2','新增VIP','0571','01')");
  const PriceReport r = Check();
  std::set<std::pair<Text, Text>> missing;  // table, problem
  for (const Finding& f : r.findings)
    if (f.kind == ProblemKind::kMissingLevelRow) {
      EXPECT_EQ(f.severity, Severity::kError);
      missing.insert({f.table, f.problem.substr(0, f.problem.find(u" (item"))});
    }
  const std::set<std::pair<Text, Text>> expected = {
      {Table(u"_PriceK"), u"level \"VIP9\""},    {Table(u"_PriceJ"), u"level \"VIP9\""},
      {Table(u"_PriceF"), u"level \"VIP8\""},    {Table(u"_PriceL"), u"level \"VIP8\""},
      {Table(u"_PriceK"), u"level \"新增VIP\""}, {Table(u"_PriceJ"), u"level \"新增VIP\""},
      {Table(u"_PriceF"), u"level \"新增VIP\""}, {Table(u"_PriceL"), u"level \"新增VIP\""},
      {Table(u"_PriceD"), u"level \"新增VIP\""}, {Table(u"_PriceM"), u"level \"新增VIP\""},
  };
  EXPECT_EQ(missing, expected) << Describe(r);
  // X2's cards and flyers go to the anonymous level, which has its rows.
  EXPECT_EQ(r.Count(ProblemKind::kAnonymousLevel), 2u) << Describe(r);
  EXPECT_EQ(w->ReadSQL_CaseTJYP(u"珠光纸名片", u"1盒", u"_PriceK", 1, u"", u"X1"), u"");
  EXPECT_EQ(w->ReadSQL_CaseTJYP(u"白卡PVC", u"100张", u"_PriceD", 3, u"", u"X2", u"1", u"1"), u"");
}

TEST_F(PriceCheck, AnonymousCustomerRowThatCannotServe) {
  const Text anonymous = u"客户代码='匿名客户'";
  const std::pair<Text, Text> cases[] = {
      {u"update " + Text(kCustomers) + u" set 会员级别=NULL where " + anonymous, u"NULL level"},
      {u"update " + Text(kCustomers) + u" set 会员级别='  ' where " + anonymous, u"empty level"},
      {u"delete from " + Text(kCustomers) + u" where " + anonymous, u"no row for the anonymous customer"},
  };
  for (const auto& [sql, problem] : cases) {
    Exec(sql);
    const PriceReport r = Check();
    const Finding* f = Find(r, ProblemKind::kMissingAnonymous, kCustomers);
    ASSERT_NE(f, nullptr) << common::ToUtf8(sql) << Describe(r);
    EXPECT_EQ(f->severity, Severity::kError);
    EXPECT_EQ(f->problem, problem);
    EXPECT_EQ(r.ExitStatus(), 1);
  }
}

}  // namespace
}  // namespace order_service
