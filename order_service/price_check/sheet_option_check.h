// The two sheets whose options the macros list (GetPvcInfo, GetTZZInfo):
// read with those methods' own statements and rules, so that a sheet they
// cannot list, or rows they leave out, are found before a macro asks.
#pragma once

#include "order_service/price_check/check_context.h"

namespace order_service::price_check {

void CheckSheetOptions(CheckContext& c);

}  // namespace order_service::price_check
