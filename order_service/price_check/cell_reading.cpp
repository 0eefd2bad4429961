// Classifying price cells by the service's own conversions.
#include "order_service/price_check/cell_reading.h"

#include "common/numbers.h"
#include "common/script_error.h"
#include "order_service/db/database_error.h"
#include "order_service/service/price_cell.h"
#include "order_service/service/sql_text.h"

namespace order_service::price_check {

CellState TextState(const Text& text) {
  const Text trimmed = common::TrimSpaces(text);
  if (trimmed.empty()) return CellState::kEmpty;
  if (IsNumberText(trimmed)) return CellState::kNumber;
  double value = 0;
  try {
    value = common::NumericValue(text);
  } catch (const common::ScriptError&) {
    return CellState::kNotANumber;
  }
  const size_t first = text.find_first_not_of(u" \t\n");
  const bool leading_digit = first != Text::npos && text[first] >= u'0' && text[first] <= u'9';
  return value != 0 || leading_digit ? CellState::kPartlyANumber : CellState::kNotANumber;
}

namespace {

CellState StateOf(const db::DbValue& cell) {
  if (cell.IsNull()) return CellState::kNull;
  if (const auto* text = std::get_if<Text>(&cell.v)) return TextState(*text);
  return CellState::kNumber;
}

template <typename Convert>
CellReading Read(const db::DbValue& cell, std::u16string_view column, Convert convert) {
  CellReading r;
  r.state = StateOf(cell);
  try {
    r.value = convert(cell, column);
  } catch (const db::DatabaseError& e) {
    r.fails = true;
    r.failure_description = e.description();
  } catch (const common::ScriptError& e) {
    r.fails = true;
    r.failure_description = common::FromUtf8(e.what());
  }
  return r;
}

}  // namespace

CellReading ReadDirect(const db::DbValue& cell, std::u16string_view column) { return Read(cell, column, DirectPrice); }

CellReading ReadByText(const db::DbValue& cell, std::u16string_view column) { return Read(cell, column, TextPrice); }

Text CellText(const db::DbValue& cell) { return cell.IsNull() ? Text(u"NULL") : cell.AsText(u""); }

std::optional<Finding> CellFinding(const CellReading& reading, const CellUse& use, const Text& table,
                                   const Text& row, const Text& column, const db::DbValue& cell) {
  if (reading.state == CellState::kNumber && !reading.fails) return std::nullopt;
  Finding f{Severity::kError, ProblemKind::kNotANumber, table, row, column, CellText(cell), {}, {}};
  switch (reading.state) {
    case CellState::kNull:
      f.kind = ProblemKind::kNullCell;
      f.problem = u"NULL";
      break;
    case CellState::kEmpty:
      f.problem = u"empty";
      break;
    case CellState::kPartlyANumber:
      f.kind = ProblemKind::kPartlyANumber;
      f.problem = u"only partly a number";
      break;
    default:
      f.problem = u"not a number";
      break;
  }
  if (reading.fails) {
    f.service = use.failure(reading.failure_description);
  } else {
    f.service = use.pricing + u" reads it as " + common::DoubleText(reading.value);
    if (reading.state == CellState::kPartlyANumber) f.severity = Severity::kWarning;
  }
  return f;
}

}  // namespace order_service::price_check
