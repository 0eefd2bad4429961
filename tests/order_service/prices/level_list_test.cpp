// LoadVIPs against a real SQLite database: the levels into elements 1 to n,
// an empty table leaving the array exactly as passed, and the failure boxes.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/order_service/prices/price_list_fixture.h"

namespace order_service {
namespace {

class LevelList : public PriceListDb {
 protected:
  // An array as a macro may hand it in: bounds 2..3 with two texts.
  static VariantArray Passed() {
    VariantArray a;
    a.lbound = 2;
    a.items = {Text(u"旧"), int32_t{7}};
    return a;
  }
  // The levels in the order the database returns them (no order is asked for).
  std::vector<Text> Levels() {
    std::vector<Text> out;
    for (const auto& row : Rows(u"select 客户级别 From " + Table(u"_Price"))) out.push_back(row.at(u"客户级别"));
    return out;
  }
  static bool Same(const VariantArray& a, const VariantArray& b) {
    return SameValue(std::make_shared<VariantArray>(a), std::make_shared<VariantArray>(b));
  }
};

TEST_F(LevelList, FillsElementsOneToNWithElementZeroEmpty) {
  const std::vector<Text> levels = Levels();
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_NE(std::find(levels.begin(), levels.end(), u" 金卡 "), levels.end()) << "blanks around a level are kept";
  for (VariantArray RE : {VariantArray{}, Passed()}) {
    w->LoadVIPs(RE);
    EXPECT_EQ(RE.lbound, 0);
    ASSERT_EQ(RE.ubound(), 3);
    EXPECT_TRUE(SameValue(RE.items[0], Value{})) << "element 0 stays empty";
    for (size_t i = 1; i <= 3; ++i) EXPECT_TRUE(SameValue(RE.items[i], Value(levels[i - 1]))) << i;
  }
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_FALSE(ConnectionOpen());
}

TEST_F(LevelList, LeavesTheArrayAsPassedWhenThereIsNoLevel) {
  Exec(u"delete from " + Table(u"_Price"));
  VariantArray RE = Passed();
  w->LoadVIPs(RE);
  EXPECT_TRUE(Same(RE, Passed()));
  VariantArray fresh;
  w->LoadVIPs(fresh);
  EXPECT_EQ(fresh.ubound(), -1);
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(LevelList, ShowsTheFailureAndKeepsWhatWasFilled) {
  // A NULL level after the first row: the array holds the rows before it.
  Exec(u"insert into " + Table(u"_Price") + u" (客户级别) values (NULL)");
  VariantArray RE = Passed();
  w->LoadVIPs(RE);
  ASSERT_EQ(RE.ubound(), 4);
  const std::vector<Text> levels = Levels();  // "NULL" for the NULL level
  const size_t failing = static_cast<size_t>(std::find(levels.begin(), levels.end(), u"NULL") - levels.begin()) + 1;
  ASSERT_LE(failing, 4u);
  for (size_t i = 1; i <= 4; ++i)
    EXPECT_TRUE(SameValue(RE.items[i], i < failing ? Value(levels[i - 1]) : Value{})) << i;
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"加载客户级别失败！ Invalid use of Null (column 客户级别)");
  EXPECT_EQ(boxes[0].flags, 0);
  EXPECT_EQ(boxes[0].caption, u"KVX");
  EXPECT_TRUE(ConnectionOpen()) << "a failure leaves the connection open";

  Exec(u"drop table " + Table(u"_Price"));
  RE = Passed();
  w->LoadVIPs(RE);
  EXPECT_TRUE(Same(RE, Passed()));
  boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind(u"加载客户级别失败！ ", 0), 0u);
  EXPECT_GT(boxes[0].text.size(), std::u16string(u"加载客户级别失败！ ").size()) << "the description follows";
  EXPECT_NE(boxes[0].text.find(Table(u"_Price")), Text::npos) << common::ToUtf8(boxes[0].text);

  host.RemoveConfigFile();
  w->LoadVIPs(RE);
  boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u) << "LoadCfgINI's own box, then the method's";
  EXPECT_EQ(boxes[1].text, u"数据网络配置文件错误");
  EXPECT_EQ(boxes[1].flags, 0);
  EXPECT_EQ(boxes[1].caption, u"KVX");
  EXPECT_TRUE(Same(RE, Passed()));
}

}  // namespace
}  // namespace order_service
