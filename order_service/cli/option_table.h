// kvx's options as tables: one row per option (name, value, one line of help),
// read the GNU way (--name value, --name=value, "--" ends the options).
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace kvx {

struct OptionSpec {
  const char* name;       // "--demo"
  const char* value;      // what the value is, for the usage ("N", "FILE"); nullptr for a flag
  const char* help;       // one line
  bool required = false;  // the command cannot run without it
};

using OptionTable = std::vector<OptionSpec>;

// The options a command line gave, by name, and its other words in order.
struct ParsedOptions {
  std::set<std::string> flags;
  std::map<std::string, std::string> values;  // the last one given counts
  std::vector<std::string> operands;

  bool Has(const std::string& name) const { return flags.count(name) || values.count(name); }
  std::optional<std::string> Value(const std::string& name) const {
    const auto it = values.find(name);
    return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
};

// The row of table named by an option word ("--name" or "--name=value"), or nullptr.
const OptionSpec* FindOption(const OptionTable& table, const std::string& word);

// Takes the option at args[i] (advancing i past a separate value) into into.
// Throws UsageError for a flag given a value or an option missing its value;
// what names the command for the message.
void TakeOption(const OptionSpec& option, const std::vector<std::string>& args, size_t& i, ParsedOptions& into,
                const std::string& what);

// " --server S [--demo]": the table as a usage line shows it, the options
// that may be left off in brackets.
std::string OptionSynopsis(const OptionTable& table);

// shown, then text from column on (on a line of its own when shown reaches it).
void WriteColumns(std::ostream& out, const std::string& shown, const std::string& text, size_t column);

// One indented line per option: its name and value, then its help.
void WriteOptionHelp(std::ostream& out, const OptionTable& table);

// Throws UsageError naming the first required option of table that given lacks.
void CheckRequired(const OptionTable& table, const ParsedOptions& given, const std::string& what);

}  // namespace kvx
