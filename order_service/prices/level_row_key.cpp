// The row-key suffix of a customer's level in the quantity sheets.
#include "order_service/prices/level_row_key.h"

#include "order_service/service/shared_routines.h"

namespace order_service {
namespace {

// Level names that stand for the base row of a quantity sheet.
constexpr char16_t kRegisteredKey[] = u"#注册客户";
constexpr char16_t kNewCustomerKey[] = u"#新增客户";

}  // namespace

Text LevelRowSuffix(const Text& level, int32_t position) {
  const Text suffix = Text(u"#") + GetVIP(level, position);
  return suffix == kRegisteredKey || suffix == kNewCustomerKey ? Text() : suffix;
}

}  // namespace order_service
