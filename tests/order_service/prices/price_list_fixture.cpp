// The SQLite order database of the price-list tests.
#include "tests/order_service/prices/price_list_fixture.h"

#include <string>

#include "order_service/db/connection.h"

namespace order_service {
namespace {

Text Num(float v) { return common::FromUtf8(std::to_string(v)); }

// One flyer row at 157g: prices f times the wholesale ones.
Text FlyerRow(const Text& table, const Text& key, float f) {
  Text sql = u"insert into " + table + u" (客户级别,五百张157g,一千张157g,二千张157g,三千张157g,五千张157g,一万张157g) values ('" +
             key + u"'";
  for (float p : kWholesaleFlyer) sql += u"," + Num(p * f);
  return sql + u")";
}

}  // namespace

void PriceListDb::SetUp() {
  ServiceDb::SetUp();
  if (HasFatalFailure()) return;
  db::Connection cn;
  cn.Open(conn_str);
  const Text customer = Text(u"insert into ") + kCustomers + u" (客户代码,客户名称,会员级别,城市码,区域码) values ";
  cn.Execute(customer + u"('匿名客户','散客','零售','A0','B0')");
  cn.Execute(customer + u"('AB',' 博文印务','  批发/零售/B3 ','021','浦东')");
  cn.Execute(customer + u"('XZ','新店','新增客户/批发','010','朝阳')");
  cn.Execute(customer + u"('NL','无级客户','','0571','西湖')");
  cn.Execute(customer + u"('NV','空级客户',NULL,'0571','西湖')");
  cn.Execute(customer + u"('O''K','欧克','批发','020','天河')");

  for (const auto& [suffix, f] : {std::pair<Text, float>{u"_PriceN", 1.f}, {u"_PriceP", 0.5f}}) {
    cn.Execute(FlyerRow(Table(suffix), u"批发单面", f));
    cn.Execute(FlyerRow(Table(suffix), u"批发", 3 * f));
    cn.Execute(FlyerRow(Table(suffix), u"零售单面", 2 * f));
  }
  // A row whose price cell is no number.
  cn.Execute(u"insert into " + Table(u"_PriceN") + u" (客户级别,五百张157g,一千张157g,二千张157g,三千张157g,五千张157g,一万张157g)"
             u" values ('批发坏价','x',1,1,1,1,1)");

  for (const Text level : {u"批发", u"零售", u" 金卡 "})
    cn.Execute(u"insert into " + Table(u"_Price") + u" (客户级别) values ('" + level + u"')");

  // The PVC sheet with spaced and "#" column names of its own.
  cn.Execute(u"drop table " + Table(u"_PriceD"));
  cn.Execute(u"create table " + Table(u"_PriceD") +
             u" (数量 text, \" 甲 \" real, \" #特殊 \" real, 乙 real, \"数量 \" text, \"#烫金\" real)");
  for (const Text key : {u"500张", u"500张#批发", u"1000张", u"10盒"})
    cn.Execute(u"insert into " + Table(u"_PriceD") + u" (数量) values ('" + key + u"')");
  for (const Text key : {u"1盒", u"2张", u"5盒#批发", u"5盒"})
    cn.Execute(u"insert into " + Table(u"_PriceK") + u" (数量) values ('" + key + u"')");
  cn.Close();
}

std::vector<ShownBox> PriceListDb::TakeBoxes() {
  std::vector<ShownBox> out;
  out.swap(host.boxes);
  return out;
}

bool PriceListDb::ConnectionOpen() const {
  auto conn = std::dynamic_pointer_cast<db::Connection>(w->cn);
  return conn && conn->IsOpen();
}

}  // namespace order_service
