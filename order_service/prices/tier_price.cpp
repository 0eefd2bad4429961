// GetBGJpriceType: the rate of a tier list for a quantity.
#include "common/script_error.h"
#include "order_service/service/wstd.h"

namespace order_service {

Text Wstd::GetBGJpriceType(const Text&, const Text&) const { throw common::ScriptError::NotImplemented(); }

}  // namespace order_service
