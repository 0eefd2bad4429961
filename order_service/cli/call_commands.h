// "kvx call" and "kvx run": calls on the service object, one from the command
// line or one per line of a script.
#pragma once

#include "order_service/cli/command_table.h"

namespace kvx {

// call MEMBER [ARG...]
int CallCommand(KvxContext& context, const ParsedOptions& given);
// run [FILE]: the script from FILE, or from standard input.
int RunCommand(KvxContext& context, const ParsedOptions& given);

}  // namespace kvx
