// DMpaperEX: a flyer run priced in standard batches, at the customer's level
// and the paper weight, as a selling figure and a second figure.
#include <exception>
#include <memory>

#include "common/numbers.h"
#include "order_service/db/connection.h"
#include "order_service/db/recordset.h"
#include "order_service/prices/price_list_statements.h"
#include "order_service/prices/split_batches.h"
#include "order_service/service/messages.h"
#include "order_service/service/price_cell.h"
#include "order_service/service/shared_routines.h"
#include "order_service/service/wstd.h"
#include "order_service/submission/price_level.h"
#include "order_service/submission/submission_statements.h"

namespace order_service {
namespace {

namespace st = statements;

// The divisor of the ks multiplier: a batch price counts ceil(16 / ks) times.
constexpr double kSheetsPerMultiplier = 16;
// The result of every failure other than the named ones.
constexpr auto& kFailed = messages::kFlyerFailed;
constexpr char16_t kFigurePattern[] = u"0.0";

// Loads slots 0 to 5 from the first row of the level's flyer prices in
// customers + suffix; without a level the slots keep what they hold.
void LoadFlyerSlots(Wstd& w, db::Connection& cn, db::Recordset& rs, const Text& suffix, const Text& Kg,
                    const Text& DSM) {
  if (w.VipLevel().empty()) return;
  rs.Open(st::FlyerPriceRow(w.ListUser, suffix, Kg, w.VipLevel() + DSM), cn);
  for (size_t slot = 0; slot < st::kFlyerBatchColumns.size(); ++slot) {
    const Text column = Text(st::kFlyerBatchColumns[slot]) + Kg;
    w.PriceSlots()[slot] = common::ToSingle(DirectPrice(rs.Field(column), column));
  }
  rs.Close();
}

// The batches of list priced from the slots, each ceil(16 / ks) times; 0 when
// ks is not above 0.
float BatchSum(const Wstd::PriceRow& slots, const Text& list, const Text& ks) {
  float total = 0;
  const double k = common::NumericValue(ks);
  if (!(k > 0)) return total;
  const int32_t multiplier = GetLong(kSheetsPerMultiplier / k);
  for (const Text& item : common::Split(list, u",")) {
    const int slot = BatchSlot(common::TrimSpaces(item));
    if (slot < 0) continue;
    total = common::ToSingle(static_cast<double>(total) + static_cast<double>(slots[slot]) * multiplier);
  }
  return total;
}

}  // namespace

Text Wstd::DMpaperEX(const Text& Codes, const Text& ks, const Text& Kg, const Text& Counts, const Text& DSM) {
  if (Codes.empty() || ks.empty() || Kg.empty() || Counts.empty()) return Text();
  try {
    if (!LoadCfgINI()) return messages::kSubmitConfigError;
    const Text code = common::TrimSpaces(Codes);

    auto conn = std::make_shared<db::Connection>();
    cn = conn;
    conn->Open(conn_str_);
    auto rs = std::make_shared<db::Recordset>();
    RS = rs;

    rs->Open(st::CustomerExists(ListUser, code), *conn);
    const bool registered = rs->RecordCount() > 0;
    rs->Close();
    if (!registered) return messages::kNotRegisteredBefore + code + messages::kNotRegisteredAfter;

    ResolvePriceLevel(*this, *conn, *rs, code);

    LoadFlyerSlots(*this, *conn, *rs, st::kFlyerSalePrices, Kg, DSM);
    // The count is split only after the selling row is read: a missing row
    // fails as "0" before any box.
    const Text list = SplitBatches(Counts);
    if (list == kBatchListError) {
      host_.ShowMessageBox(messages::kFlyerCountNotStandard, kMbOk | kMbIconInformation,
                           messages::kFlyerCountCaption);
      conn->Close();
      return messages::kFlyerCountResult;
    }
    const float selling = BatchSum(price_slots_, list, ks);

    LoadFlyerSlots(*this, *conn, *rs, st::kFlyerSecondPrices, Kg, DSM);
    const float second = BatchSum(price_slots_, list, ks);

    // The connection stays open in cn on this path.
    return common::FormatSingle(selling, kFigurePattern) + u"|" + common::FormatSingle(second, kFigurePattern);
  } catch (const std::exception&) {
    return kFailed;
  }
}

}  // namespace order_service
