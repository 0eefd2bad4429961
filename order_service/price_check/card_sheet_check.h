// The four business-card price tables: every price cell as the card pricing
// converts it, the columns it reads, and keys on several rows.
#pragma once

#include "order_service/price_check/check_context.h"

namespace order_service::price_check {

void CheckCardSheets(CheckContext& c);

}  // namespace order_service::price_check
