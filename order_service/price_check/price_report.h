// What one price check found: the problems, a summary per sheet, and the
// price ladders to draw.
#pragma once

#include <optional>
#include <vector>

#include "order_service/price_check/finding.h"

namespace order_service::price_check {

struct SheetSummary {
  Text table;
  std::string_view role;  // "business cards, sale, single-sided"
  bool exists = false;
  size_t rows = 0;
  size_t cells = 0;  // cells the service reads as prices or lists
  size_t errors = 0, warnings = 0;
};

// One line of a ladder chart: the totals of one row key at each quantity;
// a quantity whose cell holds no price has none.
struct LadderLine {
  Text label;  // the row key (level, or level and sides)
  bool cost = false;
  std::vector<std::optional<double>> totals;  // one per quantity of its ladder
};

// Prices against quantity of one sheet pair (sale and cost), one line per
// row key and side.
struct Ladder {
  Text title;                  // "business cards, single-sided, plain"
  Text sale_table, cost_table;
  Text unit;                   // "boxes", "sheets"
  std::vector<double> quantities;
  std::vector<LadderLine> lines;
};

struct PriceReport {
  std::vector<Finding> findings;
  std::vector<SheetSummary> sheets;
  std::vector<Ladder> ladders;

  size_t Count(Severity severity) const;
  size_t Count(ProblemKind kind) const;
  // 1 when anything makes a call fail (an error), else 0.
  int ExitStatus() const { return Count(Severity::kError) > 0 ? 1 : 0; }
};

}  // namespace order_service::price_check
