// ReadSQL_CaseTJYP: a product's two price figures in four price types.
#include "common/script_error.h"
#include "order_service/service/wstd.h"

namespace order_service {

Text Wstd::ReadSQL_CaseTJYP(const Text&, const Text&, const Text&, int16_t, const Text&, const Text&, const Text&, const Text&) { throw common::ScriptError::NotImplemented(); }

}  // namespace order_service
