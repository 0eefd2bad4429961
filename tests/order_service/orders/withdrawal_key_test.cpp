// How a withdrawal key splits into customer code and order number.
#include <gtest/gtest.h>

#include "order_service/orders/withdrawal_key.h"

namespace order_service {
namespace {

TEST(WithdrawalKey, SplitsAtTheLongNumberOrTheFirstDigit) {
  struct Case {
    const char16_t* key;
    const char16_t* code;
    const char16_t* number;
  } cases[] = {
      {u"A01F0000000000000007", u"A01", u"F0000000000000007"},  // "F" 17th from the end
      {u"F0000000000000007", u"F", u"0000000000000007"},        // 17 long: not longer, split at the digit
      {u"XF0000000000000007", u"X", u"F0000000000000007"},
      {u"A01f0000000000000007", u"A", u"01f0000000000000007"},  // lower-case f is no mark
      {u"A01G0000000000000007", u"A", u"01G0000000000000007"},
      {u"ABC123", u"ABC", u"123"},
      {u"123", u"", u"123"},
      {u"ABC", u"", u""},
      {u"", u"", u""},
      {u"星光A7-1", u"星光A", u"7-1"},
      {u"A１2", u"A１", u"2"},  // a full-width digit is no ASCII digit
  };
  for (const Case& c : cases) {
    const WithdrawalKey k = SplitWithdrawalKey(c.key);
    EXPECT_EQ(k.customer_code, c.code) << common::ToUtf8(c.key);
    EXPECT_EQ(k.order_number, c.number) << common::ToUtf8(c.key);
  }
}

}  // namespace
}  // namespace order_service
