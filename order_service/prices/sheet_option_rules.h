// What a price sheet offers the macros as choices: its option columns and
// the quantity rows that end in the sheet's unit.
#pragma once

#include "common/text.h"

namespace order_service {

using common::Text;

// The last character of the quantities each sheet lists: sheets (the PVC
// card sheet), boxes (the box sheet).
inline constexpr char16_t kSheetsUnit[] = u"张";
inline constexpr char16_t kBoxesUnit[] = u"盒";

// A column is an option unless its name, trimmed, is the quantity key or
// begins with "#" (a finishing surcharge).
bool IsOptionColumn(const Text& name);

// A quantity row is listed when its key ends with the sheet's unit.
bool IsListedQuantity(const Text& quantity, const Text& unit);

}  // namespace order_service
