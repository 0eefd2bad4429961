// Splitting the order key of a withdrawal into customer code and order number.
#pragma once

#include <string_view>

#include "common/text.h"

namespace order_service {

using common::Text;

struct WithdrawalKey {
  Text customer_code;
  Text order_number;
};

// A key longer than 17 characters whose 17th character from the end is "F"
// ends in a 17-character order number; any other key splits before its first
// ASCII digit (no digit: both parts empty).
WithdrawalKey SplitWithdrawalKey(std::u16string_view key);

}  // namespace order_service
