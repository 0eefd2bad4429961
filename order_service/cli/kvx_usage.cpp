// The usage texts of kvx and of each command.
#include "order_service/cli/kvx_usage.h"

#include "order_service/cli/member_help.h"
#include "order_service/cli/usage_error.h"
#include "project_version.h"

namespace kvx {
namespace {

constexpr size_t kSummaryColumn = 18;

std::string UsageLine(const CommandSpec& c) {
  std::string line = std::string("kvx ") + c.name + OptionSynopsis(c.options);
  if (*c.operands) line += std::string(" ") + c.operands;
  return line;
}

void WriteCommandLine(std::ostream& out, const CommandSpec& c) {
  std::string shown = std::string("  ") + c.name;
  if (*c.operands) shown += std::string(" ") + c.operands;
  WriteColumns(out, shown, c.summary, kSummaryColumn);
}

constexpr char kExitStatus[] =
    "exit status: 0 done; 1 a call failed or took its failure path, or a file or the database failed; 2 a usage "
    "error\n";

}  // namespace

const char kCallDetails[] =
    "An ARG is a String as it stands, a Boolean (True, False, -1 or 0), a number, or an array\n"
    "(Variant()): (a,b,c), or () for an empty one; a shell wants it quoted: '()'. An array\n"
    "argument left off at the end of a call is passed empty, so kvx call WSView A0001 is enough.\n"
    "Message boxes are shown on standard error. One with OK and Cancel is asked on a terminal;\n"
    "without a terminal it is answered Cancel, so nothing goes on that nobody confirmed.\n"
    "--answer ok (or --yes) answers OK, --answer cancel Cancel.\n"
    "Exit status 1 when a call failed or took its failure path (kvx help call lists each member's);\n"
    "with --json each result carries \"ok\": true or false.\n";

void WriteUsage(std::ostream& out) {
  out << "usage: kvx [OPTION...] COMMAND [ARG...]\n"
         "commands:\n";
  for (const CommandSpec& c : Commands()) WriteCommandLine(out, c);
  out << "options, before or after the command (--name VALUE or --name=VALUE; -- ends them):\n";
  WriteOptionHelp(out, GlobalOptions());
  out << "message boxes with OK and Cancel: without --answer kvx asks on a terminal and, without one,\n"
         "answers Cancel, so nothing is written that nobody confirmed; --answer ok or --yes confirms.\n"
         "kvx db init never replaces tables that hold rows without their count confirmed.\n"
         "kvx COMMAND --help shows a command's options; kvx help call every member of the service object.\n"
      << kExitStatus;
}

void WriteCommandUsage(std::ostream& out, const CommandSpec& c) {
  out << "usage: " << UsageLine(c) << '\n' << c.summary << '\n';
  if (!c.options.empty()) {
    out << "options:\n";
    WriteOptionHelp(out, c.options);
  }
  out << c.details << "global options: see kvx --help\n";
}

void WriteGroupUsage(std::ostream& out, const std::string& group) {
  out << "usage: kvx " << group << " COMMAND ...\n";
  for (const CommandSpec& c : Commands())
    if (InGroup(c, group)) WriteCommandLine(out, c);
  out << "kvx " << group << " COMMAND --help shows a command's options\n";
}

int HelpCommand(KvxContext& context, const ParsedOptions& given) {
  const std::vector<std::string>& topic = given.operands;
  std::ostream& out = context.out;
  if (topic.empty()) {
    WriteUsage(out);
    return 0;
  }
  if (topic.size() == 1 && topic[0] == "call") {
    WriteMemberList(out);
    return 0;
  }
  const std::string name = topic.size() == 1 ? topic[0] : topic[0] + " " + topic[1];
  if (const CommandSpec* c = FindCommand(name)) {
    WriteCommandUsage(out, *c);
    return 0;
  }
  if (topic.size() == 1 && IsCommandGroup(name)) {
    WriteGroupUsage(out, name);
    return 0;
  }
  throw UsageError("help knows no topic " + name + " (a command, or call for the members)");
}

int VersionCommand(KvxContext& context, const ParsedOptions&) {
  context.out << "kvx " << PROJECT_VERSION_TEXT << " (" << PROJECT_PRODUCT_NAME << ")\n";
  return 0;
}

}  // namespace kvx
