// Pack split of a box count and the pack slots of a price row.
#include "order_service/submission/box_packs.h"

#include <cstdint>
#include <vector>

#include "order_service/service/standard_sizes.h"

namespace order_service {
namespace {

// Pack sizes from the largest down, each with its plain slot (the laminated
// slot is the next one).
struct Pack {
  int32_t boxes;
  const char16_t* entry;
  int plain_slot;
};
constexpr Pack kPacks[] = {{100, u"100", 11}, {50, u"50", 9}, {20, u"20", 7},
                           {10, u"10", 5},    {5, u"5", 3},   {2, u"2", 1}};

constexpr int kMaxPacks = 10;

}  // namespace

Text SplitBoxCount(std::u16string_view quantity) {
  static const std::vector<int32_t> sizes = [] {
    std::vector<int32_t> out;
    for (const Pack& p : kPacks) out.push_back(p.boxes);
    return out;
  }();
  return SplitIntoSizes(WholeCount(quantity), sizes, kMaxPacks);
}

int PackSlot(std::u16string_view entry, bool laminated) {
  for (const Pack& p : kPacks)
    if (entry == p.entry) return p.plain_slot + (laminated ? 1 : 0);
  return 0;
}

}  // namespace order_service
