// ReadSQL_CaseTJYP: a product's two price figures in four price types — the
// selling figure and the figure of the twin sheet (or the sticker's purchase
// row) — joined by "|".
#include <array>
#include <exception>
#include <memory>

#include "common/numbers.h"
#include "order_service/db/connection.h"
#include "order_service/db/recordset.h"
#include "order_service/prices/level_row_key.h"
#include "order_service/prices/product_price_statements.h"
#include "order_service/prices/tier_list.h"
#include "order_service/service/messages.h"
#include "order_service/service/price_cell.h"
#include "order_service/service/shared_routines.h"
#include "order_service/service/wstd.h"

namespace order_service {
namespace {

namespace st = statements::product_price;

constexpr char16_t kFigureSeparator[] = u"|";
constexpr char16_t kTwoDecimals[] = u"0.00";
constexpr char16_t kTierSeparator[] = u"/";

// A price cell as a single-precision figure: its numeric value as text; a
// NULL cell or a missing column or row is a failure.
float CellFigure(const db::Recordset& rs, std::u16string_view column) {
  return common::ToSingle(TextPrice(rs.Field(column), column));
}

// The product cell of the recordset's row plus every requested finishing's
// surcharge from the same row.
template <size_t N>
float WithFinishings(const db::Recordset& rs, const Text& product, const Text& HG,
                     const std::array<const char16_t*, N>& finishings) {
  float figure = CellFigure(rs, product);
  for (const char16_t* name : finishings)
    if (HasToken(name, HG))
      figure = common::ToSingle(double(figure) + CellFigure(rs, Text(st::kFinishingPrefix) + name));
  return figure;
}

// The selling and twin figures of a product with its requested finishings,
// from the row keyed `key` of the caller-named sheet and of its twin.
struct Figures {
  float a, b;
};
template <size_t N>
Figures SheetFigures(db::Connection& cn, db::Recordset& rs, const Text& customers, const Text& suffix,
                     const Text& twin_suffix, const Text& key, const Text& product, const Text& HG,
                     const std::array<const char16_t*, N>& finishings) {
  Figures f{};
  rs.Open(st::SheetRow(customers, suffix, key), cn);
  f.a = WithFinishings(rs, product, HG, finishings);
  rs.Close();
  rs.Open(st::TwinSheetRow(customers, twin_suffix, key), cn);
  f.b = WithFinishings(rs, product, HG, finishings);
  rs.Close();
  return f;
}

// figure × ks × ZW rounded to two decimals, as type 3 stores it.
float ScaledToCents(float figure, double ks, double ZW) {
  const Text cents = common::FormatDouble(double(figure) * ks * ZW, kTwoDecimals);
  return common::ToSingle(common::NumericValue(cents));
}

// The first row's sticker cell trimmed, or "" when no row matches.
Text StickerCell(db::Connection& cn, db::Recordset& rs, const Text& customers, const Text& row) {
  rs.Open(st::StickerRate(customers, row), cn);
  Text cell;
  if (rs.RecordCount() > 0) cell = common::TrimSpaces(rs.Field(st::kStickerColumn).AsText(st::kStickerColumn));
  rs.Close();
  return cell;
}

// quantity × ks × ZW × (rate ÷ 10000), in that order, stored as single.
float StickerFigure(double quantity, double ks, double ZW, const Text& rate) {
  return common::ToSingle(quantity * ks * ZW * (common::NumericValue(rate) / 10000));
}

Text TwoDecimalFigures(float a, float b) {
  return common::FormatSingle(a, kTwoDecimals) + kFigureSeparator + common::FormatSingle(b, kTwoDecimals);
}

}  // namespace

Text Wstd::ReadSQL_CaseTJYP(const Text& PDU_Name, const Text& SuM, const Text& ListNames, int16_t TYPES,
                            const Text& HG, const Text& User, const Text& ks, const Text& ZW) {
  if (PDU_Name.empty() || SuM.empty()) return {};
  try {
    if (!LoadCfgINI()) return messages::kSubmitConfigError;

    auto conn = std::make_shared<db::Connection>();
    cn = conn;
    conn->Open(conn_str_);
    auto rs = std::make_shared<db::Recordset>();
    RS = rs;

    Text level;
    rs->Open(st::CustomerLevels(ListUser, User), *conn);
    if (rs->RecordCount() > 0) level = common::TrimSpaces(rs->Field(st::kLevelColumn).AsText(st::kLevelColumn));
    rs->Close();

    Text result;
    switch (TYPES) {
      case 1: {
        const Text key = SuM + LevelRowSuffix(level, kFirstTypeLevelItem);
        rs->Open(st::ProductCell(ListUser, ListNames, PDU_Name, key), *conn);
        const float a = CellFigure(*rs, PDU_Name);
        rs->Close();
        rs->Open(st::TwinProductCell(ListUser, st::kFirstTypeSecond, PDU_Name, key), *conn);
        const float b = CellFigure(*rs, PDU_Name);
        rs->Close();
        conn->Close();
        result = TwoDecimalFigures(a, b);
        break;
      }
      case 2: {
        const Figures f = SheetFigures(*conn, *rs, ListUser, ListNames, st::kSecondTypeSecond, SuM + LevelRowSuffix(level, kSecondTypeLevelItem),
                                       PDU_Name, HG, st::kSecondTypeFinishings);
        conn->Close();
        result = TwoDecimalFigures(f.a, f.b);
        break;
      }
      case 3: {
        const Figures f = SheetFigures(*conn, *rs, ListUser, ListNames, st::kThirdTypeSecond, SuM + LevelRowSuffix(level, kThirdTypeLevelItem),
                                       PDU_Name, HG, st::kThirdTypeFinishings);
        const double ks_value = common::NumericValue(ks), ZW_value = common::NumericValue(ZW);
        const float a = ScaledToCents(f.a, ks_value, ZW_value), b = ScaledToCents(f.b, ks_value, ZW_value);
        conn->Close();
        result = common::SingleText(a) + kFigureSeparator + common::SingleText(b);
        break;
      }
      case 4: {
        // Stickers: no level; the sheet name is a LIKE pattern.
        const Text selling = StickerCell(*conn, *rs, ListUser, PDU_Name);
        const Text purchase = StickerCell(*conn, *rs, ListUser, PDU_Name + st::kPurchaseRow);
        // Only the selling cell decides whether both are tier lists.
        const bool tiers = common::Find(selling, kTierSeparator) > 0;
        const Text selling_rate = tiers ? GetBGJpriceType(selling, SuM) : selling;
        const Text purchase_rate = tiers ? GetBGJpriceType(purchase, SuM) : purchase;
        const double quantity = common::NumericValue(SuM);
        const double ks_value = common::NumericValue(ks), ZW_value = common::NumericValue(ZW);
        const float a = StickerFigure(quantity, ks_value, ZW_value, selling_rate);
        const float b = StickerFigure(quantity, ks_value, ZW_value, purchase_rate);
        conn->Close();
        result = TwoDecimalFigures(a, b);
        break;
      }
      default:
        // Not a price type: nothing to read, and the connection stays open.
        break;
    }
    host_.ProcessPendingMessages();
    return result;
  } catch (const std::exception&) {
    // Every failure gives the empty result; the connection stays open.
    return {};
  }
}

}  // namespace order_service
