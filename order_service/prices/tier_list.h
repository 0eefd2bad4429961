// Picking the rate of a quantity tier list ("500;0.5/1000;0.4/2000;0.3").
#pragma once

#include <string_view>

#include "common/text.h"

namespace order_service {

using common::Text;

// A list's entries are separated by "/"; an entry is its threshold, then ";"
// and its rate.
inline constexpr char16_t kTierEntrySeparator[] = u"/";
inline constexpr char16_t kTierRateSeparator[] = u";";

// The rate text of the tier of ST that applies to quantity Inp, exactly as
// written in the list: an entry holding Inp + ";" first, else the entry whose
// threshold range holds Inp's numeric value; "" when no entry applies; "ERR"
// when the chosen entry has no ";" part or a number cannot be read.
Text TierRate(std::u16string_view ST, std::u16string_view Inp);

}  // namespace order_service
