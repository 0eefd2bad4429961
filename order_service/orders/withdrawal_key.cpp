// The two ways a withdrawal key splits: the long "F" order number, or the first digit.
#include "order_service/orders/withdrawal_key.h"

namespace order_service {
namespace {

// Order numbers of this length begin with "F".
constexpr size_t kLongNumberLength = 17;
constexpr char16_t kLongNumberMark = u'F';

}  // namespace

WithdrawalKey SplitWithdrawalKey(std::u16string_view key) {
  if (key.size() > kLongNumberLength && key[key.size() - kLongNumberLength] == kLongNumberMark) {
    const size_t split = key.size() - kLongNumberLength;
    return {Text(key.substr(0, split)), Text(key.substr(split))};
  }
  for (size_t i = 0; i < key.size(); ++i)
    if (key[i] >= u'0' && key[i] <= u'9') return {Text(key.substr(0, i)), Text(key.substr(i))};
  return {};
}

}  // namespace order_service
