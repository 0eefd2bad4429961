// Customers' levels against the sheets that price them: every level item a
// customer's 会员级别 names (item 1 for cards, flyers and price type 3, items
// 2 and 4 for price types 1 and 2, as GetVIP picks them) must have its rows;
// customers that fall back to the anonymous customer's level are named; the
// anonymous customer's row must be there; levels LoadVIPs offers need their
// rows in every card table.
#pragma once

#include "order_service/price_check/check_context.h"

namespace order_service::price_check {

void CheckLevels(CheckContext& c);

}  // namespace order_service::price_check
