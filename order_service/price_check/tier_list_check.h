// A tier list ("500;0.5/1000;0.4") as the service reads it: probed with
// GetBGJpriceType's own routine at every threshold, below the first, between
// thresholds and above the last.
#pragma once

#include <vector>

#include "order_service/price_check/list_problem.h"

namespace order_service::price_check {

// The thresholds of a tier list as the range scan reads them: the numeric
// value of each "/" entry.
std::vector<double> TierThresholds(const Text& list);

// What is wrong with list for the quantities a caller may ask: entries that
// answer "ERR", quantities no entry answers, rates that are not numbers,
// thresholds out of order, and quantities answered by another entry's rate.
// `also_ask` adds quantities (those of the twin list a purchase row is read with).
std::vector<ListProblem> TierListProblems(const Text& list, const std::vector<double>& also_ask = {});

}  // namespace order_service::price_check
