// The quantity sheets of the product lookup (price types 1 to 3) and their
// twins: every product and finishing cell as the lookup reads it, and the
// twin holding every column and row of its selling sheet.
#pragma once

#include "order_service/price_check/check_context.h"

namespace order_service::price_check {

void CheckQuantitySheets(CheckContext& c);

}  // namespace order_service::price_check
