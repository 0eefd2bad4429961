// Which row of a quantity sheet prices a customer: the row key is the
// quantity followed by "#" and one item of the customer's level, except for
// the levels that stand for the base row.
#pragma once

#include <cstdint>

#include "common/text.h"

namespace order_service {

using common::Text;

// The item of 会员级别 each price type of the product lookup uses.
inline constexpr int32_t kFirstTypeLevelItem = 2;
inline constexpr int32_t kSecondTypeLevelItem = 4;
inline constexpr int32_t kThirdTypeLevelItem = 1;

// The row-key suffix for the trimmed level text at item `position`: "#" and
// the item, or "" when the item is the registered or the new customer's
// level (the base row). An empty level gives "#" alone.
Text LevelRowSuffix(const Text& level, int32_t position);

}  // namespace order_service
