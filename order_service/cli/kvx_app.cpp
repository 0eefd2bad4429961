// kvx: administration of the configuration file and calls on the service
// object from the command line or a script.
#include "order_service/cli/kvx_app.h"

#include <iterator>
#include <sstream>

#include "order_service/cli/call_output.h"
#include "order_service/cli/call_parser.h"
#include "order_service/cli/call_runner.h"
#include "order_service/cli/config_commands.h"
#include "order_service/cli/db_commands.h"
#include "order_service/cli/kvx_options.h"
#include "order_service/cli/member_help.h"
#include "order_service/cli/usage_error.h"
#include "order_service/config/native_files.h"
#include "order_service/db/statement_trace.h"
#include "project_version.h"

namespace kvx {
namespace {

constexpr char kUsage[] =
    "usage: kvx [--windir DIR] [--now \"YYYY-MM-DD HH:MM:SS\"] [--answer ok|cancel] [--timeout S] [--json] COMMAND\n"
    "commands:\n"
    "  config write --server S --user U --password P --database D --orders T --customers T\n"
    "                  write the scrambled Qconfig.ini into the Windows directory\n"
    "  config read [--show-password]\n"
    "                  show its fields (password masked), the ODBC connection and the file\n"
    "  call MEMBER [ARG...]\n"
    "                  one call on the service object (kvx help call lists the members)\n"
    "  run [FILE]      one call per line: MEMBER ARG..., PROPERTY = VALUE, PROPERTY; # comments\n"
    "  db init [--demo] [--force]\n"
    "                  create the service's tables in the configured database\n"
    "  db check        list the tables and columns the service uses that the database lacks\n"
    "  db schema --dialect sqlserver|sqlite [--customers T --orders T] [--database D]\n"
    "                  print the tables' DDL (SQL Server: with CREATE DATABASE and its collation)\n"
    "  sql STATEMENT   run one statement on the configured database\n"
    "  help [call]     this text, or every member with its parameters\n"
    "  version         kvx's version (also --version)\n"
    "options:\n"
    "  --windir DIR    the Windows directory holding Qconfig.ini (default: the Windows directory;\n"
    "                  elsewhere than Windows $WINDIR, or /etc when it is not set)\n"
    "  --now MOMENT    the clock's time for the calls\n"
    "  --answer A      the answer to message boxes with OK and Cancel\n"
    "  --timeout S     seconds db and sql may take to connect (default 15; statements: 60)\n"
    "  --trace-sql FILE\n"
    "                  append every statement sent, as SQL Server receives it, with its milliseconds\n"
    "                  (the environment variable KVX_TRACE_SQL does the same, for KVX.dll too)\n"
    "  --json          one JSON object per result\n"
    "exit status: 0 done, 1 a call or the database failed, 2 a usage error\n";

std::string ScriptText(const std::vector<std::string>& command, std::istream& in) {
  if (command.size() > 2) throw UsageError("run takes at most one FILE");
  if (command.size() == 1) return std::string(std::istreambuf_iterator<char>(in), {});
  const order_service::FileContents file = order_service::ReadAnyFile(common::FromUtf8(command[1]));
  if (file.status != order_service::FileStatus::Ok)
    throw UsageError("cannot read the script " + order_service::NativePath(common::FromUtf8(command[1])), false);
  return file.bytes;
}

int RunCalls(const KvxOptions& o, order_service::ConsoleHost& host, const std::vector<ParsedCall>& calls,
             std::ostream& out) {
  order_service::Wstd w(host);
  int status = 0;
  for (const ParsedCall& call : calls) {
    const CallOutcome outcome = RunCall(w, host, call);
    if (o.json)
      out << CallJson(outcome).dump() << '\n';
    else
      WriteCallText(out, outcome);
    out.flush();
    if (outcome.error) status = 1;
  }
  return status;
}

int Help(const std::vector<std::string>& topic, std::ostream& out) {
  if (topic.empty()) {
    out << kUsage;
    return 0;
  }
  if (topic.size() == 1 && topic[0] == "call") {
    out << "members of the service object (VORE.WSTD), in interface order; [optional] arguments may be left off:\n";
    WriteMemberList(out);
    return 0;
  }
  throw UsageError("help knows only the topic call");
}

}  // namespace

int RunKvx(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  try {
    const KvxOptions o = ParseKvxOptions(args);
    if (!o.trace_sql.empty()) order_service::db::StartStatementTrace(o.trace_sql);
    order_service::ConsoleHost host(o.host, err);
    const std::vector<std::string>& c = o.command;
    const std::vector<std::string> rest(c.begin() + 1, c.end());
    if (c[0] == "help") return Help(rest, out);
    if (c[0] == "version") {
      if (!rest.empty()) throw UsageError("version takes no arguments");
      out << "kvx " << PROJECT_VERSION_TEXT << " (" << PROJECT_PRODUCT_NAME << ")\n";
      return 0;
    }
    if (c[0] == "config") {
      if (rest.empty()) throw UsageError("config needs write or read");
      const std::vector<std::string> options(rest.begin() + 1, rest.end());
      if (rest[0] == "write") return ConfigWrite(host, options, o.json, out, err);
      if (rest[0] == "read") return ConfigRead(host, options, o.json, out, err);
      throw UsageError("unknown config command " + rest[0]);
    }
    // kvx's own statements may run a minute at most, so a server that stops
    // answering ends the command instead of hanging it.
    const order_service::db::ConnectionLimits limits{o.login_timeout_seconds, 60};
    if (c[0] == "db") return DbCommand(host, limits, rest, o.json, out, err);
    if (c[0] == "sql") return SqlCommand(host, limits, rest, o.json, out, err);
    if (c[0] == "call") return RunCalls(o, host, {ParseCall(rest)}, out);
    if (c[0] == "run") {
      const std::string source = c.size() == 2 ? order_service::NativePath(common::FromUtf8(c[1])) : "<stdin>";
      return RunCalls(o, host, ParseScript(ScriptText(c, in), source), out);
    }
    throw UsageError("unknown command " + c[0]);
  } catch (const UsageError& e) {
    // A mistyped command line gets the usage; a wrong call or script line
    // gets its one line, which says where and what.
    err << "kvx: " << e.what() << '\n';
    if (e.show_usage()) err << kUsage;
    return 2;
  }
}

}  // namespace kvx
