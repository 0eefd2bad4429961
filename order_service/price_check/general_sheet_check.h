// The general price table: sticker rates (plain or tier lists) with their
// purchase rows, and the plate price lists, each read as its method reads it.
#pragma once

#include "order_service/price_check/check_context.h"

namespace order_service::price_check {

void CheckGeneralSheet(CheckContext& c);

}  // namespace order_service::price_check
