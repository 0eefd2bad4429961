// Batch split of a flyer sheet count and the batch slots of a price row.
#include "order_service/prices/split_batches.h"

#include <cstdint>
#include <exception>
#include <string>

#include "common/numbers.h"
#include "order_service/service/sql_text.h"

namespace order_service {
namespace {

// Batch sizes from the largest down, each with its price-row slot.
struct Batch {
  int32_t sheets;
  const char16_t* item;
  int slot;
};
constexpr Batch kBatches[] = {{10000, u"10000", 5}, {5000, u"5000", 4}, {3000, u"3000", 3},
                              {2000, u"2000", 2},   {1000, u"1000", 1}, {500, u"500", 0}};

constexpr int kMaxBatches = 10;

}  // namespace

Text SplitBatches(std::u16string_view count) {
  // The count converts as a whole to a whole number; anything else is no count.
  if (!IsNumberText(common::TrimSpaces(count))) return kBatchListError;
  int32_t n = 0;
  try {
    n = common::ToLong(common::NumericValue(count));
  } catch (const std::exception&) {
    return kBatchListError;  // outside the 32-bit range
  }

  Text list;
  size_t kept = 0;  // the list up to its last non-zero batch
  for (int i = 0; i < kMaxBatches; ++i) {
    int32_t a = 0;
    for (const Batch& b : kBatches)
      if (b.sheets <= n) {
        a = b.sheets;
        break;
      }
    n -= a;
    if (i > 0) list += u',';
    const std::string digits = std::to_string(a);
    list.append(digits.begin(), digits.end());
    if (a != 0) kept = list.size();
  }
  // Zero batches at the end go; all zero leaves the single item "0".
  if (kept == 0) return u"0";
  return list.substr(0, kept);
}

int BatchSlot(std::u16string_view item) {
  for (const Batch& b : kBatches)
    if (item == b.item) return b.slot;
  return -1;
}

}  // namespace order_service
