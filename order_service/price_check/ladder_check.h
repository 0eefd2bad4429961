// Price ladders of business cards and flyers: the total the service charges
// at each standard quantity, per level, from the sale and the cost tables.
// A larger quantity that totals less than a smaller one, and a cost cell
// above its sale cell, are warnings; the ladders go to the report's charts.
#pragma once

#include "order_service/price_check/check_context.h"

namespace order_service::price_check {

void CheckLadders(CheckContext& c);

}  // namespace order_service::price_check
