// The order database of the stock tests: the paper ledger and the plate
// price lists filled per test, and the rows the methods wrote read back.
#pragma once

#include <map>
#include <vector>

#include "tests/order_service/service_db.h"

namespace order_service {

using Row = std::map<Text, Text>;

class StockDb : public ServiceDb {
 protected:
  // A stock movement of sheets worth money for a paper of an owner.
  void AddStock(const Text& owner, const Text& category, const Text& paper, const Text& sheets,
                const Text& money);
  // A plate price list under its key ("unit#sheets").
  void AddPriceList(const Text& key, const Text& list);
  // The paper ledger's rows written as used (备注 "-"), oldest first.
  std::vector<Row> Bookings();
  // Every plate record, oldest first.
  std::vector<Row> Plates();
  // Is the connection in cn open?
  bool CnOpen() const;
};

}  // namespace order_service
