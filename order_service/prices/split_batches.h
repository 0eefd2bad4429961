// Flyer runs are priced in standard batches of 10000, 5000, 3000, 2000, 1000
// and 500 sheets: splitting a sheet count into batches and finding a batch's
// slot in the flyer price row.
#pragma once

#include <string_view>

#include "common/text.h"

namespace order_service {

using common::Text;

// The batch list of a count that cannot be split.
inline constexpr char16_t kBatchListError[] = u"ERR";

// The batch list of count: at most ten batches, largest first, joined with
// "," ("17000" gives "10000,5000,2000"); "0" when no batch fits. Sheets left
// over after the batches are not priced. A count that is not a number text
// (blanks around it allowed, a fraction rounded half to even) or lies outside
// the 32-bit range gives kBatchListError.
Text SplitBatches(std::u16string_view count);

// Price-row slot of one item of a batch list: "500" is slot 0, "1000" slot 1,
// up to "10000" slot 5; -1 when the item is not a batch size.
int BatchSlot(std::u16string_view item);

}  // namespace order_service
