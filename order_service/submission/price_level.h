// The price level of a customer, with the anonymous customer's level as the
// fallback; shared by order submission and flyer pricing.
#pragma once

#include "common/text.h"
#include "order_service/db/connection.h"
#include "order_service/db/recordset.h"
#include "order_service/service/wstd.h"

namespace order_service {

// City and area code of the customer whose level was taken.
struct PricingCustomer {
  common::Text city_code;
  common::Text area_code;
};

// Whether item 1 of a customer's level gives no price level of its own, so
// the anonymous customer's is taken: empty, or a newly added customer's.
bool TakesAnonymousLevel(const common::Text& item1);

// Sets the object's VipLevel: item 1 of the customer's level, or, when the
// customer has none or is newly added, the anonymous customer's whole level
// (empty when that row is missing too). Runs its queries through rs.
PricingCustomer ResolvePriceLevel(Wstd& w, db::Connection& cn, db::Recordset& rs,
                                  const common::Text& pricing_customer);

}  // namespace order_service
