// Counting a report's findings.
#include "order_service/price_check/price_report.h"

#include <algorithm>

namespace order_service::price_check {

size_t PriceReport::Count(Severity severity) const {
  return std::count_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.severity == severity; });
}

size_t PriceReport::Count(ProblemKind kind) const {
  return std::count_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.kind == kind; });
}

}  // namespace order_service::price_check
