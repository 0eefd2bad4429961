// The withdrawal key split on any key: the two parts join back into the key,
// a long "F" order number is its last 17 characters, and otherwise the order
// number starts at the key's first ASCII digit (both parts empty without one).
#include "common/text.h"
#include "fuzz/fuzz_check.h"
#include "order_service/orders/withdrawal_key.h"

using namespace order_service;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Text key = common::FromUtf8(InputBytes(data, size));
  const WithdrawalKey split = SplitWithdrawalKey(key);
  const size_t digit = key.find_first_of(u"0123456789");
  if (key.size() > 17 && key[key.size() - 17] == u'F') {
    FUZZ_CHECK(split.order_number.size() == 17 && split.customer_code + split.order_number == key);
  } else if (digit == Text::npos) {
    FUZZ_CHECK(split.customer_code.empty() && split.order_number.empty());
  } else {
    FUZZ_CHECK(split.customer_code + split.order_number == key);
    FUZZ_CHECK(split.customer_code.size() == digit);
  }
  return 0;
}
