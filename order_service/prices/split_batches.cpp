// Batch split of a flyer sheet count and the batch slots of a price row.
#include "order_service/prices/split_batches.h"

#include <cstdint>
#include <exception>
#include <vector>

#include "order_service/service/standard_sizes.h"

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
  static const std::vector<int32_t> sizes = [] {
    std::vector<int32_t> out;
    for (const Batch& b : kBatches) out.push_back(b.sheets);
    return out;
  }();
  try {
    return SplitIntoSizes(WholeCount(count), sizes, kMaxBatches);
  } catch (const std::exception&) {
    return kBatchListError;  // no number, or outside the 32-bit range
  }
}

int BatchSlot(std::u16string_view item) {
  for (const Batch& b : kBatches)
    if (item == b.item) return b.slot;
  return -1;
}

}  // namespace order_service
