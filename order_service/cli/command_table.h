// kvx's commands as one table: each command's words, operands, one-line
// summary, its own options (one row each) and the function that runs it.
#pragma once

#include <cstddef>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "order_service/cli/kvx_options.h"
#include "order_service/cli/option_table.h"
#include "order_service/host/console_host.h"

namespace kvx {

// What a command runs with.
struct KvxContext {
  const KvxOptions& options;
  order_service::ConsoleHost& host;
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  std::istream* terminal;  // where a person types answers, or nullptr when no one is there
};

// Runs a command with its options and operands; returns the exit status and
// throws UsageError for arguments it cannot take.
using CommandFn = int (*)(KvxContext& context, const ParsedOptions& given);

inline constexpr size_t kAnyNumber = std::numeric_limits<size_t>::max();

struct CommandSpec {
  const char* name;      // the words that name it: "db init"
  const char* operands;  // "MEMBER [ARG...]", "" when it takes none
  size_t min_operands;
  size_t max_operands;
  const char* summary;  // one line
  OptionTable options;  // its own options; the global ones go anywhere too
  CommandFn run;
  const char* details = "";  // further lines of its --help
};

const std::vector<CommandSpec>& Commands();

// The command named exactly so, or nullptr.
const CommandSpec* FindCommand(const std::string& name);

// Whether the command's name begins with group and a blank ("db" of "db init").
bool InGroup(const CommandSpec& command, const std::string& group);

// Whether some command is in group.
bool IsCommandGroup(const std::string& group);

}  // namespace kvx
