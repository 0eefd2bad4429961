// Naming a few items of a list in a report.
#include "order_service/price_check/list_problem.h"

#include <string>

namespace order_service::price_check {

Text NameSome(const std::vector<Text>& items, size_t at_most) {
  Text s;
  for (size_t i = 0; i < items.size() && i < at_most; ++i) s += (i ? u", " : u"") + items[i];
  if (items.size() > at_most) s += u" and " + common::FromUtf8(std::to_string(items.size() - at_most)) + u" more";
  return s;
}

}  // namespace order_service::price_check
