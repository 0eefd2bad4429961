// Reading and showing options by their tables.
#include "order_service/cli/option_table.h"

#include "order_service/cli/usage_error.h"

namespace kvx {
namespace {

std::string NameOf(const std::string& word) { return word.substr(0, word.find('=')); }

std::string Shown(const OptionSpec& o) { return std::string(o.name) + (o.value ? std::string(" ") + o.value : ""); }

}  // namespace

const OptionSpec* FindOption(const OptionTable& table, const std::string& word) {
  const std::string name = NameOf(word);
  for (const OptionSpec& o : table)
    if (name == o.name) return &o;
  return nullptr;
}

void TakeOption(const OptionSpec& option, const std::vector<std::string>& args, size_t& i, ParsedOptions& into,
                const std::string& what) {
  const std::string& word = args[i];
  const size_t equals = word.find('=');
  const std::string prefix = what.empty() ? "" : what + ": ";
  if (!option.value) {
    if (equals != std::string::npos) throw UsageError(prefix + option.name + " takes no value");
    into.flags.insert(option.name);
    return;
  }
  if (equals != std::string::npos) {
    into.values[option.name] = word.substr(equals + 1);
    return;
  }
  if (i + 1 >= args.size()) throw UsageError(prefix + option.name + " needs a value (" + option.value + ")");
  into.values[option.name] = args[++i];
}

std::string OptionSynopsis(const OptionTable& table) {
  std::string s;
  for (const OptionSpec& o : table) s += o.required ? " " + Shown(o) : " [" + Shown(o) + "]";
  return s;
}

void WriteColumns(std::ostream& out, const std::string& shown, const std::string& text, size_t column) {
  out << shown;
  if (shown.size() + 2 > column)
    out << '\n' << std::string(column, ' ');
  else
    out << std::string(column - shown.size(), ' ');
  out << text << '\n';
}

void WriteOptionHelp(std::ostream& out, const OptionTable& table) {
  for (const OptionSpec& o : table) WriteColumns(out, "  " + Shown(o), o.help, 22);
}

void CheckRequired(const OptionTable& table, const ParsedOptions& given, const std::string& what) {
  for (const OptionSpec& o : table)
    if (o.required && !given.Has(o.name)) throw UsageError(what + ": " + o.name + " is missing");
}

}  // namespace kvx
