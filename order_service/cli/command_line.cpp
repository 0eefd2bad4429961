// The GNU way of reading kvx's command line: --name VALUE or --name=VALUE,
// global options before or after the command, "--" ends the options.
#include "order_service/cli/command_line.h"

#include "order_service/cli/usage_error.h"

namespace kvx {
namespace {

// Only words of two dashes are options (and -h), so call arguments such as
// -1 or - stay arguments.
bool IsOptionWord(const std::string& word) { return (word.size() > 2 && word.compare(0, 2, "--") == 0) || word == "-h"; }

std::string NameOf(const std::string& word) { return word.substr(0, word.find('=')); }

std::string SubcommandsOf(const std::string& group) {
  std::string list;
  for (const CommandSpec& c : Commands())
    if (InGroup(c, group)) list += (list.empty() ? "" : ", ") + std::string(c.name).substr(group.size() + 1);
  return list;
}

void CheckOperands(const CommandSpec& c, const std::vector<std::string>& operands) {
  const std::string name = c.name;
  const size_t n = operands.size();
  if (n > c.max_operands) {
    if (c.max_operands == 0) throw UsageError(name + " takes no arguments, not " + operands[0]);
    throw UsageError(name + " takes at most " + std::to_string(c.max_operands) + " argument" +
                     (c.max_operands == 1 ? "" : "s") + ": " + c.operands);
  }
  if (n < c.min_operands) throw UsageError(name + " needs " + c.operands);
}

}  // namespace

void ParseCommandLine(const std::vector<std::string>& raw, CommandLine& line) {
  std::vector<std::string> args = raw;
  for (std::string& a : args) {
    if (a == "--") break;
    if (a == "-h") a = "--help";
  }
  ParsedOptions globals;
  bool options_ended = false;
  size_t i = 0;
  // The command's words; the options before them are global ones.
  std::string words;
  for (; i < args.size() && !line.command; ++i) {
    const std::string& a = args[i];
    if (!options_ended && a == "--") {
      options_ended = true;
      continue;
    }
    if (!options_ended && IsOptionWord(a)) {
      const OptionSpec* global = FindOption(GlobalOptions(), a);
      if (!global) throw UsageError("unknown option " + NameOf(a));
      TakeOption(*global, args, i, globals, "");
      continue;
    }
    const std::string name = words.empty() ? a : words + " " + a;
    if ((line.command = FindCommand(name))) {
      line.group.clear();
    } else if (IsCommandGroup(name)) {
      line.group = words = name;
    } else {
      throw UsageError(words.empty() ? "unknown command " + a : "unknown " + words + " command " + a);
    }
  }
  // The command's own options, global ones anywhere, and its operands.
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!options_ended && a == "--") {
      options_ended = true;
      continue;
    }
    if (!options_ended && IsOptionWord(a)) {
      if (const OptionSpec* own = FindOption(line.command->options, a)) {
        TakeOption(*own, args, i, line.given, line.command->name);
        continue;
      }
      if (const OptionSpec* global = FindOption(GlobalOptions(), a)) {
        TakeOption(*global, args, i, globals, "");
        continue;
      }
      throw UsageError(std::string(line.command->name) + ": unknown option " + NameOf(a));
    }
    line.given.operands.push_back(a);
  }
  line.global = GlobalsFrom(globals);
  if (line.global.help || line.global.version) return;
  if (!line.command) {
    if (!line.group.empty()) throw UsageError(line.group + " needs one of: " + SubcommandsOf(line.group));
    throw UsageError("no command");
  }
  CheckRequired(line.command->options, line.given, line.command->name);
  CheckOperands(*line.command, line.given.operands);
}

}  // namespace kvx
