// DELrecd against a real SQLite order database: exactly the order of the key
// on the business day is deleted, wildcard characters in the key match only
// themselves, the key is written back trimmed, failures return False.
#include <gtest/gtest.h>

#include <set>

#include "order_service/db/connection.h"
#include "tests/order_service/orders/front_desk_db.h"

namespace order_service {
namespace {

struct Order {
  const char16_t* time;
  const char16_t* code;
  const char16_t* number;
};

// Business date 2024-05-17 unless the time says otherwise; the 18th 01:00
// order belongs to the 18th (the order table stores the business date).
const Order kDayOrders[] = {
    {u"2024-05-17 09:00:00", u"AB", u"123"},
    {u"2024-05-16 15:00:00", u"AB", u"123"},
    {u"2024-05-18 01:00:00", u"AB", u"123"},
    {u"2024-05-17 09:10:00", u"ABC", u"123"},
    {u"2024-05-17 09:20:00", u"A%", u"1"},
    {u"2024-05-17 09:21:00", u"AX", u"1"},
    {u"2024-05-17 09:30:00", u"A_", u"2"},
    {u"2024-05-17 09:31:00", u"AY", u"2"},
    {u"2024-05-17 09:40:00", u"[AB]", u"3"},
    {u"2024-05-17 09:41:00", u"A", u"3"},
    {u"2024-05-17 09:42:00", u"B", u"3"},
    {u"2024-05-17 09:50:00", u"A01", u"F0000000000000007"},
    {u"2024-05-17 10:00:00", u"AB", u"1%"},
    {u"2024-05-17 10:01:00", u"AB", u"12"},
    {u"2024-05-17 10:02:00", u"AB", u"100"},
    {u"2024-05-17 10:10:00", u"", u""},
    {u"2024-05-17 10:20:00", u"O'K", u"7"},
};

Text Label(const Text& code, const Text& number, const Text& time) {
  return code + u"/" + number + u"@" + time.substr(0, 10);
}

class Withdrawal : public FrontDeskDb {
 protected:
  void Seed() {
    Exec(Text(u"delete from ") + kOrders);
    for (const Order& o : kDayOrders) AddOrder(o.time, Text(o.code), Text(o.number));
  }
  std::set<Text> Remaining() {
    std::set<Text> out;
    for (const auto& r : Rows(Text(u"select 客户代码,订单编号,下单日期 from ") + kOrders))
      out.insert(Label(r.at(u"客户代码"), r.at(u"订单编号"), r.at(u"下单日期")));
    return out;
  }
  static std::set<Text> AllBut(std::initializer_list<Text> gone) {
    std::set<Text> out;
    for (const Order& o : kDayOrders) out.insert(Label(o.code, o.number, o.time));
    for (const Text& g : gone) EXPECT_EQ(out.erase(g), 1u) << common::ToUtf8(g);
    return out;
  }
};

TEST_F(Withdrawal, DeletesOnlyTheOrderOfTheKeyOnTheBusinessDay) {
  struct Case {
    common::DateTime now;
    const char16_t* kwd;
    const char16_t* written_back;
    std::initializer_list<Text> deleted;
  } cases[] = {
      {{2024, 5, 17, 12, 0, 0}, u"AB123", u"AB123", {u"AB/123@2024-05-17"}},  // yesterday's and ABC's stay
      {{2024, 5, 17, 12, 0, 0}, u" ABC123 ", u"ABC123", {u"ABC/123@2024-05-17"}},
      {{2024, 5, 18, 3, 0, 0}, u"AB123", u"AB123", {u"AB/123@2024-05-17"}},  // 03:00 is still the 17th
      {{2024, 5, 18, 5, 59, 0}, u"AB123", u"AB123", {u"AB/123@2024-05-17"}},
      {{2024, 5, 18, 6, 0, 0}, u"AB123", u"AB123", {u"AB/123@2024-05-18"}},
      {{2024, 5, 17, 12, 0, 0}, u"A01F0000000000000007", u"A01F0000000000000007",
       {u"A01/F0000000000000007@2024-05-17"}},
      // Wildcard characters in code or number match only themselves.
      {{2024, 5, 17, 12, 0, 0}, u"A%1", u"A%1", {u"A%/1@2024-05-17"}},
      {{2024, 5, 17, 12, 0, 0}, u"A_2", u"A_2", {u"A_/2@2024-05-17"}},
      {{2024, 5, 17, 12, 0, 0}, u"[AB]3", u"[AB]3", {u"[AB]/3@2024-05-17"}},
      {{2024, 5, 17, 12, 0, 0}, u"AB1%", u"AB1%", {u"AB/1%@2024-05-17"}},
      {{2024, 5, 17, 12, 0, 0}, u"O'K7", u"O'K7", {u"O'K/7@2024-05-17"}},
      // No digit: both parts empty, so only today's empty order matches.
      {{2024, 5, 17, 12, 0, 0}, u"ABC", u"ABC", {u"/@2024-05-17"}},
      // Nothing matches: True all the same.
      {{2024, 5, 17, 12, 0, 0}, u"ZZ9", u"ZZ9", {}},
      {{2024, 5, 17, 12, 0, 0}, u"AB12", u"AB12", {u"AB/12@2024-05-17"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(common::ToUtf8(c.kwd));
    Seed();
    host.now = c.now;
    host.pumped = 0;
    Text kwd = c.kwd;
    EXPECT_TRUE(w->DELrecd(kwd));
    EXPECT_EQ(kwd, c.written_back);
    EXPECT_EQ(Remaining(), AllBut(c.deleted));
    EXPECT_EQ(host.pumped, 1);
    EXPECT_FALSE(std::static_pointer_cast<db::Connection>(w->cn)->IsOpen());
  }
  EXPECT_EQ(TakeBoxes(), std::vector<Text>{});
  EXPECT_EQ(w->RS, nullptr);  // the delete runs on the connection: no recordset
}

TEST_F(Withdrawal, FailuresReturnFalseWithoutABox) {
  Seed();
  Exec(Text(u"drop table ") + kOrders);
  Text kwd = u" AB123 ";
  EXPECT_FALSE(w->DELrecd(kwd));
  EXPECT_EQ(kwd, u"AB123");  // trimmed once the connection was open
  EXPECT_TRUE(std::static_pointer_cast<db::Connection>(w->cn)->IsOpen());  // left open
  EXPECT_EQ(TakeBoxes(), std::vector<Text>{});

  // Without a configuration nothing is opened and the key stays as given.
  host.RemoveConfigFile();
  kwd = u" AB123 ";
  EXPECT_FALSE(w->DELrecd(kwd));
  EXPECT_EQ(kwd, u" AB123 ");
  EXPECT_EQ(TakeBoxes().size(), 1u);  // LoadCfgINI's own box only
}

}  // namespace
}  // namespace order_service
