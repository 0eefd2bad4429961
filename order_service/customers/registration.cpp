// REGSQL_User: customer registration with automatic numbering.
#include "common/script_error.h"
#include "order_service/service/wstd.h"

namespace order_service {

Text Wstd::REGSQL_User(const Text&, const Text&, const Text&, const Text&, const Text&, const Text&, const Text&, const Text&, const Text&, const Text&, const Text&, const Text&, bool) { throw common::ScriptError::NotImplemented(); }

}  // namespace order_service
