// A printing unit's plate price list ("A=30;B=45": machine model, "=", unit
// price, entries joined by ";") and the figures taken from it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace order_service {

using common::Text;

struct PlatePrice {
  Text model;
  Text unit_price;  // as written; read by its numeric value
};

// The key part after "#" of a price-list row: the numeric value of the sheet
// count, as a whole number (half to even), rounded down to a multiple of 500
// ("1499" gives "1000"). Throws ScriptError::Overflow() beyond 32 bits.
Text PlateSheetKey(std::u16string_view ct);

// The entries of a list text with its spaces trimmed. A list of fewer than
// two entries (empty, or one entry) is not a usable list and gives none.
std::vector<PlatePrice> PlatePriceEntries(std::u16string_view list);

// The unit price of the last entry whose model is exactly JXIN, in single
// precision; 0 when none is.
float LastUnitPriceFor(const std::vector<PlatePrice>& entries, std::u16string_view JXIN);

// The unit price text of the first entry whose model is exactly JXIN.
std::optional<Text> FirstUnitPriceFor(const std::vector<PlatePrice>& entries, std::u16string_view JXIN);

// The printing charge: the first character of the record number BC, read as
// a number, times the unit price, in single precision.
float PrintingCharge(std::u16string_view BC, std::u16string_view unit_price);

}  // namespace order_service
