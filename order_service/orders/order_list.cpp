// WSView and HELPView: today's orders of a customer and the customer search list.
#include "common/script_error.h"
#include "order_service/service/wstd.h"

namespace order_service {

void Wstd::WSView(const Text&, VariantArray&) { throw common::ScriptError::NotImplemented(); }

void Wstd::HELPView(const Text&, VariantArray&) { throw common::ScriptError::NotImplemented(); }

}  // namespace order_service
