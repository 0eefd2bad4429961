// Finding a quantity sheet's row as the product lookup does.
#include "order_service/price_check/quantity_row_lookup.h"

#include "order_service/prices/price_list_statements.h"
#include "order_service/prices/product_price_statements.h"

namespace order_service::price_check {
namespace {

namespace pp = statements::product_price;

using statements::kQuantityColumn;

}  // namespace

std::vector<Text> ProductColumns(const TableSnapshot& t) {
  std::vector<Text> products;
  for (const Text& column : t.columns)
    if (IsOptionColumn(column)) products.push_back(column);
  return products;
}

QuantityRowLookup::QuantityRowLookup(CheckContext& c, const QuantitySheet& sheet, bool twin, const TableSnapshot& t)
    : c_(c), sheet_(sheet), twin_(twin) {
  const std::vector<Text> products = ProductColumns(t);
  if (!products.empty()) product_ = products.front();
  if (const auto key = t.Column(kQuantityColumn)) keys_ = RowsByKey(t, *key);
}

bool QuantityRowLookup::Has(const Text& key) {
  if (keys_.count(key)) return true;
  const Text& customers = c_.Customers();
  Text sql;
  if (sheet_.price_type == 1) {
    if (product_.empty()) return false;
    sql = twin_ ? pp::TwinProductCell(customers, sheet_.twin_suffix, product_, key)
                : pp::ProductCell(customers, sheet_.sale_suffix, product_, key);
  } else {
    sql = twin_ ? pp::TwinSheetRow(customers, sheet_.twin_suffix, key) : pp::SheetRow(customers, sheet_.sale_suffix, key);
  }
  return c_.ConfirmRowExists(sql);
}

}  // namespace order_service::price_check
