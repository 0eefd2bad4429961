// kvx db check --prices [--json] [--html FILE]: the price check on the
// configured database, and its one-line-per-kind summary in a plain db check.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/text.h"
#include "order_service/cli/option_table.h"
#include "order_service/db/connection.h"
#include "order_service/db/connection_limits.h"

namespace kvx {

struct PriceCheckRequest {
  bool prices = false;              // --prices (or --html): the full price check
  std::optional<std::string> html;  // --html FILE
};

// What db check's options --prices and --html FILE ask for.
PriceCheckRequest PriceCheckRequestOf(const ParsedOptions& given);

// The full check: the problems and sheets on out (text or JSON), the page
// written to --html's file. Exit status 1 when anything makes a call fail.
int RunPriceCheck(const common::Text& connection_string, const common::Text& customers, const common::Text& title,
                  const order_service::db::ConnectionLimits& limits, const PriceCheckRequest& request, bool json,
                  std::ostream& out, std::ostream& err);

// A plain db check's lines (or JSON object) for the price tables, on an
// open connection.
void WritePriceSummary(order_service::db::Connection& cn, const common::Text& customers, bool json, std::ostream& out);

}  // namespace kvx
