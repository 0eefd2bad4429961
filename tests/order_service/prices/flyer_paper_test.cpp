// DMpaperEX against a real SQLite database: the two figures through batches,
// the ks multiplier and the level rows; the customer check, the anonymous
// level and the slots a call keeps; the box for a count that is no number;
// the failure results, and caller text that cannot alter a statement.
#include <gtest/gtest.h>

#include "order_service/db/connection.h"
#include "tests/order_service/prices/price_list_fixture.h"

namespace order_service {
namespace {

struct Flyer {
  Text Codes = u"AB";
  Text ks = u"16";
  Text Kg = u"157g";
  Text Counts = u"17000";
  Text DSM = u"单面";
};

class FlyerPaper : public PriceListDb {
 protected:
  Text Call(const Flyer& f) { return w->DMpaperEX(f.Codes, f.ks, f.Kg, f.Counts, f.DSM); }
};

// 批发单面 at 157g: 500 → 10, 1000 → 20, 2000 → 30, 3000 → 40, 5000 → 60,
// 10000 → 100; the second figures are half; 零售 twice; 批发 (no DSM) three times.
TEST_F(FlyerPaper, PricesTheBatchesAtTheLevelTimesTheKsMultiplier) {
  struct Case {
    Flyer f;
    const char16_t* result;
  } cases[] = {
      {{u"AB", u"16", u"157g", u"17000", u"单面"}, u"190.0|95.0"},
      {{u"AB", u"16", u"157g", u"17500", u"单面"}, u"200.0|100.0"},
      {{u"AB", u"16", u"157g", u"4000", u"单面"}, u"60.0|30.0"},
      {{u"AB", u"16", u"157g", u"1999", u"单面"}, u"30.0|15.0"},
      {{u"AB", u"16", u"157g", u"499", u"单面"}, u"0.0|0.0"},
      {{u"AB", u"16", u"157g", u"120000", u"单面"}, u"1000.0|500.0"},
      {{u"AB", u"16", u"157g", u" 17000 ", u"单面"}, u"190.0|95.0"},
      {{u"AB", u"16", u"157g", u"1999.5", u"单面"}, u"30.0|15.0"},
      {{u"AB", u"8", u"157g", u"17000", u"单面"}, u"380.0|190.0"},
      {{u"AB", u"32", u"157g", u"17000", u"单面"}, u"190.0|95.0"},
      {{u"AB", u"5", u"157g", u"17000", u"单面"}, u"760.0|380.0"},
      {{u"AB", u"15.9", u"157g", u"17000", u"单面"}, u"380.0|190.0"},
      {{u"AB", u" 8 开", u"157g", u"17000", u"单面"}, u"380.0|190.0"},
      {{u"AB", u"0", u"157g", u"17000", u"单面"}, u"0.0|0.0"},
      {{u"AB", u"-8", u"157g", u"17000", u"单面"}, u"0.0|0.0"},
      {{u"AB", u"大度", u"157g", u"17000", u"单面"}, u"0.0|0.0"},
      {{u"  AB ", u"16", u"157g", u"17000", u"单面"}, u"190.0|95.0"},
      {{u"AB", u"16", u"157g", u"17000", u""}, u"570.0|285.0"},  // the level alone is the row key
      {{u"XZ", u"16", u"157g", u"17000", u"单面"}, u"380.0|190.0"},  // 新增: the anonymous customer's 零售
      {{u"NL", u"16", u"157g", u"17000", u"单面"}, u"380.0|190.0"},  // no level: 零售 too
      {{u"O'K", u"8'", u"157g", u"17000", u"单面"}, u"380.0|190.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Call(c.f), c.result) << common::ToUtf8(c.f.Codes + u" " + c.f.ks + u" " + c.f.Counts + u" " + c.f.DSM);
    EXPECT_TRUE(ConnectionOpen()) << "a priced run leaves its connection open";
  }
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(FlyerPaper, ResolvesTheLevelAndKeepsTheSlotsOfTheLastRow) {
  EXPECT_EQ(Call({}), u"190.0|95.0");
  EXPECT_EQ(w->VipLevel(), u"批发") << "item 1 of the trimmed level";
  for (size_t slot = 0; slot < 6; ++slot) EXPECT_EQ(w->PriceSlots()[slot], kWholesaleFlyer[slot] / 2) << slot;
  EXPECT_EQ(w->PriceSlots()[6], 0.f) << "the flyer slots are 0 to 5";

  EXPECT_EQ(Call({u"XZ", u"16", u"157g", u"17000", u"单面"}), u"380.0|190.0");
  EXPECT_EQ(w->VipLevel(), u"零售");

  // Without the anonymous customer a new customer reads no row: both figures
  // come from the slots the last row left, the second-figure row of 零售.
  Exec(Text(u"delete from ") + kCustomers + u" where 客户代码='匿名客户'");
  EXPECT_EQ(Call({u"XZ", u"16", u"157g", u"17000", u"单面"}), u"190.0|190.0");
  EXPECT_EQ(w->VipLevel(), u"");

  Wstd fresh(host);
  EXPECT_EQ(fresh.DMpaperEX(u"NL", u"16", u"157g", u"17000", u"单面"), u"0.0|0.0") << "a new object's slots are 0";
}

TEST_F(FlyerPaper, RefusesACountThatIsNoNumberWithABox) {
  for (const char16_t* counts : {u"5000张", u"abc", u"  ", u"3000000000"}) {
    EXPECT_EQ(Call({.Counts = counts}), u"ERR") << common::ToUtf8(counts);
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"张数不标准，检查后重试！");
    EXPECT_EQ(boxes[0].flags, 64);
    EXPECT_EQ(boxes[0].caption, u"提交错误");
    EXPECT_FALSE(ConnectionOpen()) << "the ERR path closes the connection";
  }
}

TEST_F(FlyerPaper, GivesTheFixedResultsOfEachFailure) {
  struct Case {
    Flyer f;
    const char16_t* result;
    bool connection_open;
  } cases[] = {
      {{u"", u"16", u"157g", u"17000", u"单面"}, u"", false},
      {{u"AB", u"", u"157g", u"17000", u"单面"}, u"", false},
      {{u"AB", u"16", u"", u"17000", u"单面"}, u"", false},
      {{u"AB", u"16", u"157g", u"", u"单面"}, u"", false},
      {{u" ZZ ", u"16", u"157g", u"17000", u"单面"}, u"没有注册该用户[ZZ],请重新注册！", true},
      {{u"AB", u"16", u"300g", u"17000", u"单面"}, u"0", true},                            // no such columns
      {{u"AB", u"16", u"157g", u"17000", u"三面"}, u"0", true},                           // no such row
      {{u"AB", u"16", u"157g", u"17000", u"坏价"}, u"0", true},                           // a price cell that is no number
      {{u"NV", u"16", u"157g", u"17000", u"单面"}, u"0", true},                           // a NULL level
      {{u"AB", u"0.0000000001", u"157g", u"17000", u"单面"}, u"0", true},                    // the multiplier overflows
      {{u"AB", u"16", u"157g", u"5000张", u"三面"}, u"0", true},  // the row fails before the box
  };
  for (const Case& c : cases) {
    Wstd fresh(host);
    EXPECT_EQ(fresh.DMpaperEX(c.f.Codes, c.f.ks, c.f.Kg, c.f.Counts, c.f.DSM), c.result)
        << common::ToUtf8(c.f.Codes + u" " + c.f.ks + u" " + c.f.Kg + u" " + c.f.DSM);
    auto conn = std::dynamic_pointer_cast<db::Connection>(fresh.cn);
    EXPECT_EQ(conn && conn->IsOpen(), c.connection_open) << common::ToUtf8(c.f.Codes + u" " + c.f.Kg + u" " + c.f.DSM);
  }
  EXPECT_TRUE(host.boxes.empty());

  host.RemoveConfigFile();
  EXPECT_EQ(Call({}), u"数据网络配置文件错误");
}

// Quotes go into the statements doubled and the paper weight is bracketed
// into whole column names: caller text only ever names a value, a column or
// nothing.
TEST_F(FlyerPaper, KeepsCallerTextOutOfTheStatements) {
  struct Case {
    Flyer f;
    const char16_t* result;
  } cases[] = {
      {{u"AB' or ''='", u"16", u"157g", u"17000", u"单面"}, u"没有注册该用户[AB' or ''='],请重新注册！"},
      {{u"O'K", u"16'", u"157g", u"17000", u"单面"}, u"190.0|95.0"},
      {{u"AB", u"16", u"157g", u"17000", u"单面' or '1'='1"}, u"0"},
      {{u"AB", u"16", u"157g", u"17000", u"'"}, u"0"},
      {{u"AB", u"16", u"157g'", u"17000", u"单面"}, u"0"},
      {{u"AB", u"16", u"157g],一万张157g from 客户表_PriceN --", u"17000", u"单面"}, u"0"},
      {{u"AB", u"16", u"157g] from 客户表_PriceN where 1=1 or [x", u"17000", u"单面"}, u"0"},
      {{u"AB", u"16", u"157g", u"17000'", u"单面"}, u"ERR"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Call(c.f), c.result) << common::ToUtf8(c.f.Codes + u" " + c.f.Kg + u" " + c.f.DSM);
  EXPECT_EQ(Rows(Text(u"select count(*) as n from ") + kCustomers)[0].at(u"n"), u"6");
}

}  // namespace
}  // namespace order_service
