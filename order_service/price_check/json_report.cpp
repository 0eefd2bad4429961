// Writing the price check as JSON.
#include "order_service/price_check/json_report.h"

namespace order_service::price_check {
namespace {

using Json = nlohmann::ordered_json;

Json TextOrNull(const Text& s) { return s.empty() ? Json() : Json(common::ToUtf8(s)); }

}  // namespace

Json JsonReport(const PriceReport& report) {
  Json problems = Json::array(), sheets = Json::array(), ladders = Json::array();
  for (const Finding& f : report.findings)
    problems.push_back({{"severity", SeverityKey(f.severity)},
                        {"kind", KindKey(f.kind)},
                        {"table", common::ToUtf8(f.table)},
                        {"row", TextOrNull(f.row)},
                        {"column", TextOrNull(f.column)},
                        {"value", TextOrNull(f.value)},
                        {"problem", common::ToUtf8(f.problem)},
                        {"service", common::ToUtf8(f.service)}});
  for (const SheetSummary& s : report.sheets)
    sheets.push_back({{"table", common::ToUtf8(s.table)},
                      {"role", s.role},
                      {"exists", s.exists},
                      {"rows", s.rows},
                      {"cells", s.cells},
                      {"errors", s.errors},
                      {"warnings", s.warnings}});
  for (const Ladder& l : report.ladders) {
    Json lines = Json::array();
    for (const LadderLine& line : l.lines) {
      Json totals = Json::array();
      for (const auto& t : line.totals) totals.push_back(t ? Json(*t) : Json());
      lines.push_back({{"label", common::ToUtf8(line.label)}, {"cost", line.cost}, {"totals", totals}});
    }
    ladders.push_back({{"title", common::ToUtf8(l.title)},
                       {"sale_table", common::ToUtf8(l.sale_table)},
                       {"cost_table", common::ToUtf8(l.cost_table)},
                       {"unit", common::ToUtf8(l.unit)},
                       {"quantities", l.quantities},
                       {"lines", lines}});
  }
  return {{"errors", report.Count(Severity::kError)},
          {"warnings", report.Count(Severity::kWarning)},
          {"problems", problems},
          {"sheets", sheets},
          {"ladders", ladders}};
}

Json JsonKindSummary(const PriceReport& report) {
  Json kinds = Json::object();
  for (ProblemKind kind : kAllKinds)
    if (const size_t n = report.Count(kind)) kinds[std::string(KindKey(kind))] = n;
  return kinds;
}

}  // namespace order_service::price_check
