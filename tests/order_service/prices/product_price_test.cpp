// ReadSQL_CaseTJYP against a real SQLite database: the level row per price
// type, finishings by substring, type 3 scaling and number text, stickers by
// rate and by tier list, failure results, the state left behind, and caller
// text that can only ever name a column, a table or a value.
#include <gtest/gtest.h>

#include "common/numbers.h"
#include "order_service/db/connection.h"
#include "order_service/db/recordset.h"
#include "tests/order_service/service_db.h"

namespace order_service {
namespace {

// A small print works. Each quantity sheet has the rows of quantity "100":
// the base row at 10 and a level row per level at 11 (L1) to 14 (L4) and 15
// (金牌); its twin holds half of each. Finishing surcharges are powers of
// two (the twin's half), so a sum tells which were added.
class ProductPriceDb : public ServiceDb {
 protected:
  void SetUp() override {
    ServiceDb::SetUp();
    if (HasFatalFailure()) return;
    const Text customers = Text(u"insert into ") + kCustomers + u" (客户代码,客户名称,会员级别) values ";
    Exec(customers + u"('P4','四级',' L1/L2/L3/L4 ')");
    Exec(customers + u"('ONE','一级','金牌')");
    Exec(customers + u"('TWO','二级','L1/L2')");
    Exec(customers + u"('REG','注册','注册客户')");
    Exec(customers + u"('NEW','新增','新增客户')");
    Exec(customers + u"('GAP','无价','L9')");
    Exec(customers + u"('NUL','空级别',NULL)");
    Exec(customers + u"('O''K','欧克','L1/L2/L3/L4')");

    struct Sheet {
      const char16_t* suffix;
      const char16_t* product;
      std::vector<const char16_t*> finishings;
    };
    const Sheet sheets[] = {
        {u"_PriceK", u"珠光纸名片", {}},
        {u"_PriceF", u"红包", {u"#字烫金", u"#字烫银", u"#金粉底", u"#银粉底", u"#打金大码", u"#打银大码"}},
        {u"_PriceD", u"白卡PVC", {u"#烫金", u"#烫银", u"#压线", u"#压双线", u"#圆角", u"#打孔", u"#UV", u"#击凸"}},
    };
    const Text twins[] = {u"_PriceJ", u"_PriceL", u"_PriceM"};
    const std::pair<Text, int> rows[] = {{u"100", 10},     {u"100#L1", 11}, {u"100#L2", 12},
                                         {u"100#L3", 13},  {u"100#L4", 14}, {u"100#金牌", 15},
                                         {u"O'1", 20}};
    for (size_t s = 0; s < 3; ++s)
      for (const auto& [table, half] : {std::pair{sheets[s].suffix, false}, std::pair{twins[s].c_str(), true}})
        for (const auto& [key, price] : rows) {
          Text columns = Text(u"数量,[") + sheets[s].product + u"]";
          Text values = Quote(key) + u"," + Num(price, half);
          double surcharge = 1;
          for (const char16_t* f : sheets[s].finishings) {
            columns += Text(u",[") + f + u"]";
            values += u"," + Num(surcharge, half);
            surcharge *= 2;
          }
          Exec(Text(u"insert into ") + kCustomers + table + u" (" + columns + u") values (" + values + u")");
        }

    const Text stickers = Text(u"insert into ") + kCustomers + u"_PriceE (数量,不干胶) values ";
    Exec(stickers + u"('铜版纸不干胶','0.5')");
    Exec(stickers + u"('铜版纸不干胶进价',' 0.3 ')");
    Exec(stickers + u"('PVC不干胶','500;0.5/1000;0.4/2000;0.3')");
    Exec(stickers + u"('PVC不干胶进价','500;0.3/1000;0.2/2000;0.1')");
    Exec(stickers + u"('单层不干胶','500;0.3')");  // no "/": a plain rate of 500; no purchase row
    Exec(stickers + u"('混合不干胶','500;0.5/1000;0.4')");
    Exec(stickers + u"('混合不干胶进价','22')");
    Exec(stickers + u"('空不干胶',NULL)");
    Exec(stickers + u"('O''K不干胶','1')");
    Exec(stickers + u"('O''K不干胶进价','2')");
  }

  static Text Quote(const Text& s) { return u"'" + common::Replace(s, u"'", u"''") + u"'"; }
  static Text Num(double v, bool half) { return common::DoubleText(half ? v / 2 : v); }

