// Statement texts of customer registration and the customer lookups.
#include "order_service/customers/customer_statements.h"

#include "order_service/orders/order_statements.h"
#include "order_service/service/sql_text.h"

namespace order_service::statements {

Text MaxCustomerNumber(const Text& customers) { return u"Select max(序号) from " + Bracketed(customers) + kCheckReadHint; }

Text CustomersNamed(const Text& customers, const Text& name) {
  return u"Select 客户代码 from " + Bracketed(customers) + kCheckReadHint + u" where 客户名称 like " + LikeLiteral(name);
}

Text CustomersWithPrefix(const Text& customers, const Text& prefix) {
  return u"Select 客户代码 from " + Bracketed(customers) + kCheckReadHint + u" where 客户名称 like " + Quoted(prefix + u"%");
}

Text InsertCustomer(const Text& customers, const CustomerRow& r) {
  return u"insert into " + Bracketed(customers) +
         u" (注册日期,客户名称,客户代码,登陆密码,联系电话,联系地址,联系人,QQ号,物流,会员级别,城市码,区域码,客服人员) "
         u"values (" +
         Quoted(r.registration_date) + u"," + Quoted(r.name) + u"," + Quoted(r.name) + u"," + Quoted(r.Pwd) + u"," +
         Quoted(r.TEL) + u"," + Quoted(r.ADDs) + u"," + Quoted(r.human) + u"," + Quoted(r.QQMSN) + u"," +
         Quoted(r.WULIU) + u"," + Quoted(r.VIP) + u"," + Quoted(r.City) + u"," + Quoted(r.Area) + u"," +
         Quoted(r.Server) + u")";
}

Text LatestOrderCandidates(const Text& orders, const Text& prefix, const Text& date) {
  return u"select ID,客户代码,订单编号,下单日期 from " + Bracketed(orders) + u" where 客户代码 like " + Quoted(prefix + u"%") +
         u" and " + OnBusinessDate(date) + u" order by ID";
}

Text HiddenCustomer(const Text& customers, const Text& column) {
  return u"select " + Bracketed(column) + u" from " + Bracketed(customers + u"_PriceE") + u" where 数量 like " +
         Quoted(u"系数%");
}

Text CustomerOfName(const Text& customers, const Text& name) {
  return u"select 客户名称,客户代码 from " + Bracketed(customers) + u" where 客户名称=" + Quoted(name);
}

}  // namespace order_service::statements
