// kvx: administration of the configuration file and the database, and calls
// on the service object from the command line or a script.
#include "order_service/cli/kvx_app.h"

#include "order_service/cli/command_line.h"
#include "order_service/cli/kvx_usage.h"
#include "order_service/cli/usage_error.h"
#include "order_service/db/statement_trace.h"

namespace kvx {

int RunKvx(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           std::istream* terminal) {
  CommandLine line;
  try {
    ParseCommandLine(args, line);
    const KvxOptions& o = line.global;
    if (o.help) {
      if (line.command)
        WriteCommandUsage(out, *line.command);
      else if (!line.group.empty())
        WriteGroupUsage(out, line.group);
      else
        WriteUsage(out);
      return 0;
    }
    if (!o.trace_sql.empty()) order_service::db::StartStatementTrace(o.trace_sql);
    order_service::ConsoleHost host(o.host, err, terminal);
    KvxContext context{o, host, in, out, err, terminal};
    if (o.version) return VersionCommand(context, line.given);
    return line.command->run(context, line.given);
  } catch (const UsageError& e) {
    // One line says what is wrong; a mistyped command line also says where
    // the usage is. A wrong call or script line says where and what itself.
    err << "kvx: " << e.what() << '\n';
    if (e.show_usage()) {
      const std::string topic = line.command ? std::string(line.command->name) + " " : line.group.empty() ? "" : line.group + " ";
      err << "try 'kvx " << topic << "--help'\n";
    }
    return 2;
  }
}

}  // namespace kvx
