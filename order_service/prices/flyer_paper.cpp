// DMpaperEX: a flyer run priced in standard batches.
#include "common/script_error.h"
#include "order_service/service/wstd.h"

namespace order_service {

Text Wstd::DMpaperEX(const Text&, const Text&, const Text&, const Text&, const Text&) { throw common::ScriptError::NotImplemented(); }

}  // namespace order_service
