// Reading kvx's command line: global options anywhere, the command's words,
// its own options and its operands.
#pragma once

#include <string>
#include <vector>

#include "order_service/cli/command_table.h"

namespace kvx {

struct CommandLine {
  KvxOptions global;
  const CommandSpec* command = nullptr;  // none: kvx alone, or a group of commands ("db")
  std::string group;                     // the words given when they name only a group
  ParsedOptions given;                   // the command's options and operands
};

// Fills line as far as args can be read. Throws UsageError for an unknown
// command or option, a missing or bad value, a missing required option or
// the wrong number of operands; line.command then tells whose usage helps.
// With --help or --version nothing beyond the options and the command's
// name is checked.
void ParseCommandLine(const std::vector<std::string>& args, CommandLine& line);

}  // namespace kvx
