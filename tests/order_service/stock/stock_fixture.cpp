// The SQLite order database of the stock tests.
#include "tests/order_service/stock/stock_fixture.h"

#include "order_service/db/connection.h"
#include "order_service/service/sql_text.h"

namespace order_service {

void StockDb::AddStock(const Text& owner, const Text& category, const Text& paper, const Text& sheets,
                       const Text& money) {
  // Sheets and money are pasted into the SQL unquoted, so they must be numeric literals. Only the
  // texts go through Quoted.
  Exec(Text(u"insert into ") + kOrders + u"_WorkMnger_Paper (客户名,纸张类别,纸张名称,数量,金额,备注) values (" +
       Quoted(owner) + u"," + Quoted(category) + u"," + Quoted(paper) + u"," + sheets + u"," + money + u",'进货')");
}

void StockDb::AddPriceList(const Text& key, const Text& list) {
  Exec(Text(u"insert into ") + kCustomers + u"_PriceE (数量,不干胶亮膜) values (" + Quoted(key) + u"," + Quoted(list) +
       u")");
}

// Rows from AddStock carry 备注 '进货', so this reads only rows the tested methods wrote with '-'.
std::vector<Row> StockDb::Bookings() {
  return Rows(Text(u"select * from ") + kOrders + u"_WorkMnger_Paper where 备注='-' order by rowid");
}

std::vector<Row> StockDb::Plates() {
  return Rows(Text(u"select * from ") + kCustomers + u"_PBinfo order by rowid");
}

bool StockDb::CnOpen() const {
  // This is false both when cn holds nothing and when it holds a closed connection.
  const auto conn = std::static_pointer_cast<db::Connection>(w->cn);
  return conn && conn->IsOpen();
}

}  // namespace order_service
