// A plate price list ("A=30;B=45") as PBinfoCHK and PBinfoReJ read it, with
// the service's own parser, and the key of the row that holds it.
#pragma once

#include <optional>
#include <vector>

#include "order_service/price_check/list_problem.h"

namespace order_service::price_check {

// What is wrong with a list: too short to be used, entries without a model,
// models with spaces around, prices that are not numbers or not above 0, and
// models priced twice differently.
std::vector<ListProblem> PlateListProblems(const Text& list);

// The sheet count after the last "#" of a plate row's key, when no count is
// ever rounded to it (counts are looked up rounded down to 500): the key it
// would need, or nullopt when the key is one the methods look up.
std::optional<Text> UnreachablePlateKey(const Text& key);

}  // namespace order_service::price_check
