// GetPvcInfo and GetTZZInfo against a real SQLite database: the option
// columns (spaced and "#" names), the quantity rows of each sheet's unit,
// and the failure box with "".
#include <gtest/gtest.h>

#include "tests/order_service/prices/price_list_fixture.h"

namespace order_service {
namespace {

using SheetOptions = PriceListDb;

const Text kFailed = u"PVC卡基本资料获取失败！   ";

// The PVC sheet has columns 数量, " 甲 ", " #特殊 ", 乙, "数量 ", "#烫金" and rows
// 500张, 500张#批发, 1000张, 10盒; the box sheet has the schema's four products
// and rows 1盒, 2张, 5盒#批发, 5盒.
TEST_F(SheetOptions, ListsOptionColumnsThenTheQuantitiesOfTheSheetsUnit) {
  EXPECT_EQ(w->GetPvcInfo(), u" 甲 |乙Δ500张Δ1000张");
  EXPECT_TRUE(ConnectionOpen()) << "both methods leave the connection open";
  EXPECT_EQ(w->GetTZZInfo(), u"珠光纸名片|刚古纸名片|莱妮纸名片|牛皮纸名片Δ1盒Δ5盒");
  EXPECT_TRUE(ConnectionOpen());
  EXPECT_EQ(std::u16string(u"Δ")[0], u'\u0394');
  EXPECT_TRUE(host.boxes.empty());

  Exec(u"delete from " + Table(u"_PriceK") + u" where 数量 like '%盒'");
  EXPECT_EQ(w->GetTZZInfo(), u"珠光纸名片|刚古纸名片|莱妮纸名片|牛皮纸名片") << "no row in the unit: options only";
}

TEST_F(SheetOptions, ShowsTheFailureAndReturnsEmpty) {
  struct Case {
    const char16_t* setup;  // run on the PVC sheet before the call
    const char16_t* description;  // the start of the description after the text
  } cases[] = {
      {u"insert into 客户表_PriceD (数量) values (NULL)", u"Invalid use of Null (column 数量)"},
      {u"delete from 客户表_PriceD", u"Either BOF or EOF is True"},
      {u"drop table 客户表_PriceD", u"Either BOF or EOF is True"},
      {u"create table 客户表_PriceD (数量 text, \"#甲\" real, \" 数量 \" text)", u"Invalid procedure call"},
  };
  for (const Case& c : cases) {
    Exec(u"drop table if exists 客户表_PriceD");
    Exec(u"create table 客户表_PriceD (数量 text, 甲 real)");
    Exec(u"insert into 客户表_PriceD (数量) values ('500张')");
    if (Text(c.setup).rfind(u"create", 0) == 0) Exec(u"drop table 客户表_PriceD");
    Exec(c.setup);
    EXPECT_EQ(w->GetPvcInfo(), u"") << common::ToUtf8(c.setup);
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << common::ToUtf8(c.setup);
    EXPECT_EQ(boxes[0].text.rfind(kFailed + c.description, 0), 0u) << common::ToUtf8(boxes[0].text);
    EXPECT_EQ(boxes[0].flags, 0);
    EXPECT_EQ(boxes[0].caption, u"KVX");
    EXPECT_TRUE(ConnectionOpen());
  }

  Exec(u"delete from " + Table(u"_PriceK"));
  EXPECT_EQ(w->GetTZZInfo(), u"");
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind(kFailed, 0), 0u) << "the box sheet shows the same text";

  host.RemoveConfigFile();
  EXPECT_EQ(w->GetPvcInfo(), u"数据网络配置文件错误");
  EXPECT_EQ(w->GetTZZInfo(), u"数据网络配置文件错误");
}

}  // namespace
}  // namespace order_service
