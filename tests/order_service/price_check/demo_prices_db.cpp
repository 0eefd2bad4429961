// Filling the test database with the demo rows.
#include "tests/order_service/price_check/demo_prices_db.h"

#include "order_service/schema/demo_data.h"

namespace order_service {

void DemoPricesDb::SetUp() {
  ServiceDb::SetUp();
  db::Connection cn;
  cn.Open(conn_str);
  cn.Execute(u"BEGIN");
  for (const Text& insert : schema::DemoInsertStatements(schema::Dialect::kSqlite, {kCustomers, kOrders}))
    cn.Execute(insert);
  cn.Execute(u"COMMIT");
  cn.Close();
}

price_check::PriceReport DemoPricesDb::Check() {
  db::Connection cn;
  cn.Open(conn_str);
  price_check::PriceReport report = price_check::CheckPriceTables(cn, kCustomers);
  cn.Close();
  return report;
}

}  // namespace order_service
