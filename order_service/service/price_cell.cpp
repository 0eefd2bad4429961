// Reading a price cell as the service's methods do.
#include "order_service/service/price_cell.h"

#include "common/numbers.h"
#include "common/script_error.h"
#include "order_service/service/sql_text.h"

namespace order_service {

double DirectPrice(const db::DbValue& cell, std::u16string_view column) {
  if (const auto* text = std::get_if<common::Text>(&cell.v))
    if (!IsNumberText(common::TrimSpaces(*text))) throw common::ScriptError::TypeMismatch();
  return cell.AsDouble(column);
}

double TextPrice(const db::DbValue& cell, std::u16string_view column) {
  return common::NumericValue(cell.AsText(column));
}

}  // namespace order_service
