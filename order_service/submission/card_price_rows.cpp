// A card price row into a slot table.
#include "order_service/submission/card_price_rows.h"

#include "common/numbers.h"
#include "order_service/service/price_cell.h"
#include "order_service/submission/submission_statements.h"

namespace order_service {

void LoadCardPriceRow(db::Connection& cn, db::Recordset& rs, const Text& customers, const Text& suffix,
                      const Text& level, Wstd::PriceRow& row) {
  rs.Open(statements::CardPriceRow(customers, suffix, level), cn);
  // The first row is read without looking at the count: none is an error.
  for (size_t i = 0; i < statements::kPriceColumns.size(); ++i) {
    const char16_t* column = statements::kPriceColumns[i];
    row[i + 1] = common::ToSingle(DirectPrice(rs.Field(column), column));
  }
  rs.Close();
}

}  // namespace order_service
