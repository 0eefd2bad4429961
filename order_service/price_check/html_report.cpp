// Writing the price check as an HTML page.
#include "order_service/price_check/html_report.h"

#include "order_service/price_check/svg_chart.h"

namespace order_service::price_check {
namespace {

constexpr char kStyle[] = R"(
body { font-family: "WenQuanYi Micro Hei", "Microsoft YaHei", "Noto Sans CJK SC", sans-serif; margin: 24px; color: #222; }
h1 { font-size: 22px; margin: 0 0 4px; }
.totals { margin: 0 0 20px; font-size: 15px; }
.totals.bad { color: #b00020; } .totals.good { color: #1b5e20; }
section.sheet { border-top: 1px solid #ccc; padding: 10px 0 14px; }
section.sheet h2 { font-size: 17px; margin: 0 0 2px; }
.role { color: #555; font-size: 13px; margin: 0 0 8px; }
.layout { display: flex; flex-wrap: wrap; gap: 18px; align-items: flex-start; }
.charts { display: flex; flex-direction: column; gap: 8px; }
.problems { flex: 1; min-width: 320px; font-size: 13px; }
.problems ul { margin: 0; padding-left: 18px; }
.problems li { margin-bottom: 6px; }
.error { color: #b00020; font-weight: bold; } .warning { color: #a15c00; font-weight: bold; }
.service { color: #444; display: block; }
.none { color: #1b5e20; }
svg.ladder-chart { background: #fafafa; border: 1px solid #ddd; }
svg .grid { stroke: #e3e3e3; } svg .axis { stroke: #555; }
svg .tick, svg .legend { font-size: 11px; fill: #333; } svg .chart-title { font-size: 13px; font-weight: bold; fill: #222; }
svg .axis-label { font-size: 12px; fill: #555; }
svg polyline.sale, svg line.sale { stroke-width: 2.2; } svg polyline.cost, svg line.cost { stroke-width: 1.6; stroke-dasharray: 6 4; }
)";

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Problem(const Finding& f) {
  std::string s = "<li><span class=\"" + std::string(SeverityKey(f.severity)) + "\">" +
                  std::string(SeverityKey(f.severity)) + "</span> ";
  if (!f.row.empty()) s += "row <b>" + XmlEscaped(f.row) + "</b> ";
  if (!f.column.empty()) s += "column <b>" + XmlEscaped(f.column) + "</b> ";
  s += XmlEscaped(f.problem);
  if (!f.value.empty() && f.value != f.problem) s += ": <code>" + XmlEscaped(f.value) + "</code>";
  s += "<span class=\"service\">&rarr; " + XmlEscaped(f.service) + "</span></li>\n";
  return s;
}

}  // namespace

std::string HtmlReport(const PriceReport& report, const Text& title) {
  const size_t errors = report.Count(Severity::kError), warnings = report.Count(Severity::kWarning);
  std::string page = "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>Price check: " +
                     XmlEscaped(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  page += "<h1>Price check: " + XmlEscaped(title) + "</h1>\n";
  page += "<p class=\"totals " + std::string(errors ? "bad" : "good") + "\">" +
          (errors + warnings == 0 ? std::string("no problems")
                                  : Plural(errors, "error", "errors") + ", " + Plural(warnings, "warning", "warnings")) +
          (errors ? " &mdash; calls would fail or price from no price" : "") + "</p>\n";
  for (const SheetSummary& sheet : report.sheets) {
    page += "<section class=\"sheet\">\n<h2>" + XmlEscaped(sheet.table) + "</h2>\n<p class=\"role\">" +
            std::string(sheet.role) + " &middot; " +
            (sheet.exists ? Plural(sheet.rows, "row", "rows") + ", " + Plural(sheet.cells, "cell", "cells") + " read"
                          : std::string("missing")) +
            "</p>\n<div class=\"layout\">\n<div class=\"charts\">\n";
    for (const Ladder& ladder : report.ladders)
      if (ladder.sale_table == sheet.table) page += LadderSvg(ladder);
    page += "</div>\n<div class=\"problems\">\n";
    std::string items;
    for (Severity severity : {Severity::kError, Severity::kWarning})
      for (const Finding& f : report.findings)
        if (f.table == sheet.table && f.severity == severity) items += Problem(f);
    page += items.empty() ? "<p class=\"none\">no problems</p>\n" : "<ul>\n" + items + "</ul>\n";
    for (const Ladder& ladder : report.ladders)
      if (ladder.cost_table == sheet.table) {
        page += "<p class=\"role\">its lines are drawn dashed in the charts of " + XmlEscaped(ladder.sale_table) + "</p>\n";
        break;
      }
    page += "</div>\n</div>\n</section>\n";
  }
  page += "</body>\n</html>\n";
  return page;
}

}  // namespace order_service::price_check
