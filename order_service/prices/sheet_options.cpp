// GetPvcInfo and GetTZZInfo: the options and quantities of two price sheets.
#include "common/script_error.h"
#include "order_service/service/wstd.h"

namespace order_service {

Text Wstd::GetPvcInfo() { throw common::ScriptError::NotImplemented(); }

Text Wstd::GetTZZInfo() { throw common::ScriptError::NotImplemented(); }

}  // namespace order_service
