// PBinfoCHK and PBinfoReJ: a printing unit's plate price for a machine model,
// and the plate record with its printing charge.
#include <memory>
#include <vector>

#include "common/numbers.h"
#include "order_service/db/connection.h"
#include "order_service/db/recordset.h"
#include "order_service/service/messages.h"
#include "order_service/service/wstd.h"
#include "order_service/stock/plate_price_list.h"
#include "order_service/stock/stock_statements.h"

namespace order_service {
namespace {

namespace st = statements;

// The price list of a printing unit at a sheet count, read through a new RS;
// no entries when there is no row or the list is not a usable one.
std::vector<PlatePrice> LoadPriceList(Wstd& w, db::Connection& cn, const Text& CNPY, const Text& ct) {
  const Text sheets = PlateSheetKey(ct);
  auto rs = std::make_shared<db::Recordset>();
  w.RS = rs;
  rs->Open(st::PlatePriceList(w.ListUser, CNPY, sheets), cn);
  Text list;
  if (rs->RecordCount() > 0) list = rs->Field(st::kPlatePriceListColumn).AsText(st::kPlatePriceListColumn);
  rs->Close();
  return PlatePriceEntries(list);
}

}  // namespace

Text Wstd::PBinfoCHK(const Text& CNPY, const Text& ct, const Text& JXIN) {
  if (!LoadCfgINI()) return messages::kStockConfigError;
  try {
    auto conn = std::make_shared<db::Connection>();
    cn = conn;
    conn->Open(conn_str_);
    const std::vector<PlatePrice> entries = LoadPriceList(*this, *conn, CNPY, ct);
    if (entries.empty()) return messages::kStockFailed;
    const Text result = LastUnitPriceFor(entries, JXIN) > 0 ? messages::kPlateOk : messages::kStockFailed;
    conn->Close();
    return result;
  } catch (const std::exception&) {
    // The connection stays open until the next call replaces it.
    return messages::kStockFailed;
  }
}

Text Wstd::PBinfoReJ(const Text& BC, const Text& CNPY, const Text& Use, const Text& BCD, const Text& DT,
                     const Text& ct, const Text& ks, const Text& kz, const Text& dzs, const Text& JXIN, float Pprc,
                     bool CVD) {
  if (!LoadCfgINI()) return messages::kStockConfigError;
  try {
    auto conn = std::make_shared<db::Connection>();
    cn = conn;
    conn->Open(conn_str_);
    float charge = 0, total = 0;
    if (!CVD) {
      const std::vector<PlatePrice> entries = LoadPriceList(*this, *conn, CNPY, ct);
      if (entries.empty()) return messages::kStockFailed;
      if (const auto unit_price = FirstUnitPriceFor(entries, JXIN)) charge = PrintingCharge(BC, *unit_price);
      total = common::ToSingle(static_cast<double>(charge) + Pprc);
    }
    st::PlateRecordRow row;
    row.DT = DT;
    row.BC = BC;
    row.CNPY = CNPY;
    row.Use = Use;
    row.BCD = BCD;
    row.sheets = common::DoubleText(common::NumericValue(ct));
    row.size_division = common::DoubleText(common::NumericValue(ks));
    row.kz = kz;
    row.full_sheets = common::DoubleText(common::NumericValue(dzs));
    row.printing_charge = common::SingleText(charge);
    row.paper_cost = common::SingleText(Pprc);
    row.total = common::SingleText(total);
    const Text sql = st::InsertPlateRecord(ListUser, row);
    host_.ProcessPendingMessages();
    host_.ProcessPendingMessages();
    conn->Execute(sql);
    host_.ProcessPendingMessages();
    host_.ProcessPendingMessages();
    conn->Close();
    return messages::kPlateOk;
  } catch (const std::exception&) {
    // Nothing was written; the connection stays open until it is replaced.
    return messages::kStockFailed;
  }
}

}  // namespace order_service
