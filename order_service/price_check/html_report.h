// The price check as one self-contained HTML page for the print works'
// owner: every price ladder drawn as an inline SVG chart, each sheet's
// problems listed beside it. No script, no fetch: it opens from a file.
#pragma once

#include <string>

#include "order_service/price_check/price_report.h"

namespace order_service::price_check {

// The page in UTF-8; title names the database the check ran on.
std::string HtmlReport(const PriceReport& report, const Text& title);

}  // namespace order_service::price_check
