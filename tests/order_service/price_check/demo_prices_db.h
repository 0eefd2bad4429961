// The demo print works in a fresh SQLite database: the price check's base,
// clean apart from its one customer without a level of its own.
#pragma once

#include "order_service/price_check/price_check.h"
#include "tests/order_service/service_db.h"

namespace order_service {

class DemoPricesDb : public ServiceDb {
 protected:
  void SetUp() override;

  // The whole table name of a suffix after the customer table.
  static Text Table(const Text& suffix) { return Text(kCustomers) + suffix; }
  // The price check on the database as it now is.
  price_check::PriceReport Check();
};

}  // namespace order_service
