// PaperSAVING and UsePaper: paper stock valued at the ledger's average cost,
// and the sheets a job takes booked as a negative movement.
#include <memory>

#include "common/numbers.h"
#include "order_service/db/connection.h"
#include "order_service/db/database_error.h"
#include "order_service/db/recordset.h"
#include "order_service/service/messages.h"
#include "order_service/service/sql_text.h"
#include "order_service/service/wstd.h"
#include "order_service/stock/stock_statements.h"

namespace order_service {
namespace {

namespace st = statements;

constexpr int kSheetsPerReam = 500;

// The description a failure carries into the valuation's message.
Text Description(const std::exception& e) {
  if (const auto* d = dynamic_cast<const db::DatabaseError*>(&e)) return d->description();
  if (const auto* v = dynamic_cast<const StatementValueError*>(&e)) return v->description();
  return common::FromUtf8(e.what());
}

}  // namespace

float Wstd::PaperSAVING(const Text& User, const Text& Ptype, const Text& Pname, int32_t Pcount) {
  return ValuePaper(User, Ptype, Pname, Pcount).cost;
}

Wstd::PaperValuation Wstd::ValuePaper(const Text& User, const Text& Ptype, const Text& Pname, int32_t Pcount) {
  if (!LoadCfgINI()) {
    host_.ShowMessageBox(messages::kPaperCostConfigError, kMbOk, messages::kDefaultCaption);
    return {0, false};
  }
  try {
    // A connection and recordset of its own: cn and RS stay as they were.
    db::Connection conn;
    conn.Open(conn_str_);
    db::Recordset rs;
    rs.Open(st::PaperSums(ListNames, User, Ptype, Pname), conn);
    float cost = 0;
    const double sheets = rs.Field(st::kPaperSheetsColumn).AsDouble(st::kPaperSheetsColumn);
    if (sheets > 0 && rs.RecordCount() > 0) {
      const double money = rs.Field(st::kPaperMoneyColumn).AsDouble(st::kPaperMoneyColumn);
      const float unit_cost = common::ToSingle(money / sheets);
      cost = common::ToSingle(static_cast<double>(unit_cost) * Pcount);
    }
    host_.ProcessPendingMessages();
    rs.Close();
    conn.Close();
    return {cost, false};
  } catch (const std::exception& e) {
    host_.ShowMessageBox(messages::kPaperCostFailed + Description(e), kMbOk, messages::kDefaultCaption);
    return {0, true};
  }
}

Text Wstd::UsePaper(const Text& User, const Text& Ptype, const Text& Pname, int32_t Counts, const Text& BANNo,
                    const Text& ks) {
  const PaperValuation valuation = ValuePaper(User, Ptype, Pname, Counts);
  // A valuation that failed (its box has told why) is not paper found
  // without stock: booking it at 0 would record a wrong value.
  if (valuation.failed) return messages::kStockFailed;
  const float cost = valuation.cost;
  if (!(cost > 0) &&
      host_.ShowMessageBox(messages::kPaperConfirm, kMbOkCancel, messages::kDefaultCaption) != kIdOk)
    return messages::kPaperCancelled;

  Text result = messages::kStockFailed;
  if (!LoadCfgINI()) return messages::kStockConfigError;
  try {
    auto conn = std::make_shared<db::Connection>();
    cn = conn;
    conn->Open(conn_str_);
    if (Counts > 0) {
      st::PaperUseRow row;
      row.User = User;
      row.Ptype = Ptype;
      row.Pname = Pname;
      row.sheets = common::DoubleText(-static_cast<double>(Counts));
      row.BANNo = BANNo;
      // The calendar date of the booking, not the business date.
      row.date = common::FormatDate(host_.Now());
      row.reams = common::FormatDouble(-static_cast<double>(Counts) / kSheetsPerReam, u"0.000");
      row.ks = ks;
      row.amount = common::SingleText(-cost);
      row.unit_price = common::FormatDouble(static_cast<double>(cost) / Counts, u"0.00");
      const Text sql = st::InsertPaperUse(ListNames, row);
      host_.ProcessPendingMessages();
      host_.ProcessPendingMessages();
      conn->Execute(sql);
      host_.ProcessPendingMessages();
      host_.ProcessPendingMessages();
      result = common::SingleTextWithoutLeadingZero(cost);
    }
    conn->Close();
    return result;
  } catch (const std::exception&) {
    // Nothing was booked; the connection stays open until it is replaced.
    return messages::kStockFailed;
  }
}

}  // namespace order_service
