// The two ways the service turns a price cell into a number: converted
// directly (business-card and flyer rows) or by the numeric value of its text
// (the quantity sheets, sticker rates, plate prices).
#pragma once

#include <string_view>

#include "order_service/db/db_value.h"

namespace order_service {

// A cell converted directly: a number cell as it is, a text cell only when it
// reads as a number as a whole (spaces around allowed), else
// ScriptError::TypeMismatch(); NULL throws DatabaseError naming the column.
double DirectPrice(const db::DbValue& cell, std::u16string_view column);

// A cell by the numeric value of its text form: "100,50" gives 100, a text
// without a leading number 0; NULL throws DatabaseError naming the column.
double TextPrice(const db::DbValue& cell, std::u16string_view column);

}  // namespace order_service
