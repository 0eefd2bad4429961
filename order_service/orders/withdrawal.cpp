// DELrecd: withdrawal of one order of the business day.
#include "common/script_error.h"
#include "order_service/service/wstd.h"

namespace order_service {

bool Wstd::DELrecd(Text&) { throw common::ScriptError::NotImplemented(); }

}  // namespace order_service
