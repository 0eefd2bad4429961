// Customer lookups: latest order key, hidden customer, code by name.
#include "common/script_error.h"
#include "order_service/service/wstd.h"

namespace order_service {

Text Wstd::WSGetuserPon(const Text&) { throw common::ScriptError::NotImplemented(); }

Text Wstd::GetHideuser(const Text&) { throw common::ScriptError::NotImplemented(); }

Text Wstd::Code2Names(const Text&) { throw common::ScriptError::NotImplemented(); }

}  // namespace order_service
