// A problem in a list a price cell holds (a tier list, a plate price list),
// before it is placed in its table and row.
#pragma once

#include <vector>

#include "order_service/price_check/finding.h"

namespace order_service::price_check {

struct ListProblem {
  Severity severity;
  Text problem;
  Text service;
};

// "a, b, c and 2 more"
Text NameSome(const std::vector<Text>& items, size_t at_most = 3);

}  // namespace order_service::price_check
