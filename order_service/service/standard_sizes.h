// Splitting a count into standard sizes, as business cards come in packs and
// flyers are printed in batches: the count text read as a whole number, then
// taken apart largest size first.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace order_service {

using common::Text;

// count converted as a whole to a 32-bit whole number (blanks around it
// allowed, a fraction rounded half to even); throws ScriptError::TypeMismatch()
// for a text that is not a number text, ScriptError::Overflow() outside the range.
int32_t WholeCount(std::u16string_view count);

// At most max_parts parts of n, each the largest of sizes (largest first) not
// above what is left, joined with ","; trailing zero parts dropped, "0" when
// no size fits. What is left after the parts is not split.
Text SplitIntoSizes(int32_t n, const std::vector<int32_t>& sizes, int max_parts);

}  // namespace order_service
