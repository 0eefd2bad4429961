// The description a price lookup shows after its fixed failure text: the
// database's own text, a statement value's, or the script error's.
#pragma once

#include <exception>

#include "common/text.h"

namespace order_service {

common::Text FailureDescription(const std::exception& e);

}  // namespace order_service
