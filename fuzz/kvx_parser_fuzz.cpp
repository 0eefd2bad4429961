// kvx's parser on any script: every line split into words and parsed into a
// call, or refused with a usage error; a parsed call holds one value per
// parameter (a method) or per put (a property).
#include "fuzz/fuzz_check.h"
#include "order_service/cli/call_parser.h"
#include "order_service/cli/usage_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<kvx::ParsedCall> calls;
  try {
    calls = kvx::ParseScript(InputBytes(data, size));
  } catch (const kvx::UsageError&) {
    return 0;
  }
  for (const kvx::ParsedCall& call : calls) {
    FUZZ_CHECK(call.member != nullptr);
    switch (call.op) {
      case kvx::CallOp::Invoke: FUZZ_CHECK(call.args.size() == call.member->params.size()); break;
      case kvx::CallOp::Get: FUZZ_CHECK(call.args.empty()); break;
      case kvx::CallOp::Put: FUZZ_CHECK(call.args.size() == 1); break;
    }
  }
  return 0;
}
