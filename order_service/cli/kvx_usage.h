// kvx's usage texts, made from its tables of commands and options, and the
// help and version commands.
#pragma once

#include <ostream>
#include <string>

#include "order_service/cli/command_table.h"

namespace kvx {

// What call and run say about arguments, boxes and the exit status.
extern const char kCallDetails[];

// kvx --help: every command and the global options.
void WriteUsage(std::ostream& out);
// kvx COMMAND --help: the command's usage line, summary, options and details.
void WriteCommandUsage(std::ostream& out, const CommandSpec& command);
// kvx db --help: the commands of a group.
void WriteGroupUsage(std::ostream& out, const std::string& group);

// help [COMMAND | call]
int HelpCommand(KvxContext& context, const ParsedOptions& given);
// version
int VersionCommand(KvxContext& context, const ParsedOptions& given);

}  // namespace kvx
