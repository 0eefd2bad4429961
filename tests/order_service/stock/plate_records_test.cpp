// PBinfoCHK and PBinfoReJ against real SQLite price lists and plate records:
// the key by sheets, last and first match, CVD, the record column by column,
// the number texts, quotes in every text, and the failure paths.
#include <gtest/gtest.h>

#include <cmath>

#include "common/numbers.h"
#include "order_service/db/recordset.h"
#include "tests/order_service/stock/stock_fixture.h"

namespace order_service {
namespace {

// The arguments of one PBinfoReJ call: a record of printing unit U's plate.
struct Plate {
  // BC starts with 3, so the default charge is 3 times the first matching unit price.
  Text BC = u"3A0601";
  Text CNPY = u"U";
  Text Use = u"A0001星光广告";
  Text BCD = u"B240506-1";
  Text DT = u"2024-05-06";
  Text ct = u"1200";
  Text ks = u"4";
  Text kz = u"157g";
  Text dzs = u"300";
  Text JXIN = u"B";
  float Pprc = 5;
  // With CVD true the price list is skipped, and the charge and total are written as 0.
  bool CVD = false;
};

class PlateRecords : public StockDb {
 protected:
  void SetUp() override {
    StockDb::SetUp();
    // If the base setup failed there is no database to insert into.
    if (HasFatalFailure()) return;
    // Machine B appears twice under U#1000. The check sees the last price, 20, and the charge uses
    // the first, 12.
    AddPriceList(u"U#1000", u"A=10;B=12;B=20");
    AddPriceList(u"U#500", u"A=5;B=6");
  }
  Text Record(const Plate& p) {
    return w->PBinfoReJ(p.BC, p.CNPY, p.Use, p.BCD, p.DT, p.ct, p.ks, p.kz, p.dzs, p.JXIN, p.Pprc, p.CVD);
  }
};

TEST_F(PlateRecords, CheckKeysBySheetsAndTakesTheLastMatch) {
  AddPriceList(u"L#1000", u"A=10;B=0;A=0");
  AddPriceList(u"R#1000", u"A=0;A=10");
  AddPriceList(u"ONE#1000", u"A=10");
  AddPriceList(u"EMPTY#1000", u"  ");
  // Sheet counts under 500 key to 0, and this row serves them.
  AddPriceList(u"U#0", u"A=1;B=1");
  struct Case {
    const char16_t* CNPY;
    const char16_t* ct;
    const char16_t* JXIN;
    const char16_t* result;
  } cases[] = {
      {u"L", u"1000", u"A", u"ERR"},     // the last A is 0
      {u"R", u"1000", u"A", u"OK"},      // the last A is 10
      {u"L", u"1000", u"B", u"ERR"},
      {u"U", u"1000", u"B", u"OK"},
      {u"U", u"1499", u"A", u"OK"},      // 1499 sheets look up 1000
      {u"U", u"499", u"B", u"OK"},       // ... 499 look up 0
      {u"U", u"600", u"C", u"ERR"},      // no such machine model
      {u"U", u"1000", u"b", u"ERR"},     // case counts
      {u"U", u"2000", u"A", u"ERR"},     // no row for 2000
      {u"ONE", u"1000", u"A", u"ERR"},   // a single entry is no list
      {u"EMPTY", u"1000", u"A", u"ERR"},
      {u"X", u"1000", u"A", u"ERR"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(w->PBinfoCHK(c.CNPY, c.ct, c.JXIN), c.result)
        << common::ToUtf8(c.CNPY) << " " << common::ToUtf8(c.ct) << " " << common::ToUtf8(c.JXIN);
  // A check that runs to the end shows no message box, pumps nothing, and leaves the recordset
  // closed.
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(host.pumped, 0);
  EXPECT_FALSE(std::static_pointer_cast<db::Recordset>(w->RS)->IsOpen());
}

TEST_F(PlateRecords, WritesTheRecordColumnByColumnWithTheFirstMatchsCharge) {
  Plate p;
  // 1499 sheets key to 1000, and B's first price there is 12. BC's first digit is 3, so 印工 is 36,
  // and 金额 is 36 plus 纸款 5, giving 41.
  p.ct = u"1499";
  EXPECT_EQ(Record(p), u"OK");
  EXPECT_EQ(host.pumped, 4);
  // A record that succeeds closes its connection; compare the early ERR further down, which leaves
  // it open.
  EXPECT_FALSE(CnOpen());
  EXPECT_FALSE(std::static_pointer_cast<db::Recordset>(w->RS)->IsOpen());
  const auto rows = Plates();
  ASSERT_EQ(rows.size(), 1u);
  const Row expected = {
      {u"日期", u"2024-05-06"}, {u"编号", u"3A0601"}, {u"印刷单位", u"U"}, {u"客户名", u"A0001星光广告"},
      {u"版号", u"B240506-1"},  {u"张数", u"1499"},   {u"开数", u"4"},     {u"克重", u"157g"},
      {u"大纸数", u"300"},      {u"印工", u"36"},     {u"纸款", u"5"},     {u"金额", u"41"},
  };
  EXPECT_EQ(rows[0], expected);
}

// Worked cases: "A30" starts with a letter, so the charge is 0 and the total is the paper cost
// alone. 7 × 10 = 70, and 70 + 3.1415927 in single precision prints 73.14159. At 9000 sheets there
// is no key row, so only CVD can write a record.
TEST_F(PlateRecords, ChargeAndTotalPerCase) {
  struct Case {
    const char* what;
    const char16_t* BC;
    const char16_t* ct;
    const char16_t* JXIN;
    float Pprc;
    bool CVD;
    const char16_t* result;
    const char16_t* charge;  // 印工, or nullptr when nothing is written
    const char16_t* total;   // 金额
  } cases[] = {
      {"first match", u"3", u"1000", u"B", 5, false, u"OK", u"36", u"41"},
      {"500 sheets", u"2", u"500", u"A", 0, false, u"OK", u"10", u"10"},
      {"a letter first", u"A30", u"1000", u"B", 5, false, u"OK", u"0", u"5"},
      {"no matching model", u"3", u"1000", u"C", 5, false, u"OK", u"0", u"5"},
      {"single precision", u"7", u"1000", u"A", 3.1415927f, false, u"OK", u"70", u"73.14159"},
      {"CVD skips the list", u"3", u"1000", u"B", 5, true, u"OK", u"0", u"0"},
      {"CVD needs no list", u"3", u"9000", u"B", 5, true, u"OK", u"0", u"0"},
      {"no list", u"3", u"9000", u"B", 5, false, u"ERR", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    Plate p;
    p.BC = c.BC;
    p.ct = c.ct;
    p.JXIN = c.JXIN;
    p.Pprc = c.Pprc;
    p.CVD = c.CVD;
    // The row count is taken before each call because every case adds to the same table.
    const size_t before = Plates().size();
    EXPECT_EQ(Record(p), c.result) << c.what;
    const auto rows = Plates();
    // A null charge marks a case that must write no row at all.
    if (!c.charge) {
      EXPECT_EQ(rows.size(), before) << c.what;
      continue;
    }
    ASSERT_EQ(rows.size(), before + 1) << c.what;
    EXPECT_EQ(rows.back().at(u"印工"), c.charge) << c.what;
    EXPECT_EQ(rows.back().at(u"金额"), c.total) << c.what;
    // 纸款 is stored as the single-precision text of Pprc.
    EXPECT_EQ(rows.back().at(u"纸款"), common::SingleText(c.Pprc)) << c.what;
  }
}

TEST_F(PlateRecords, OneEntryListGivesErrForBothMethods) {
  AddPriceList(u"ONE#1000", u"A=10");
  Plate p;
  p.CNPY = u"ONE";
  p.JXIN = u"A";
  p.ct = u"1000";
  EXPECT_EQ(w->PBinfoCHK(p.CNPY, p.ct, p.JXIN), u"ERR");
  EXPECT_EQ(Record(p), u"ERR");
  EXPECT_TRUE(Plates().empty());
  EXPECT_TRUE(CnOpen()) << "a run that ends early leaves its connection open";
  // CVD bypasses the price list, so the same plate that failed with one entry is now recorded.
  p.CVD = true;
  EXPECT_EQ(Record(p), u"OK");
  EXPECT_EQ(Plates().size(), 1u);
}

TEST_F(PlateRecords, SheetCountsAndSizesAreWrittenAsNumbers) {
  struct Case {
    const char16_t* ct;
    const char16_t* ks;
    const char16_t* dzs;
    const char16_t* sheets;
    const char16_t* size_division;
    const char16_t* full_sheets;
  } cases[] = {
      {u"1 200", u"  8 开", u"abc", u"1200", u"8", u"0"},
      {u"1,200.5", u"16", u"300.25", u"1", u"16", u"300.25"},
      {u"1234.56789012345678", u"4", u"1e3", u"1234.56789012346", u"4", u"1000"},
  };
  for (const Case& c : cases) {
    Plate p;
    p.ct = c.ct;
    p.ks = c.ks;
    p.dzs = c.dzs;
    // CVD is set so that pricing plays no part and only the stored number texts are compared.
    p.CVD = true;
    EXPECT_EQ(Record(p), u"OK") << common::ToUtf8(c.ct);
    const Row row = Plates().back();
    // Number texts follow the key parsing rules. Spaces are dropped, a comma ends the number
    // ("1,200.5" gives 1), text that is not a number gives 0, and long decimals keep 15
    // significant digits.
    EXPECT_EQ(row.at(u"张数"), c.sheets) << common::ToUtf8(c.ct);
    EXPECT_EQ(row.at(u"开数"), c.size_division) << common::ToUtf8(c.ct);
    EXPECT_EQ(row.at(u"大纸数"), c.full_sheets) << common::ToUtf8(c.ct);
  }
}

TEST_F(PlateRecords, QuotesInEveryTextAreStoredAsTyped) {
  AddPriceList(u"印'厂#1000", u"海'德=12;B=1");
  Plate p;
  p.DT = u"2024-05'06";
  p.BC = u"3'A";
  p.CNPY = u"印'厂";
  p.Use = u"O'K";
  p.BCD = u"B'1";
  p.kz = u"157'g";
  p.JXIN = u"海'德";
  // The quote after the digits is ignored, so the count stays 1000 and the U-less unit's 1000 row
  // is found.
  p.ct = u"1000'";
  p.ks = u"4'";
  p.dzs = u"300'";
  EXPECT_EQ(w->PBinfoCHK(p.CNPY, p.ct, p.JXIN), u"OK");
  EXPECT_EQ(Record(p), u"OK");
  const auto rows = Plates();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at(u"日期"), u"2024-05'06");
  EXPECT_EQ(rows[0].at(u"编号"), u"3'A");
  EXPECT_EQ(rows[0].at(u"印刷单位"), u"印'厂");
  EXPECT_EQ(rows[0].at(u"客户名"), u"O'K");
  EXPECT_EQ(rows[0].at(u"版号"), u"B'1");
  EXPECT_EQ(rows[0].at(u"克重"), u"157'g");
  EXPECT_EQ(rows[0].at(u"张数"), u"1000");
  // 3 times the first 海'德 price of 12 gives 36.
  EXPECT_EQ(rows[0].at(u"印工"), u"36");
}

TEST_F(PlateRecords, FailuresReturnErrWithoutABox) {
  // A paper cost that is no number cannot go into the statement.
  Plate nan;
  nan.Pprc = std::nanf("");
  EXPECT_EQ(Record(nan), u"ERR");
  // A NaN paper cost makes the record return ERR, and the connection is left open.
  EXPECT_TRUE(CnOpen());
  // A sheet count beyond 32 bits cannot be keyed.
  EXPECT_EQ(w->PBinfoCHK(u"U", u"3e9", u"A"), u"ERR");
  Plate huge;
  huge.ct = u"3e9";
  EXPECT_EQ(Record(huge), u"ERR");
  // A NULL list and a missing record table.
  Exec(Text(u"insert into ") + kCustomers + u"_PriceE (数量,不干胶亮膜) values ('N#1000',NULL)");
  EXPECT_EQ(w->PBinfoCHK(u"N", u"1000", u"A"), u"ERR");
  Exec(Text(u"drop table ") + kCustomers + u"_PBinfo");
  EXPECT_EQ(Record(Plate{}), u"ERR");
  // None of the failures above shows a message box; each one only returns ERR.
  EXPECT_TRUE(host.boxes.empty());

  // Without the configuration file, both methods return the configuration error text. LoadCfgINI
  // shows one box per call, with flags 64.
  host.RemoveConfigFile();
  EXPECT_EQ(w->PBinfoCHK(u"U", u"1000", u"A"), u"数据网络配置文件错误");
  EXPECT_EQ(Record(Plate{}), u"数据网络配置文件错误");
  ASSERT_EQ(host.boxes.size(), 2u);  // LoadCfgINI's own box, each time
  EXPECT_EQ(host.boxes[0].flags, 64);
}

}  // namespace
}  // namespace order_service
