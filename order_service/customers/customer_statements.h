// The statements of customer registration and the customer lookups, joined
// from their fixed pieces; every value goes in through Quoted or LikeLiteral.
#pragma once

#include "common/text.h"

namespace order_service::statements {

using common::Text;

// Columns read by the lookups (客户代码 and the order table's are in
// order_statements.h).
inline constexpr char16_t kHiddenCodeColumn[] = u"隐藏客户代码";
inline constexpr char16_t kHiddenNameColumn[] = u"隐藏客户名称";

// What GetHideuser is asked for: the hidden code or the hidden name.
inline constexpr char16_t kHiddenCodeRequest[] = u"隐藏代码";
inline constexpr char16_t kHiddenNameRequest[] = u"隐藏名称";

// The highest running number of the customer table (NULL when it is empty).
Text MaxCustomerNumber(const Text& customers);

// Customers registered under exactly `name`.
Text CustomersNamed(const Text& customers, const Text& name);

// Customers whose name begins with `prefix`, a numbered prefix (a capital
// letter and four digits, so it holds no wildcard).
Text CustomersWithPrefix(const Text& customers, const Text& prefix);

// One new customer row, every value a quoted text.
struct CustomerRow {
  Text registration_date;  // "YYYY-MM-DD"
  Text name;               // stored as both 客户名称 and 客户代码
  Text Pwd, TEL, ADDs, human, QQMSN, WULIU, VIP, City, Area, Server;
};
Text InsertCustomer(const Text& customers, const CustomerRow& row);

// The orders of business date `date` whose customer code begins with
// `prefix` (a LIKE pattern), by ascending ID.
Text LatestOrderCandidates(const Text& orders, const Text& prefix, const Text& date);

// The hidden customer column `column` of the coefficient rows of the
// general price table.
Text HiddenCustomer(const Text& customers, const Text& column);

// The customer whose name equals `name`.
Text CustomerOfName(const Text& customers, const Text& name);

}  // namespace order_service::statements
