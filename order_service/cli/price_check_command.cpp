// Running the price check from kvx.
#include "order_service/cli/price_check_command.h"

#include "order_service/cli/usage_error.h"
#include "order_service/config/native_files.h"
#include "order_service/db/database_error.h"
#include "order_service/price_check/html_report.h"
#include "order_service/price_check/json_report.h"
#include "order_service/price_check/price_check.h"
#include "order_service/price_check/terminal_report.h"

namespace kvx {

namespace pc = order_service::price_check;

PriceCheckRequest PriceCheckRequestOf(const ParsedOptions& given) {
  PriceCheckRequest r;
  r.html = given.Value("--html");
  if (r.html && r.html->empty()) throw UsageError("db check: --html needs a FILE");
  r.prices = given.Has("--prices") || r.html.has_value();
  return r;
}

int RunPriceCheck(const common::Text& connection_string, const common::Text& customers, const common::Text& title,
                  const order_service::db::ConnectionLimits& limits, const PriceCheckRequest& request, bool json,
                  std::ostream& out, std::ostream& err) {
  pc::PriceReport report;
  try {
    order_service::db::Connection cn;
    cn.Open(connection_string, order_service::db::OpenMode::kExisting, limits);
    report = pc::CheckPriceTables(cn, customers);
    cn.Close();
  } catch (const order_service::db::DatabaseError& e) {
    err << "kvx: " << common::ToUtf8(e.description()) << '\n';
    return 1;
  }
  if (request.html) {
    std::string error;
    if (!order_service::WriteWholeFile(common::FromUtf8(*request.html), pc::HtmlReport(report, title), error)) {
      err << "kvx: " << error << '\n';
      return 1;
    }
  }
  if (json)
    out << pc::JsonReport(report).dump() << '\n';
  else
    pc::WriteTerminalReport(out, report);
  return report.ExitStatus();
}

void WritePriceSummary(order_service::db::Connection& cn, const common::Text& customers, bool json, std::ostream& out) {
  const pc::PriceReport report = pc::CheckPriceTables(cn, customers);
  if (json)
    out << pc::JsonKindSummary(report).dump();
  else
    pc::WriteKindSummary(out, report);
}

}  // namespace kvx
