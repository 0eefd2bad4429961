// The order database of the price-list tests: customers on a level, a new
// customer, one without a level, one with a NULL level and the anonymous
// customer; flyer rows for two levels; three levels; two small price sheets.
#pragma once

#include "tests/order_service/service_db.h"

namespace order_service {

// The flyer prices at 157g of level 批发 with DSM 单面, slot 0 (500 sheets) to
// slot 5 (10000 sheets); 批发 without DSM three times them, 零售单面 twice,
// and the second-figure table half of each.
inline constexpr float kWholesaleFlyer[6] = {10, 20, 30, 40, 60, 100};

class PriceListDb : public ServiceDb {
 protected:
  void SetUp() override;

  // The whole table name of a suffix after the customer table.
  static Text Table(const Text& suffix) { return Text(kCustomers) + suffix; }
  // Every box shown since the last call, then forgotten.
  std::vector<ShownBox> TakeBoxes();
  // Is the connection the last call left in cn open?
  bool ConnectionOpen() const;
};

}  // namespace order_service
