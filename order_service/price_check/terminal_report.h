// The price check for a terminal: the problems as an aligned table (each
// with what the service does on the line below), then one line per sheet and
// the totals; and the one-line-per-kind summary of a plain db check.
#pragma once

#include <ostream>

#include "order_service/price_check/price_report.h"

namespace order_service::price_check {

void WriteTerminalReport(std::ostream& out, const PriceReport& report);

// One line per problem kind found ("price tables: 2 NULL cells"), or one
// saying none was found.
void WriteKindSummary(std::ostream& out, const PriceReport& report);

// Columns a text takes on a terminal: CJK and full-width characters two.
size_t DisplayWidth(std::u16string_view s);

}  // namespace order_service::price_check
