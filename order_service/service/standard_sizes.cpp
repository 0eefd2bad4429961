// Whole counts and their split into standard sizes.
#include "order_service/service/standard_sizes.h"

#include <string>

#include "common/numbers.h"
#include "common/script_error.h"
#include "order_service/service/sql_text.h"

namespace order_service {

int32_t WholeCount(std::u16string_view count) {
  // A whole-number conversion of the text: it must read as a number.
  if (!IsNumberText(common::TrimSpaces(count))) throw common::ScriptError::TypeMismatch();
  return common::ToLong(common::NumericValue(count));
}

Text SplitIntoSizes(int32_t n, const std::vector<int32_t>& sizes, int max_parts) {
  Text list;
  size_t kept = 0;  // the list up to its last non-zero part
  for (int i = 0; i < max_parts; ++i) {
    int32_t a = 0;
    for (int32_t size : sizes)
      if (size <= n) {
        a = size;
        break;
      }
    n -= a;
    if (i > 0) list += u',';
    const std::string digits = std::to_string(a);
    list.append(digits.begin(), digits.end());
    if (a != 0) kept = list.size();
  }
  // Zero parts at the end go; the first part always stays.
  if (kept == 0) return u"0";
  return list.substr(0, kept);
}

}  // namespace order_service
