// Writing the price check for a terminal.
#include "order_service/price_check/terminal_report.h"

#include <algorithm>
#include <string>

namespace order_service::price_check {
namespace {

// Widest a column of the table grows before its texts are cut.
constexpr size_t kWidestColumn = 28;

bool IsWide(char16_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}

// s cut to at most width columns ("…" marks the cut), then padded to width.
std::string Cell(const Text& s, size_t width) {
  Text cut = s;
  size_t used = DisplayWidth(s);
  if (used > width) {
    cut.clear();
    used = 0;
    for (char16_t ch : s) {
      const size_t w = IsWide(ch) ? 2 : 1;
      if (used + w + 1 > width) break;
      cut += ch;
      used += w;
    }
    cut += u"…";
    ++used;
  }
  return common::ToUtf8(cut) + std::string(width > used ? width - used : 0, ' ');
}

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Counts(size_t errors, size_t warnings) {
  if (errors == 0 && warnings == 0) return "ok";
  std::string s;
  if (errors) s += Plural(errors, "error", "errors");
  if (warnings) s += (s.empty() ? "" : ", ") + Plural(warnings, "warning", "warnings");
  return s;
}

}  // namespace

size_t DisplayWidth(std::u16string_view s) {
  size_t w = 0;
  for (char16_t c : s) w += IsWide(c) ? 2 : 1;
  return w;
}

void WriteTerminalReport(std::ostream& out, const PriceReport& report) {
  std::vector<const Finding*> order;
  for (Severity severity : {Severity::kError, Severity::kWarning})
    for (const Finding& f : report.findings)
      if (f.severity == severity) order.push_back(&f);

  if (!order.empty()) {
    const Text headings[] = {u"severity", u"table", u"row", u"column", u"problem"};
    size_t width[4] = {};
    for (size_t i = 0; i < 4; ++i) width[i] = DisplayWidth(headings[i]);
    for (const Finding* f : order) {
      width[1] = std::max(width[1], std::min(kWidestColumn, DisplayWidth(f->table)));
      width[2] = std::max(width[2], std::min(kWidestColumn, DisplayWidth(f->row)));
      width[3] = std::max(width[3], std::min(kWidestColumn, DisplayWidth(f->column)));
    }
    width[0] = std::max(width[0], std::string("warning").size());
    for (size_t i = 0; i < 4; ++i) out << Cell(headings[i], width[i]) << "  ";
    out << "problem\n";
    const std::string indent(width[0] + 2, ' ');
    for (const Finding* f : order) {
      out << Cell(common::FromUtf8(std::string(SeverityKey(f->severity))), width[0]) << "  " << Cell(f->table, width[1])
          << "  " << Cell(f->row, width[2]) << "  " << Cell(f->column, width[3]) << "  " << common::ToUtf8(f->problem);
      if (!f->value.empty() && f->value != f->problem) out << ": " << common::ToUtf8(f->value);
      out << '\n' << indent << "-> " << common::ToUtf8(f->service) << '\n';
    }
    out << '\n';
  }

  size_t table_width = 0;
  for (const SheetSummary& s : report.sheets) table_width = std::max(table_width, DisplayWidth(s.table));
  size_t role_width = 0;
  for (const SheetSummary& s : report.sheets) role_width = std::max(role_width, s.role.size());
  for (const SheetSummary& s : report.sheets) {
    out << Cell(s.table, table_width) << "  " << s.role << std::string(role_width - s.role.size(), ' ') << "  ";
    if (!s.exists)
      out << "missing";
    else
      out << Plural(s.rows, "row", "rows") << ", " << Plural(s.cells, "cell", "cells") << " read: "
          << Counts(s.errors, s.warnings);
    out << '\n';
  }
  const size_t errors = report.Count(Severity::kError), warnings = report.Count(Severity::kWarning);
  out << "price check: " << (errors + warnings == 0 ? "no problems" : Counts(errors, warnings))
      << (errors ? " (calls would fail or price from no price)" : "") << '\n';
}

void WriteKindSummary(std::ostream& out, const PriceReport& report) {
  bool any = false;
  for (ProblemKind kind : kAllKinds) {
    const size_t n = report.Count(kind);
    if (n == 0) continue;
    any = true;
    out << "price tables: " << KindWords(kind) << ": " << n << '\n';
  }
  if (!any) out << "price tables: no problems found\n";
  else out << "(kvx db check --prices lists them)\n";
}

}  // namespace order_service::price_check
