// The statements of the product price lookup, joined from their fixed pieces:
// values through Quoted, the product column and the caller's table-name
// suffix through Bracketed, so caller text can only name a column or table.
#pragma once

#include <array>

#include "common/text.h"

namespace order_service::statements::product_price {

using common::Text;

// Columns and fixed table suffixes read by the lookup.
inline constexpr char16_t kLevelColumn[] = u"会员级别";
inline constexpr char16_t kStickerColumn[] = u"不干胶";
inline constexpr char16_t kFirstTypeSecond[] = u"_PriceJ";
inline constexpr char16_t kSecondTypeSecond[] = u"_PriceL";
inline constexpr char16_t kThirdTypeSecond[] = u"_PriceM";
inline constexpr char16_t kGeneralPrices[] = u"_PriceE";
// A sticker's purchase row: its name followed by this.
inline constexpr char16_t kPurchaseRow[] = u"进价";
// A finishing's surcharge column: this followed by the finishing name.
inline constexpr char16_t kFinishingPrefix[] = u"#";

// Finishings of price types 2 and 3, in the order they are added.
inline constexpr std::array<const char16_t*, 6> kSecondTypeFinishings = {
    u"字烫金", u"字烫银", u"金粉底", u"银粉底", u"打金大码", u"打银大码"};
inline constexpr std::array<const char16_t*, 8> kThirdTypeFinishings = {
    u"烫金", u"烫银", u"压线", u"压双线", u"圆角", u"打孔", u"UV", u"击凸"};

// The customer's levels.
Text CustomerLevels(const Text& customers, const Text& customer_code);

// Price type 1: one product column of the caller-named sheet (customers +
// suffix) and of its twin, in the row keyed `key`.
Text ProductCell(const Text& customers, const Text& suffix, const Text& product, const Text& key);
Text TwinProductCell(const Text& customers, const Text& twin_suffix, const Text& product, const Text& key);

// Price types 2 and 3: the whole row keyed `key` of the caller-named sheet
// and of its twin.
Text SheetRow(const Text& customers, const Text& suffix, const Text& key);
Text TwinSheetRow(const Text& customers, const Text& twin_suffix, const Text& key);

// Price type 4: the sticker rate cell of the row whose name matches `row`
// (a LIKE pattern: its wildcards stay).
Text StickerRate(const Text& customers, const Text& row);

}  // namespace order_service::statements::product_price
