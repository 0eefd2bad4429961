// How the service reads one price cell, in either of its two ways, and the
// finding a cell that holds no clean number makes.
#pragma once

#include <functional>
#include <optional>

#include "order_service/db/db_value.h"
#include "order_service/price_check/finding.h"

namespace order_service::price_check {

enum class CellState { kNumber, kNull, kEmpty, kNotANumber, kPartlyANumber };

struct CellReading {
  CellState state = CellState::kNumber;
  bool fails = false;           // the conversion throws: the call takes its failure path
  double value = 0;             // what the service prices with when it does not fail
  Text failure_description;     // the text the failing call reports
};

// What a text holds when read by its numeric value: a clean number, nothing,
// no number at its start, or a number with more after it.
CellState TextState(const Text& text);

// Converted directly (card and flyer rows): anything but a number fails.
CellReading ReadDirect(const db::DbValue& cell, std::u16string_view column);
// By the numeric value of its text (quantity sheets, rates, plate prices).
CellReading ReadByText(const db::DbValue& cell, std::u16string_view column);

// The cell as stored, for a report: "NULL" for NULL.
Text CellText(const db::DbValue& cell);

// Who reads a cell: the result of the call when reading fails (given the
// failure's description), and the call that prices from it otherwise.
struct CellUse {
  std::function<Text(const Text& description)> failure;
  Text pricing;  // "ReadSQL_CaseTJYP (price type 3)"
};

// The finding for a cell that is not a clean number, or nullopt: a failing
// read or a cell read as 0 is an error, a number with more after it a warning.
std::optional<Finding> CellFinding(const CellReading& reading, const CellUse& use, const Text& table,
                                   const Text& row, const Text& column, const db::DbValue& cell);

}  // namespace order_service::price_check