  struct Call {
    Text PDU_Name, SuM, ListNames;
    int16_t TYPES;
    Text HG, User;
    Text ks = {};  // omitted unless given
    Text ZW = {};
  };
  Text Run(const Call& c) { return w->ReadSQL_CaseTJYP(c.PDU_Name, c.SuM, c.ListNames, c.TYPES, c.HG, c.User, c.ks, c.ZW); }
  void ExpectResults(const std::vector<std::pair<Call, Text>>& cases) {
    for (const auto& [c, expected] : cases)
      EXPECT_EQ(Run(c), expected) << "type " << c.TYPES << " " << common::ToUtf8(c.PDU_Name) << " / "
                                  << common::ToUtf8(c.SuM) << " / " << common::ToUtf8(c.ListNames) << " for "
                                  << common::ToUtf8(c.User) << " HG " << common::ToUtf8(c.HG);
  }
  bool ConnectionOpen() const { return std::static_pointer_cast<db::Connection>(w->cn)->IsOpen(); }
};

TEST_F(ProductPriceDb, PricesFromTheRowOfTheLevelAtEachTypesPosition) {
  ExpectResults({
      // Four levels: type 1 takes the second, type 2 the fourth, type 3 the first.
      {{u"珠光纸名片", u"100", u"_PriceK", 1, u"", u"P4"}, u"12.00|6.00"},
      {{u"红包", u"100", u"_PriceF", 2, u"", u"P4"}, u"14.00|7.00"},
      {{u"白卡PVC", u"100", u"_PriceD", 3, u"", u"P4", u"1", u"1"}, u"11|5.5"},
      // One level serves every type.
      {{u"珠光纸名片", u"100", u"_PriceK", 1, u"", u"ONE"}, u"15.00|7.50"},
      {{u"红包", u"100", u"_PriceF", 2, u"", u"ONE"}, u"15.00|7.50"},
      {{u"白卡PVC", u"100", u"_PriceD", 3, u"", u"ONE", u"1", u"1"}, u"15|7.5"},
      // Too few positions for type 2: the registered level, the base row.
      {{u"红包", u"100", u"_PriceF", 2, u"", u"TWO"}, u"10.00|5.00"},
      {{u"珠光纸名片", u"100", u"_PriceK", 1, u"", u"TWO"}, u"12.00|6.00"},
      // 注册客户 and 新增客户 price from the base row.
      {{u"珠光纸名片", u"100", u"_PriceK", 1, u"", u"REG"}, u"10.00|5.00"},
      {{u"白卡PVC", u"100", u"_PriceD", 3, u"", u"NEW", u"1", u"1"}, u"10|5"},
      // The customer code is a LIKE pattern in this read-only lookup.
      {{u"珠光纸名片", u"100", u"_PriceK", 1, u"", u"P_"}, u"12.00|6.00"},
  });
}

TEST_F(ProductPriceDb, FailsWithoutTheRowOrCellItNeeds) {
  ExpectResults({
      // A customer not found is keyed "100#", which no row has.
      {{u"珠光纸名片", u"100", u"_PriceK", 1, u"", u"ZZ"}, u""},
      {{u"红包", u"100", u"_PriceF", 2, u"", u"ZZ"}, u""},
      {{u"白卡PVC", u"100", u"_PriceD", 3, u"", u"ZZ", u"1", u"1"}, u""},
      // A level without its row, though the base row exists.
      {{u"珠光纸名片", u"100", u"_PriceK", 1, u"", u"GAP"}, u""},
      // A NULL level, a missing quantity, a missing product column or table.
      {{u"珠光纸名片", u"100", u"_PriceK", 1, u"", u"NUL"}, u""},
      {{u"珠光纸名片", u"300", u"_PriceK", 1, u"", u"REG"}, u""},
      {{u"金卡PVC纸", u"100", u"_PriceD", 3, u"", u"REG", u"1", u"1"}, u""},
      {{u"红包", u"100", u"_PriceQ", 2, u"", u"REG"}, u""},
      // A product the selling sheet has but its twin lacks.
      {{u"白卡PVC", u"100", u"_PriceD", 1, u"", u"REG"}, u""},
      // A requested finishing whose column the sheet lacks.
      {{u"红包", u"100", u"_PriceF", 3, u"烫银", u"REG", u"1", u"1"}, u""},
      // No price type; a NULL sticker cell.
      {{u"红包", u"100", u"_PriceF", 5, u"", u"REG"}, u""},
      {{u"红包", u"100", u"_PriceF", 0, u"", u"REG"}, u""},
      {{u"空不干胶", u"2000", u"", 4, u"", u"REG", u"1", u"1"}, u""},
  });
}

TEST_F(ProductPriceDb, AddsTheFinishingsNamedInsideHG) {
  ExpectResults({
      {{u"红包", u"100", u"_PriceF", 2, u"字烫金", u"REG"}, u"11.00|5.50"},
      {{u"红包", u"100", u"_PriceF", 2, u"打银大码,字烫金 银粉底", u"REG"}, u"51.00|25.50"},
      {{u"红包", u"100", u"_PriceF", 2, u"烫金", u"REG"}, u"10.00|5.00"},
      {{u"红包", u"100", u"_PriceF", 2, u"字烫金", u"P4"}, u"15.00|7.50"},
      // Type 3: "字烫金" holds "烫金"; "压双线" does not hold "压线"; names are case-sensitive.
      {{u"白卡PVC", u"100", u"_PriceD", 3, u"字烫金", u"REG", u"1", u"1"}, u"11|5.5"},
      {{u"白卡PVC", u"100", u"_PriceD", 3, u"压双线", u"REG", u"1", u"1"}, u"18|9"},
      {{u"白卡PVC", u"100", u"_PriceD", 3, u"uv", u"REG", u"1", u"1"}, u"10|5"},
      {{u"白卡PVC", u"100", u"_PriceD", 3, u"UV圆角击凸烫银", u"REG", u"1", u"1"}, u"220|110"},
  });
}

TEST_F(ProductPriceDb, ScalesTypeThreeToCentsAndWritesNumberText) {
  ExpectResults({
      {{u"白卡PVC", u"100", u"_PriceD", 3, u"", u"REG"}, u"0|0"},  // ks and ZW omitted
      {{u"白卡PVC", u"100", u"_PriceD", 3, u"", u"REG", u"2"}, u"0|0"},
      {{u"白卡PVC", u"100", u"_PriceD", 3, u"", u"REG", u"2", u"1.5"}, u"30|15"},
      // 3.33 and 1.665, which rounds half away from zero to 1.67.
      {{u"白卡PVC", u"100", u"_PriceD", 3, u"", u"REG", u"0.333", u"1"}, u"3.33|1.67"},
      {{u"白卡PVC", u"100", u"_PriceD", 3, u"", u"REG", u" 1 00", u"1000张"}, u"1000000|500000"},
      {{u"白卡PVC", u"100", u"_PriceD", 3, u"", u"REG", u"0.0001", u"1"}, u"0|0"},
  });
}

TEST_F(ProductPriceDb, PricesStickersByRateOrTierList) {
  ExpectResults({
      // 2000 × 1 × 2 × (0.5 ÷ 10000); the purchase row's rate 0.3.
      {{u"铜版纸不干胶", u"2000", u"", 4, u"", u"REG", u"1", u"2"}, u"0.20|0.12"},
      // No level is used: an unknown customer prices the same.
      {{u"铜版纸不干胶", u"2000", u"", 4, u"", u"ZZ", u"1", u"2"}, u"0.20|0.12"},
      {{u"铜版纸不干胶", u"2000", u"", 4, u"", u"REG"}, u"0.00|0.00"},
      // The sheet name is a LIKE pattern here: "_" stands for one character.
      {{u"铜版纸不干_", u"2000", u"", 4, u"", u"REG", u"1", u"2"}, u"0.20|0.12"},
      // Tier lists, both rows at SuM's tier.
      {{u"PVC不干胶", u"1500", u"", 4, u"", u"REG", u"10", u"10"}, u"6.00|3.00"},
      {{u"PVC不干胶", u"1000", u"", 4, u"", u"REG", u"10", u"10"}, u"4.00|2.00"},
      {{u"PVC不干胶", u"300", u"", 4, u"", u"REG", u"10", u"10"}, u"1.50|0.90"},
      // A single tier without "/" is a plain rate (500); no purchase row gives 0.
      {{u"单层不干胶", u"2000", u"", 4, u"", u"REG", u"1", u"1"}, u"100.00|0.00"},
      // A tier list beside a plain purchase rate: the tier lookup answers ERR, 0.
      {{u"混合不干胶", u"1000", u"", 4, u"", u"REG", u"1", u"1"}, u"0.04|0.00"},
      // No sticker row at all.
      {{u"无此不干胶", u"2000", u"", 4, u"", u"REG", u"1", u"1"}, u"0.00|0.00"},
  });
}

TEST_F(ProductPriceDb, EmptyProductOrQuantityGivesEmptyWithoutTouchingTheDatabase) {
  host.RemoveConfigFile();
  EXPECT_EQ(Run({u"", u"100", u"_PriceK", 1, u"", u"REG"}), u"");
  EXPECT_EQ(Run({u"珠光纸名片", u"", u"_PriceK", 1, u"", u"REG"}), u"");
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_FALSE(w->cn);
  EXPECT_FALSE(w->RS);
  EXPECT_EQ(host.pumped, 0);
}

TEST_F(ProductPriceDb, MissingConfigurationGivesTheConfigurationError) {
  host.RemoveConfigFile();
  EXPECT_EQ(Run({u"珠光纸名片", u"100", u"_PriceK", 1, u"", u"REG"}), u"数据网络配置文件错误");
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, u"系统目录下没有正确的服务器配置文件,请检查后重试！");
  EXPECT_FALSE(w->cn);
  EXPECT_EQ(host.pumped, 0);
}

TEST_F(ProductPriceDb, ClosesTheConnectionOnlyAtANormalEnd) {
  const Call normal[] = {{u"珠光纸名片", u"100", u"_PriceK", 1, u"", u"REG"},
                         {u"红包", u"100", u"_PriceF", 2, u"", u"REG"},
                         {u"白卡PVC", u"100", u"_PriceD", 3, u"", u"REG", u"1", u"1"},
                         {u"铜版纸不干胶", u"2000", u"", 4, u"", u"REG", u"1", u"1"}};
  Object previous;
  for (const Call& c : normal) {
    EXPECT_NE(Run(c), u"") << c.TYPES;
    EXPECT_NE(w->cn, previous) << c.TYPES;
    previous = w->cn;
    EXPECT_FALSE(ConnectionOpen()) << c.TYPES;
    EXPECT_FALSE(std::static_pointer_cast<db::Recordset>(w->RS)->IsOpen()) << c.TYPES;
  }
  EXPECT_EQ(host.pumped, 4);

  const Object before = w->cn;
  EXPECT_EQ(Run({u"白卡PVC", u"100", u"_PriceD", 5, u"", u"REG"}), u"");
  EXPECT_NE(w->cn, before);
  EXPECT_TRUE(ConnectionOpen());
  EXPECT_EQ(host.pumped, 5);

  EXPECT_EQ(Run({u"白卡PVC", u"100", u"_PriceD", 3, u"", u"ZZ", u"1", u"1"}), u"");
  EXPECT_TRUE(ConnectionOpen());
  EXPECT_EQ(host.pumped, 5);
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(ProductPriceDb, AQuoteInAnyTextArgumentIsTakenAsTyped) {
  Exec(Text(u"create table [") + kCustomers + u"_Price'Q] (数量 text, [O'K纸] real)");
  Exec(Text(u"insert into [") + kCustomers + u"_Price'Q] values ('O''1', 3)");
  Exec(Text(u"alter table ") + kCustomers + u"_PriceJ add column [O'K纸] real");
  Exec(Text(u"update ") + kCustomers + u"_PriceJ set [O'K纸] = 1.5 where 数量 = 'O''1'");
  ExpectResults({
      {{u"O'K纸", u"O'1", u"_Price'Q", 1, u"O'K", u"REG"}, u"3.00|1.50"},
      {{u"珠光纸名片", u"100", u"_PriceK", 1, u"'", u"O'K"}, u"12.00|6.00"},
      {{u"白卡PVC", u"O'1", u"_PriceD", 3, u"烫金'", u"REG", u"1'", u"2'"}, u"42|21"},
      {{u"O'K不干胶", u"10000", u"", 4, u"'", u"O'K", u"1'", u"1'"}, u"1.00|2.00"},
  });
}

TEST_F(ProductPriceDb, CallerTextCanOnlyNameAColumnATableOrAValue) {
  const Text twin = Text(kCustomers) + u"_PriceJ";
  ExpectResults({
      // Product names that are SQL name no column.
      {{u"珠光纸名片 from 客户表_PriceK --", u"100", u"_PriceK", 1, u"", u"REG"}, u""},
      {{u"1 as 珠光纸名片", u"100", u"_PriceK", 1, u"", u"REG"}, u""},
      {{u"珠光纸名片]", u"100", u"_PriceK", 1, u"", u"REG"}, u""},
      {{u"\"珠光纸名片\"", u"100", u"_PriceK", 1, u"", u"REG"}, u""},
      // A missing column fails rather than pricing as a text literal.
      {{u"无此纸", u"100", u"_PriceK", 1, u"", u"REG"}, u""},
      // Suffixes that are SQL name no table.
      {{u"珠光纸名片", u"100", u"_PriceK where 1=1 --", 1, u"", u"REG"}, u""},
      {{u"珠光纸名片", u"100", u"_PriceK]; drop table " + twin + u"; --", 1, u"", u"REG"}, u""},
      {{u"红包", u"100", u"_PriceF] union select * from [" + Text(kCustomers) + u"_PriceL", 2, u"", u"REG"}, u""},
      // Values that are SQL match nothing.
      {{u"珠光纸名片", u"x' or '1'='1", u"_PriceK", 1, u"", u"REG"}, u""},
      {{u"珠光纸名片", u"100", u"_PriceK", 1, u"", u"x' or '1'='1"}, u""},
      {{u"x' or '1'='1", u"2000", u"", 4, u"", u"REG", u"1", u"1"}, u"0.00|0.00"},
  });
  EXPECT_EQ(Rows(u"select count(*) as n from " + twin)[0].at(u"n"), u"7");
  EXPECT_EQ(Run({u"珠光纸名片", u"100", u"_PriceK", 1, u"", u"REG"}), u"10.00|5.00");
}

}  // namespace
}  // namespace order_service
