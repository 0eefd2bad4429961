// Whether a quantity sheet (or its twin) has the row of a key, answered as
// the product lookup's own statement would find it.
#pragma once

#include <unordered_map>
#include <vector>

#include "order_service/price_check/check_context.h"
#include "order_service/price_check/sheet_plan.h"

namespace order_service::price_check {

// The product columns of a sheet: what GetPvcInfo and GetTZZInfo offer as
// options (not the quantity key, not a "#" finishing).
std::vector<Text> ProductColumns(const TableSnapshot& t);

class QuantityRowLookup {
 public:
  // keys: the sheet's rows by key (RowsByKey of its 数量 column).
  QuantityRowLookup(CheckContext& c, const QuantitySheet& sheet, bool twin, const TableSnapshot& t);

  // True when the key's row is in the snapshot, or the service's statement
  // for the sheet finds it on the server.
  bool Has(const Text& key);

 private:
  CheckContext& c_;
  const QuantitySheet& sheet_;
  bool twin_;
  Text product_;  // the column a price type 1 statement names
  std::unordered_map<Text, std::vector<size_t>> keys_;
};

}  // namespace order_service::price_check
