// WSView and HELPView against a real SQLite database: the entries, the array
// bounds with element 0 empty, the caller's array untouched when nothing is
// found, the business day, trimmed and untrimmed search texts, NULL fields,
// quotes, and the failure boxes.
#include <gtest/gtest.h>

#include "order_service/db/connection.h"
#include "tests/order_service/orders/front_desk_db.h"

namespace order_service {
namespace {

// The array as "lbound..ubound:" and its elements, Empty shown as "<>".
Text Show(const VariantArray& a) {
  Text out = common::FromUtf8(std::to_string(a.lbound) + ".." + std::to_string(a.ubound()) + ":");
  for (const Value& v : a.items) {
    if (std::holds_alternative<std::monostate>(v)) out += u"<>";
    else if (auto t = std::get_if<Text>(&v)) out += *t;
    else out += u"?";
    out += u"|";
  }
  return out;
}

// What a macro might pass in: bounds 1..2 holding two old values.
VariantArray Passed() {
  VariantArray a;
  a.lbound = 1;
  a.items = {Text(u"旧"), int32_t{7}};
  return a;
}

class OrderList : public FrontDeskDb {
 protected:
  void SetUp() override {
    FrontDeskDb::SetUp();
    AddOrder(u"2024-05-17 09:00:00", u"AB", u"1001", u"名片 90x54");
    AddOrder(u"2024-05-16 15:00:00", u"AB", u"0999", u"昨天");
    AddOrder(u"2024-05-17 10:00:00", u"ABC", u"2001", u"传单");
    AddOrder(u"2024-05-17 11:00:00", u"AB", u"1002", std::nullopt);
    AddOrder(u"2024-05-18 01:00:00", u"XY", u"3001", u"明天");
    AddOrder(u"2024-05-17 11:30:00", u"O'K", u"5", u"Tom's");
    AddOrder(u"2024-05-17 11:40:00", u"QN", std::nullopt, u"无编号");
  }
};

TEST_F(OrderList, WSViewListsTheBusinessDaysOrdersOfAPrefix) {
  struct Case {
    common::DateTime now;
    const char16_t* kwd;
    const char16_t* shown;  // nullptr: the passed array untouched
  } cases[] = {
      {{2024, 5, 17, 12, 0, 0}, u"AB", u"0..3:<>|AB1001;名片 90x54|ABC2001;传单|AB1002;|"},
      {{2024, 5, 17, 12, 0, 0}, u"  AB ", u"0..3:<>|AB1001;名片 90x54|ABC2001;传单|AB1002;|"},
      {{2024, 5, 17, 12, 0, 0}, u"ABC", u"0..1:<>|ABC2001;传单|"},
      {{2024, 5, 17, 12, 0, 0}, u"O'K", u"0..1:<>|O'K5;Tom's|"},
      {{2024, 5, 17, 12, 0, 0}, u"QN", u"0..1:<>|QN;无编号|"},
      {{2024, 5, 17, 12, 0, 0}, u"A_C", u"0..1:<>|ABC2001;传单|"},  // the search text is a pattern
      {{2024, 5, 18, 5, 0, 0}, u"AB", u"0..3:<>|AB1001;名片 90x54|ABC2001;传单|AB1002;|"},
      {{2024, 5, 18, 6, 0, 0}, u"", u"0..1:<>|XY3001;明天|"},
      {{2024, 5, 17, 5, 59, 0}, u"AB", u"0..1:<>|AB0999;昨天|"},
      {{2024, 5, 17, 12, 0, 0}, u"ZZ", nullptr},
      {{2024, 5, 18, 6, 0, 0}, u"AB", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(common::ToUtf8(c.kwd));
    host.now = c.now;
    host.pumped = 0;
    VariantArray list = Passed();
    w->WSView(c.kwd, list);
    EXPECT_EQ(Show(list), c.shown ? Text(c.shown) : Show(Passed()));
    EXPECT_EQ(host.pumped, 1);
    EXPECT_FALSE(std::static_pointer_cast<db::Connection>(w->cn)->IsOpen());
  }
  EXPECT_EQ(TakeBoxes(), std::vector<Text>{});
}

TEST_F(OrderList, WSViewFailureShowsTheBoxAndKeepsTheArray) {
  Exec(Text(u"drop table ") + kOrders);
  VariantArray list = Passed();
  w->WSView(u"AB", list);
  EXPECT_EQ(Show(list), Show(Passed()));
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind(u"16|KVX|获取代码数据失败！ no such table", 0), 0u) << common::ToUtf8(boxes[0]);
}

TEST_F(OrderList, HELPViewListsCustomersWhoseCodeHoldsTheText) {
  AddCustomer(u"博文", u"AB", u"上海浦东");
  AddCustomer(u"博文二", u"ABC", u"北京");
  AddCustomer(u"小博", u"XAB", u"");
  AddCustomer(u"其他", u"Q", u"广州");
  AddCustomer(u"欧克", u"O'K", u"天河 'A'");
  struct Case {
    const char16_t* kwd;
    const char16_t* shown;  // nullptr: the passed array untouched
  } cases[] = {
      {u"AB", u"0..3:<>|AB§上海浦东|ABC§北京|XAB§|"},
      {u"BC", u"0..1:<>|ABC§北京|"},
      {u"O'K", u"0..1:<>|O'K§天河 'A'|"},
      {u"X_B", u"0..1:<>|XAB§|"},  // the search text is a pattern
      {u" AB", nullptr},           // used untrimmed
      {u"ZZ", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(common::ToUtf8(c.kwd));
    VariantArray list = Passed();
    w->HELPView(c.kwd, list);
    EXPECT_EQ(Show(list), c.shown ? Text(c.shown) : Show(Passed()));
  }
  EXPECT_EQ(TakeBoxes(), std::vector<Text>{});
}

TEST_F(OrderList, HELPViewWithABlankTextDoesNothing) {
  host.RemoveConfigFile();  // not even read: no box about it
  for (const char16_t* kwd : {u"", u"  "}) {
    VariantArray list = Passed();
    w->HELPView(kwd, list);
    EXPECT_EQ(Show(list), Show(Passed()));
  }
  EXPECT_EQ(TakeBoxes(), std::vector<Text>{});
  EXPECT_EQ(w->cn, nullptr);
}

TEST_F(OrderList, HELPViewFailsOnANullAddress) {
  AddCustomer(u"无址", u"NA", std::nullopt);
  VariantArray list = Passed();
  w->HELPView(u"NA", list);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind(u"16|KVX|获取客户名单失败！ Invalid use of Null", 0), 0u) << common::ToUtf8(boxes[0]);
  EXPECT_TRUE(std::static_pointer_cast<db::Connection>(w->cn)->IsOpen());  // left open after a failure
}

}  // namespace
}  // namespace order_service
