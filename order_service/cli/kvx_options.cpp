// Reading kvx's global options.
#include "order_service/cli/kvx_options.h"

#include "common/date_time.h"
#include "order_service/cli/usage_error.h"

namespace kvx {

KvxOptions ParseKvxOptions(const std::vector<std::string>& args) {
  KvxOptions o;
  size_t i = 0;
  auto value = [&](const std::string& name) -> const std::string& {
    if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
    return args[++i];
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--windir") {
      o.host.windows_directory = common::FromUtf8(value(a));
    } else if (a == "--now") {
      const std::string& v = value(a);
      o.host.now = common::ParseDateTime(common::FromUtf8(v));
      if (!o.host.now) throw UsageError("--now \"" + v + "\" is not a moment \"YYYY-MM-DD HH:MM:SS\"");
    } else if (a == "--answer") {
      const std::string& v = value(a);
      if (v != "ok" && v != "cancel") throw UsageError("--answer must be ok or cancel, not \"" + v + "\"");
      o.host.cancel = v == "cancel";
    } else if (a == "--help" || a == "-h") {
      o.command = {"help"};
      return o;
    } else if (a == "--version") {
      o.command = {"version"};
      return o;
    } else if (a == "--timeout") {
      const std::string& v = value(a);
      const bool digits = !v.empty() && v.size() <= 4 && v.find_first_not_of("0123456789") == std::string::npos;
      if (!digits || std::stoul(v) == 0) throw UsageError("--timeout takes whole seconds from 1 to 9999, not \"" + v + "\"");
      o.login_timeout_seconds = static_cast<unsigned>(std::stoul(v));
    } else if (a == "--trace-sql") {
      o.trace_sql = value(a);
      if (o.trace_sql.empty()) throw UsageError("--trace-sql needs a file name");
    } else if (a == "--json") {
      o.json = true;
    } else if (a.size() > 1 && a[0] == '-') {
      throw UsageError("unknown option " + a);
    } else {
      break;
    }
  }
  o.command.assign(args.begin() + static_cast<long>(i), args.end());
  if (o.command.empty()) throw UsageError("no command");
  return o;
}

}  // namespace kvx
