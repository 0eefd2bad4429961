// The flyer batch split on any count text: "ERR", or at most ten standard
// batches, largest first, never more sheets than counted, and fewer than 500
// sheets left when fewer than ten batches were needed.
#include <cstdint>
#include <string>

#include "common/numbers.h"
#include "common/script_error.h"
#include "fuzz/fuzz_check.h"
#include "order_service/prices/split_batches.h"

using namespace order_service;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Text count = common::FromUtf8(InputBytes(data, size));
  const Text list = SplitBatches(count);
  if (list == kBatchListError) return 0;
  const int64_t counted = common::ToLong(common::NumericValue(count));
  if (list == u"0") {
    FUZZ_CHECK(counted < 500);
    return 0;
  }
  int64_t sheets = 0, previous = INT64_MAX;
  const auto items = common::Split(list, u",");
  FUZZ_CHECK(items.size() <= 10);
  for (const Text& item : items) {
    FUZZ_CHECK(BatchSlot(item) >= 0);
    const int64_t n = std::stoll(common::ToUtf8(item));
    FUZZ_CHECK(n <= previous);
    previous = n;
    sheets += n;
  }
  FUZZ_CHECK(sheets <= counted);
  if (items.size() < 10) FUZZ_CHECK(counted - sheets < 500);
  return 0;
}
