// PaperSAVING and UsePaper: paper stock valued at average cost and booked.
#include "common/script_error.h"
#include "order_service/service/wstd.h"

namespace order_service {

float Wstd::PaperSAVING(const Text&, const Text&, const Text&, int32_t) { throw common::ScriptError::NotImplemented(); }

Text Wstd::UsePaper(const Text&, const Text&, const Text&, int32_t, const Text&, const Text&) { throw common::ScriptError::NotImplemented(); }

}  // namespace order_service
