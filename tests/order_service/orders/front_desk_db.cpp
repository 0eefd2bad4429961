// Rows and recorded boxes for the front-desk tests.
#include "tests/order_service/orders/front_desk_db.h"

#include <string>

#include "order_service/service/sql_text.h"

namespace order_service {
namespace {

Text SqlValue(const Field& f) { return f ? Quoted(*f) : Text(u"NULL"); }

}  // namespace

void FrontDeskDb::AddOrder(const Text& time, const Field& code, const Field& number, const Field& job) {
  Exec(Text(u"insert into ") + kOrders + u" (下单日期,客户代码,订单编号,名称规格) values (" + Quoted(time) + u"," +
       SqlValue(code) + u"," + SqlValue(number) + u"," + SqlValue(job) + u")");
}

void FrontDeskDb::AddCustomer(const Field& name, const Field& code, const Field& address) {
  Exec(Text(u"insert into ") + kCustomers + u" (客户名称,客户代码,联系地址) values (" + SqlValue(name) + u"," +
       SqlValue(code) + u"," + SqlValue(address) + u")");
}

std::vector<Text> FrontDeskDb::Column(const Text& sql, const Text& column) {
  std::vector<Text> out;
  for (const auto& row : Rows(sql)) out.push_back(row.at(column));
  return out;
}

std::vector<Text> FrontDeskDb::TakeBoxes() {
  std::vector<Text> out;
  for (const ShownBox& b : host.boxes)
    out.push_back(common::FromUtf8(std::to_string(b.flags)) + u"|" + b.caption + u"|" + b.text);
  host.boxes.clear();
  return out;
}

}  // namespace order_service
