// The two flyer tables: the six batch columns of every paper weight, each
// cell as the flyer pricing converts it, and keys on several rows.
#pragma once

#include <vector>

#include "order_service/price_check/check_context.h"

namespace order_service::price_check {

// The paper weights a flyer table offers: what follows a batch column's
// prefix ("157g" of "五百张157g"), in the order the columns first name them.
std::vector<Text> FlyerWeights(const TableSnapshot& t);

void CheckFlyerSheets(CheckContext& c);

}  // namespace order_service::price_check
