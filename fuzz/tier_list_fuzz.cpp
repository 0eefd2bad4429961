// The tier list on any list and quantity (the first input byte says where the
// list ends): the answer is "", "ERR", or the rate part of one of the list's
// entries, exactly as written there.
#include "common/text.h"
#include "fuzz/fuzz_check.h"
#include "order_service/prices/tier_list.h"

using namespace order_service;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes = InputBytes(data + 1, size - 1);
  const size_t cut = data[0] % (bytes.size() + 1);
  const Text list = common::FromUtf8(bytes.substr(0, cut));
  const Text quantity = common::FromUtf8(bytes.substr(cut));
  const Text rate = TierRate(list, quantity);
  if (rate.empty() || rate == u"ERR") return 0;
  FUZZ_CHECK(rate.find_first_of(u"/;") == Text::npos);
  bool found = false;
  for (const Text& entry : common::Split(list, u"/")) {
    const auto parts = common::Split(entry, u";");
    if (parts.size() >= 2 && parts[1] == rate) found = true;
  }
  FUZZ_CHECK(found);
  return 0;
}
