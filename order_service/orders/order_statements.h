// The statements of the day's order list, the customer search list and the
// withdrawal, joined from their fixed pieces; values go in through Quoted
// (search texts, which keep their wildcards) or LikeLiteral (the withdrawal).
#pragma once

#include "common/text.h"

namespace order_service::statements {

using common::Text;

// Columns read from the order and customer tables (客户代码 is in both).
inline constexpr char16_t kCustomerCodeColumn[] = u"客户代码";
inline constexpr char16_t kOrderNumberColumn[] = u"订单编号";
inline constexpr char16_t kJobNameColumn[] = u"名称规格";
inline constexpr char16_t kAddressColumn[] = u"联系地址";

// The condition on 下单日期 that selects business date `date` ("YYYY-MM-DD"),
// from 00:00:00 to 23:59:59.
Text OnBusinessDate(const Text& date);

// Orders of business date `date` whose customer code begins with `prefix`
// (a LIKE pattern), by ascending ID.
Text DayOrdersOfPrefix(const Text& orders, const Text& prefix, const Text& date);

// Customers whose code contains `search` (a LIKE pattern), with their address.
Text CustomersContaining(const Text& customers, const Text& search);

// Deletes the orders of business date `date` whose customer code and order
// number are exactly `customer_code` and `order_number`.
Text DeleteDayOrder(const Text& orders, const Text& customer_code, const Text& order_number,
                    const Text& date);

}  // namespace order_service::statements
