// The price check for scripts: one JSON object with the counts, every
// problem, one entry per sheet and every ladder's totals.
#pragma once

#include <nlohmann/json.hpp>

#include "order_service/price_check/price_report.h"

namespace order_service::price_check {

// {"errors", "warnings", "problems": [{"severity", "kind", "table", "row",
// "column", "value", "problem", "service"}], "sheets": [{"table", "role",
// "exists", "rows", "cells", "errors", "warnings"}], "ladders": [{"title",
// "sale_table", "cost_table", "unit", "quantities", "lines": [{"label",
// "cost", "totals"}]}]}; empty texts are null.
nlohmann::ordered_json JsonReport(const PriceReport& report);

// The count of every problem kind found, by its key ({"null_cell": 2}).
nlohmann::ordered_json JsonKindSummary(const PriceReport& report);

}  // namespace order_service::price_check
