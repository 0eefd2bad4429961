// DELrecd: withdraws one order of the business day given its order key; the
// key's parts match literally, so a key deletes no other customer's order.
#include <memory>

#include "order_service/db/connection.h"
#include "order_service/orders/order_statements.h"
#include "order_service/orders/withdrawal_key.h"
#include "order_service/service/shared_routines.h"
#include "order_service/service/wstd.h"

namespace order_service {

bool Wstd::DELrecd(Text& kwd) {
  if (!LoadCfgINI()) return false;
  try {
    // The statement runs on the connection itself: no recordset is made.
    auto conn = std::make_shared<db::Connection>();
    cn = conn;
    conn->Open(conn_str_);
    kwd = common::TrimSpaces(kwd);
    const WithdrawalKey key = SplitWithdrawalKey(kwd);
    const Text date = common::FormatDate(WorkDate(host_, host_.Now()));
    conn->Execute(statements::DeleteDayOrder(ListNames, key.customer_code, key.order_number, date));
    host_.ProcessPendingMessages();
    conn->Close();
    return true;  // also when nothing matched
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace order_service
