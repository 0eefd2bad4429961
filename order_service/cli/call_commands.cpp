// Running calls on one service object and printing each outcome; the exit
// status says whether every call succeeded.
#include "order_service/cli/call_commands.h"

#include <iterator>

#include "order_service/cli/call_output.h"
#include "order_service/cli/call_parser.h"
#include "order_service/cli/call_runner.h"
#include "order_service/cli/usage_error.h"
#include "order_service/config/native_files.h"

namespace kvx {
namespace {

// 1 when a call failed or took its failure path, so a script can stop there.
int RunCalls(KvxContext& context, const std::vector<ParsedCall>& calls) {
  order_service::Wstd w(context.host);
  int status = 0;
  for (const ParsedCall& call : calls) {
    const CallOutcome outcome = RunCall(w, context.host, call);
    if (context.options.json)
      context.out << CallJson(outcome).dump() << '\n';
    else
      WriteCallText(context.out, outcome);
    context.out.flush();
    if (!outcome.Succeeded()) status = 1;
  }
  return status;
}

}  // namespace

int CallCommand(KvxContext& context, const ParsedOptions& given) {
  return RunCalls(context, {ParseCall(given.operands)});
}

int RunCommand(KvxContext& context, const ParsedOptions& given) {
  if (given.operands.empty()) {
    const std::string script(std::istreambuf_iterator<char>(context.in), {});
    return RunCalls(context, ParseScript(script, "<stdin>"));
  }
  const common::Text path = common::FromUtf8(given.operands[0]);
  const order_service::FileContents file = order_service::ReadAnyFile(path);
  if (file.status != order_service::FileStatus::Ok)
    throw UsageError("cannot read the script " + order_service::NativePath(path), false);
  return RunCalls(context, ParseScript(file.bytes, order_service::NativePath(path)));
}

}  // namespace kvx
