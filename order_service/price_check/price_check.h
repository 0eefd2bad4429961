// The price check: reads the price tables of the database cn is open on as
// the service's methods read them, and reports what would make a call fail
// or price wrongly, with the ladders to draw.
#pragma once

#include "order_service/db/connection.h"
#include "order_service/price_check/price_report.h"

namespace order_service::price_check {

// customers is ListUser, the customer table whose name prefixes every price
// table. Throws db::DatabaseError only when the database cannot be asked at
// all; a missing table is a finding.
PriceReport CheckPriceTables(db::Connection& cn, const common::Text& customers);

}  // namespace order_service::price_check
