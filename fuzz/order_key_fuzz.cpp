// The order key on any codes and bar code (the first input byte says where
// the codes end): a long bar code is the order number as given; otherwise
// the codes split before their first digit into code and number, which join
// back into the codes.
#include "common/text.h"
#include "fuzz/fuzz_check.h"
#include "order_service/service/order_key.h"

using namespace order_service;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes = InputBytes(data + 1, size - 1);
  const size_t cut = data[0] % (bytes.size() + 1);
  const Text codes = common::FromUtf8(bytes.substr(0, cut));
  const Text bar_codes = common::FromUtf8(bytes.substr(cut));
  const OrderKey key = SplitOrderKey(codes, bar_codes);
  if (bar_codes.size() >= 6) {
    FUZZ_CHECK(key.customer_code == codes && key.order_number == bar_codes);
    return 0;
  }
  FUZZ_CHECK(!key.customer_code.empty() && !key.order_number.empty());
  const size_t digit = codes.find_first_of(u"0123456789");
  if (digit == Text::npos) {
    FUZZ_CHECK(key.customer_code == kAnonymousCode && key.order_number == u"00");
  } else if (digit == 0) {
    FUZZ_CHECK(key.customer_code == kAnonymousCode && key.order_number == codes);
  } else {
    FUZZ_CHECK(key.customer_code + key.order_number == codes);
    FUZZ_CHECK(key.customer_code.find_first_of(u"0123456789") == Text::npos);
  }
  return 0;
}
