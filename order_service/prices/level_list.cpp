// LoadVIPs: the customer levels the price tables know.
#include "common/script_error.h"
#include "order_service/service/wstd.h"

namespace order_service {

void Wstd::LoadVIPs(VariantArray&) { throw common::ScriptError::NotImplemented(); }

}  // namespace order_service
