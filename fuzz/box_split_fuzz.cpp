// The box split on any quantity text: at most ten packs of the known sizes,
// largest first, never more boxes than ordered, and fewer than two boxes left
// when fewer than ten packs were needed.
#include <cstdint>
#include <string>

#include "common/numbers.h"
#include "common/script_error.h"
#include "fuzz/fuzz_check.h"
#include "order_service/submission/box_packs.h"

using namespace order_service;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Text quantity = common::FromUtf8(InputBytes(data, size));
  Text packs;
  try {
    packs = SplitBoxCount(quantity);
  } catch (const common::ScriptError&) {
    return 0;  // not a number, or beyond a Long
  }
  const int64_t ordered = common::ToLong(common::NumericValue(quantity));
  if (packs == u"0") {
    FUZZ_CHECK(ordered < 2);
    return 0;
  }
  int64_t boxes = 0, previous = INT64_MAX;
  const auto entries = common::Split(packs, u",");
  FUZZ_CHECK(entries.size() <= 10);
  for (const Text& entry : entries) {
    FUZZ_CHECK(PackSlot(entry, false) != 0 && PackSlot(entry, true) == PackSlot(entry, false) + 1);
    const int64_t n = std::stoll(common::ToUtf8(entry));
    FUZZ_CHECK(n <= previous);
    previous = n;
    boxes += n;
  }
  FUZZ_CHECK(boxes <= ordered);
  if (entries.size() < 10) FUZZ_CHECK(ordered - boxes < 2);
  return 0;
}
