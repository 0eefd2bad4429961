// WSGetuserPon, GetHideuser and Code2Names against a real SQLite database:
// results, the business day, NULL fields, quotes, and which failures show a box.
#include <gtest/gtest.h>

#include "order_service/db/connection.h"
#include "tests/order_service/orders/front_desk_db.h"

namespace order_service {
namespace {

using CustomerLookups = FrontDeskDb;

TEST_F(CustomerLookups, WSGetuserPonGivesTheKeyOfTheDaysLatestOrder) {
  AddOrder(u"2024-05-17 09:00:00", u"AB", u"1001");
  AddOrder(u"2024-05-17 10:00:00", u"ABC", u"2001");
  AddOrder(u"2024-05-16 15:00:00", u"AB", u"0999");
  AddOrder(u"2024-05-17 08:00:00", u"AB", u"1002");  // earlier in the day, higher ID: it wins
  AddOrder(u"2024-05-18 01:00:00", u"XY", u"3001");
  AddOrder(u"2024-05-17 11:00:00", u"O'K", u"5");
  AddOrder(u"2024-05-17 11:10:00", u"NN", std::nullopt);
  AddOrder(u"2024-05-17 11:20:00", std::nullopt, u"77");  // a NULL code matches no prefix
  struct Case {
    common::DateTime now;
    const char16_t* kwd;
    const char16_t* key;
  } cases[] = {
      {{2024, 5, 17, 12, 0, 0}, u"AB", u"AB1002"},
      {{2024, 5, 17, 12, 0, 0}, u"ABC", u"ABC2001"},
      {{2024, 5, 17, 12, 0, 0}, u"A_C", u"ABC2001"},  // the search text is a pattern
      {{2024, 5, 17, 12, 0, 0}, u" AB", u""},          // used untrimmed
      {{2024, 5, 17, 12, 0, 0}, u"O'K", u"O'K5"},
      {{2024, 5, 17, 12, 0, 0}, u"NN", u"NN"},        // a NULL number reads as empty
      {{2024, 5, 17, 12, 0, 0}, u"", u"NN"},          // every customer: the day's last order
      {{2024, 5, 17, 12, 0, 0}, u"ZZ", u""},
      {{2024, 5, 18, 3, 0, 0}, u"AB", u"AB1002"},     // 03:00 searches the previous day
      {{2024, 5, 18, 5, 59, 0}, u"AB", u"AB1002"},
      {{2024, 5, 18, 6, 0, 0}, u"AB", u""},
      {{2024, 5, 18, 6, 0, 0}, u"", u"XY3001"},
      {{2024, 5, 17, 5, 59, 0}, u"AB", u"AB0999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(common::ToUtf8(c.kwd));
    host.now = c.now;
    host.pumped = 0;
    EXPECT_EQ(w->WSGetuserPon(c.kwd), c.key);
    EXPECT_EQ(host.pumped, 1);
    EXPECT_FALSE(std::static_pointer_cast<db::Connection>(w->cn)->IsOpen());
  }
  EXPECT_EQ(TakeBoxes(), std::vector<Text>{});
}

TEST_F(CustomerLookups, WSGetuserPonFailuresShowTheCriticalBox) {
  Exec(Text(u"drop table ") + kOrders);
  EXPECT_EQ(w->WSGetuserPon(u"AB"), u"");
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind(u"16|KVX|获取代码数据失败！ no such table", 0), 0u) << common::ToUtf8(boxes[0]);
  EXPECT_TRUE(std::static_pointer_cast<db::Connection>(w->cn)->IsOpen());
}

TEST_F(CustomerLookups, GetHideuserReadsTheCoefficientRow) {
  const Text table = Text(kCustomers) + u"_PriceE";
  Exec(u"insert into " + table + u" (数量,隐藏客户代码,隐藏客户名称) values ('500张','X1','不是')");
  Exec(u"insert into " + table + u" (数量,隐藏客户代码,隐藏客户名称) values ('系数','H0''7','隐藏''名')");
  struct Case {
    const char16_t* HidU;
    const char16_t* result;
    int queries;
  } cases[] = {
      {u"隐藏代码", u"H0'7", 1}, {u"隐藏名称", u"隐藏'名", 1}, {u"隐藏代码 ", u"", 0},
      {u"隐藏", u"", 0},         {u"", u"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(common::ToUtf8(c.HidU));
    host.pumped = 0;
    EXPECT_EQ(w->GetHideuser(c.HidU), c.result);
    EXPECT_EQ(host.pumped, c.queries);  // one pass after each query
    EXPECT_FALSE(std::static_pointer_cast<db::Connection>(w->cn)->IsOpen());
  }
  // No coefficient row, a NULL in it, or no table: "" without a box.
  Exec(u"update " + table + u" set 隐藏客户名称=NULL where 数量='系数'");
  EXPECT_EQ(w->GetHideuser(u"隐藏名称"), u"");
  Exec(u"delete from " + table + u" where 数量='系数'");
  EXPECT_EQ(w->GetHideuser(u"隐藏代码"), u"");
  Exec(u"drop table " + table);
  EXPECT_EQ(w->GetHideuser(u"隐藏代码"), u"");
  EXPECT_EQ(TakeBoxes(), std::vector<Text>{});
}

TEST_F(CustomerLookups, Code2NamesGivesTheCodeOfAName) {
  AddCustomer(u"博文印务", u"AB");
  AddCustomer(u"欧'克", u"O'K");
  AddCustomer(u"无码", std::nullopt);
  struct Case {
    const char16_t* kwd;
    const char16_t* code;
  } cases[] = {
      {u"博文印务", u"AB"}, {u"欧'克", u"O'K"}, {u"博文%", u""},  // an exact comparison
      {u" 博文印务", u""},  {u"没有", u""},      {u"无码", u""},   // no row, or a NULL code
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(common::ToUtf8(c.kwd));
    EXPECT_EQ(w->Code2Names(c.kwd), c.code);
  }
  EXPECT_EQ(TakeBoxes(), std::vector<Text>{});
}

}  // namespace
}  // namespace order_service
