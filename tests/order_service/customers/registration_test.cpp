// REGSQL_User against a real SQLite database: plain and automatically
// numbered names, refusals with their boxes, the stored row column by
// column, quotes in every text, and the failure paths.
#include <gtest/gtest.h>

#include "order_service/db/connection.h"
#include "tests/order_service/orders/front_desk_db.h"

namespace order_service {
namespace {

const Text kNeedsCapital = u"0|KVX|自动编号时,请确保大写英文字母开头！(A-Z) ";
Text Taken(const Text& name) { return u"64|已被注册|" + name + u"  该用户名或前缀编码已经被注册,请更换其它用户名重试！"; }

class Registration : public FrontDeskDb {
 protected:
  Text Register(const Text& name, bool auto_number) {
    return w->REGSQL_User(name, u"unused", u"pw", u"tel", u"addr", u"human", u"wuliu", u"vip", u"qq", u"city",
                          u"area", u"server", auto_number);
  }
  // A customer under the running number `number`.
  void AddNumbered(int number, const Text& name) {
    Exec(Text(u"insert into ") + kCustomers + u" (序号,客户名称,客户代码) values (" +
         common::FromUtf8(std::to_string(number)) + u",'" + name + u"','" + name + u"')");
  }
  std::vector<Text> Names() {
    return Column(Text(u"select 客户名称 from ") + kCustomers + u" order by 序号", u"客户名称");
  }
};

TEST_F(Registration, RegistersOrRefusesByNameAndNumberedPrefix) {
  struct Case {
    const char* note;
    std::vector<std::pair<int, Text>> existing;  // running number, name
    const char16_t* UserName;
    bool AutoBC;
    const char16_t* result;
    std::vector<Text> boxes;
  } cases[] = {
      {"plain name", {{1, u"博文印务"}}, u"星光广告", false, u"星光广告", {}},
      {"tested trimmed, stored untrimmed", {{1, u"博文印务"}}, u"  星光广告 ", false, u"  星光广告 ", {}},
      {"a taken name, spaces around it", {{1, u"博文印务"}}, u" 博文印务 ", false, u"ERR", {Taken(u" 博文印务 ")}},
      {"the test ignores case as the database does", {{1, u"Abc"}}, u"ABC", false, u"ERR", {Taken(u"ABC")}},
      {"numbered after the highest", {{40, u"X"}, {41, u"Y"}}, u"Kxyz", true, u"K0042xyz", {}},
      {"9999 wraps to 0000", {{9999, u"X"}}, u"Kxyz", true, u"K0000xyz", {}},
      {"10000 keeps its last four", {{10000, u"X"}}, u"Kxyz", true, u"K0001xyz", {}},
      {"an empty table seeds with 1", {}, u"Kxyz", true, u"K0002xyz", {}},
      {"a taken numbered prefix", {{41, u"K0042zzz"}}, u"Kabc", true, u"ERR", {Taken(u"K0042abc")}},
      {"another letter, same number", {{41, u"K0042zzz"}}, u"Labc", true, u"L0042abc", {}},
      {"lower-case first letter", {{41, u"X"}}, u"kxyz", true, u"ERR", {kNeedsCapital}},
      {"digit first", {{41, u"X"}}, u"9xyz", true, u"ERR", {kNeedsCapital}},
      {"space first", {{41, u"X"}}, u" Kxyz", true, u"ERR", {kNeedsCapital}},
      {"a letter alone", {{41, u"X"}}, u"Q", true, u"Q0042", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Exec(Text(u"delete from ") + kCustomers);
    std::vector<Text> expected_names;
    for (const auto& [number, name] : c.existing) {
      AddNumbered(number, name);
      expected_names.push_back(name);
    }
    host.pumped = 0;
    const Text result = Register(c.UserName, c.AutoBC);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(TakeBoxes(), c.boxes);
    if (result != u"ERR") expected_names.push_back(result);
    EXPECT_EQ(Names(), expected_names);
    EXPECT_EQ(host.pumped, result != u"ERR" ? 1 : 0);
  }
}

TEST_F(Registration, WildcardsInAPlainNameMatchOnlyThemselves) {
  AddNumbered(1, u"AXB");
  AddNumbered(2, u"[VIP]店");
  AddNumbered(3, u"50%");
  EXPECT_EQ(Register(u"A_B", false), u"A_B");
  EXPECT_EQ(Register(u"5%", false), u"5%");
  EXPECT_EQ(Register(u"[VIP]店", false), u"ERR");  // an exact duplicate is always found
  EXPECT_EQ(Register(u"V店", false), u"V店");
  EXPECT_EQ(TakeBoxes(), std::vector<Text>{Taken(u"[VIP]店")});
}

TEST_F(Registration, StoresEveryColumnAsTypedWithTodaysCalendarDate) {
  host.now = {2024, 5, 17, 3, 0, 0};  // before 06:00: still the calendar date
  AddNumbered(7, u"X");
  const Text result = w->REGSQL_User(u"K'1", u"u'c", u"p'w", u"t'el", u"a'ddr", u"h'uman", u"w'uliu", u"v'ip",
                                     u"q'q", u"c'ity", u"a'rea", u"s'erver", true);
  EXPECT_EQ(result, u"K0008'1");
  EXPECT_FALSE(std::static_pointer_cast<db::Connection>(w->cn)->IsOpen());
  const auto rows = Rows(Text(u"select * from ") + kCustomers + u" where 序号 > 7");
  ASSERT_EQ(rows.size(), 1u);
  const std::map<Text, Text> expected = {
      {u"序号", u"8"},          {u"注册日期", u"2024-05-17"}, {u"客户名称", u"K0008'1"},
      {u"客户代码", u"K0008'1"}, {u"登陆密码", u"p'w"},      {u"联系电话", u"t'el"},
      {u"联系地址", u"a'ddr"},   {u"联系人", u"h'uman"},     {u"QQ号", u"q'q"},
      {u"物流", u"w'uliu"},      {u"会员级别", u"v'ip"},     {u"城市码", u"c'ity"},
      {u"区域码", u"a'rea"},     {u"客服人员", u"s'erver"},
  };
  EXPECT_EQ(rows[0], expected);
  // The quoted name is found again by the duplicate test.
  EXPECT_EQ(Register(u"K0008'1", false), u"ERR");
  EXPECT_EQ(TakeBoxes(), std::vector<Text>{Taken(u"K0008'1")});
}

TEST_F(Registration, FailuresShowTheBoxAndReturnERR) {
  // An empty name cannot be numbered.
  EXPECT_EQ(Register(u"", true), u"ERR");
  EXPECT_EQ(TakeBoxes(), std::vector<Text>{u"0|KVX|提交用户注册信息失败！ Invalid procedure call or argument"});
  // A database failure leaves the connection open.
  Exec(Text(u"drop table ") + kCustomers);
  EXPECT_EQ(Register(u"星光", false), u"ERR");
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind(u"0|KVX|提交用户注册信息失败！ no such table", 0), 0u) << common::ToUtf8(boxes[0]);
  EXPECT_TRUE(std::static_pointer_cast<db::Connection>(w->cn)->IsOpen());
  // Without a configuration: the empty result after LoadCfgINI's own box.
  host.RemoveConfigFile();
  EXPECT_EQ(Register(u"星光", false), u"");
  EXPECT_EQ(TakeBoxes().size(), 1u);
}

}  // namespace
}  // namespace order_service
