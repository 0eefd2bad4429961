// The price tables the check reads and the part each plays for the service.
// The selling sheets of the product lookup are named by the macros; this
// database keeps them under the schema's suffixes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "order_service/prices/level_row_key.h"
#include "order_service/prices/price_list_statements.h"
#include "order_service/prices/product_price_statements.h"
#include "order_service/prices/sheet_option_rules.h"
#include "order_service/schema/table_suffixes.h"
#include "order_service/submission/submission_statements.h"

namespace order_service::price_check {

struct CardSheet {
  const char16_t* suffix;
  std::string_view role;
  bool cost;
  bool double_sided;
};
inline constexpr CardSheet kCardSheets[] = {
    {statements::kSalePrices, "business cards, sale, single-sided", false, false},
    {statements::kSalePricesB, "business cards, sale, double-sided", false, true},
    {statements::kCostPrices, "business cards, cost, single-sided", true, false},
    {statements::kCostPricesB, "business cards, cost, double-sided", true, true},
};

struct FlyerSheet {
  const char16_t* suffix;
  std::string_view role;
  bool cost;
};
inline constexpr FlyerSheet kFlyerSheets[] = {
    {statements::kFlyerSalePrices, "flyers, selling figure", false},
    {statements::kFlyerSecondPrices, "flyers, second figure (cost)", true},
};

// A quantity-keyed sheet of the product lookup and its twin.
struct QuantitySheet {
  int price_type;
  const char16_t* sale_suffix;
  const char16_t* twin_suffix;
  std::string_view sale_role, twin_role;
  int32_t level_item;                       // the item of 会员级别 its level rows use
  // The finishings it adds (without "#"), each read only when requested.
  const char16_t* const* finishings;
  size_t finishing_count;
};
inline constexpr QuantitySheet kQuantitySheets[] = {
    {1, schema::kBoxSheetPrice, statements::product_price::kFirstTypeSecond, "box sheet (price type 1)",
     "box sheet, second figure", kFirstTypeLevelItem, nullptr, 0},
    {2, schema::kEnvelopePrice, statements::product_price::kSecondTypeSecond, "envelope sheet (price type 2)",
     "envelope sheet, second figure", kSecondTypeLevelItem, statements::product_price::kSecondTypeFinishings.data(),
     statements::product_price::kSecondTypeFinishings.size()},
    {3, schema::kPvcSheetPrice, statements::product_price::kThirdTypeSecond, "PVC card sheet (price type 3)",
     "PVC card sheet, second figure", kThirdTypeLevelItem, statements::product_price::kThirdTypeFinishings.data(),
     statements::product_price::kThirdTypeFinishings.size()},
};

// The two sheets whose options the macros list.
struct OptionSheet {
  const char16_t* suffix;
  const char16_t* unit;
  const char16_t* method;
};
inline constexpr OptionSheet kOptionSheets[] = {
    {statements::kPvcSheet, kSheetsUnit, u"GetPvcInfo"},
    {statements::kBoxSheet, kBoxesUnit, u"GetTZZInfo"},
};

inline constexpr std::string_view kGeneralRole = "stickers, plate price lists";

}  // namespace order_service::price_check
