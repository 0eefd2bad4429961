// Statement texts of the order list, the customer search list and the withdrawal.
#include "order_service/orders/order_statements.h"

#include "order_service/service/sql_text.h"

namespace order_service::statements {

Text OnBusinessDate(const Text& date) {
  return u"下单日期 between " + Quoted(date + u" 00:00:00") + u" And " + Quoted(date + u" 23:59:59");
}

Text DayOrdersOfPrefix(const Text& orders, const Text& prefix, const Text& date) {
  return u"select ID,客户代码,订单编号,名称规格,下单日期 from " + Bracketed(orders) + u" where 客户代码 like " +
         Quoted(prefix + u"%") + u" and " + OnBusinessDate(date) + u" order by ID";
}

Text CustomersContaining(const Text& customers, const Text& search) {
  return u"select 客户代码,联系地址 from " + Bracketed(customers) + u" where 客户代码 like " + Quoted(u"%" + search + u"%");
}

Text DeleteDayOrder(const Text& orders, const Text& customer_code, const Text& order_number,
                    const Text& date) {
  return u"delete from " + Bracketed(orders) + u" where 客户代码 like " + LikeLiteral(customer_code) + u" and 订单编号 like " +
         LikeLiteral(order_number) + u" and " + OnBusinessDate(date);
}

}  // namespace order_service::statements
