// The statements of the flyer pricing, the level list and the two price-sheet
// option lists, joined from their fixed pieces; values go in through Quoted,
// the paper weight inside the flyer column names through Bracketed.
#pragma once

#include <array>

#include "common/text.h"

namespace order_service::statements {

using common::Text;

// Flyer price tables: selling figure and second figure.
inline constexpr char16_t kFlyerSalePrices[] = u"_PriceN";
inline constexpr char16_t kFlyerSecondPrices[] = u"_PriceP";
// The row key column of the flyer tables and of the level list.
inline constexpr char16_t kLevelKeyColumn[] = u"客户级别";
// Flyer batch columns, slot 0 to slot 5; each is followed by the paper weight.
inline constexpr std::array<const char16_t*, 6> kFlyerBatchColumns = {
    u"五百张", u"一千张", u"二千张", u"三千张", u"五千张", u"一万张"};

// The business-card sale table, one row per customer level.
inline constexpr char16_t kLevelListTable[] = u"_Price";

// The two price sheets whose options are listed.
inline constexpr char16_t kPvcSheet[] = u"_PriceD";
inline constexpr char16_t kBoxSheet[] = u"_PriceK";
// The catalogue's column-name column and the sheets' quantity column.
inline constexpr char16_t kCatalogueNameColumn[] = u"Name";
inline constexpr char16_t kQuantityColumn[] = u"数量";

// The column name of one flyer batch at paper weight kg, bracketed whole.
Text FlyerBatchColumn(const char16_t* batch, const Text& kg);

// The six batch prices at paper weight kg of row key in customers + suffix.
Text FlyerPriceRow(const Text& customers, const Text& suffix, const Text& kg, const Text& key);

// Every customer level of the business-card sale table.
Text LevelList(const Text& customers);

// The catalogue's column names of customers + sheet.
Text SheetColumns(const Text& customers, const Text& sheet);

// The quantity keys of customers + sheet.
Text SheetQuantities(const Text& customers, const Text& sheet);

}  // namespace order_service::statements
