// PBinfoCHK and PBinfoReJ: printing-unit prices and plate records.
#include "common/script_error.h"
#include "order_service/service/wstd.h"

namespace order_service {

Text Wstd::PBinfoCHK(const Text&, const Text&, const Text&) { throw common::ScriptError::NotImplemented(); }

Text Wstd::PBinfoReJ(const Text&, const Text&, const Text&, const Text&, const Text&, const Text&, const Text&, const Text&, const Text&, const Text&, float, bool) { throw common::ScriptError::NotImplemented(); }

}  // namespace order_service
