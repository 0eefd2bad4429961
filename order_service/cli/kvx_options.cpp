// kvx's global options and their values.
#include "order_service/cli/kvx_options.h"

#include "common/date_time.h"
#include "order_service/cli/usage_error.h"

namespace kvx {

const OptionTable& GlobalOptions() {
  static const OptionTable table = {
      {"--windir", "DIR", "the Windows directory holding Qconfig.ini (default: Windows' own; elsewhere $WINDIR or /etc)"},
      {"--now", "MOMENT", "the clock's time for the calls, \"YYYY-MM-DD HH:MM:SS\""},
      {"--answer", "ok|cancel", "the answer to every message box with OK and Cancel"},
      {"--yes", nullptr, "the same as --answer ok"},
      {"--timeout", "S", "seconds db and sql may take to connect (default 15; statements: 60)"},
      {"--json", nullptr, "one JSON object per result"},
      {"--trace-sql", "FILE", "append every statement sent, as SQL Server receives it, with its milliseconds"},
      {"--help", nullptr, "kvx's usage (-h too); after a command, that command's"},
      {"--version", nullptr, "kvx's version"},
  };
  return table;
}

KvxOptions GlobalsFrom(const ParsedOptions& given) {
  KvxOptions o;
  if (const auto dir = given.Value("--windir")) o.host.windows_directory = common::FromUtf8(*dir);
  if (const auto now = given.Value("--now")) {
    o.host.now = common::ParseDateTime(common::FromUtf8(*now));
    if (!o.host.now) throw UsageError("--now \"" + *now + "\" is not a moment \"YYYY-MM-DD HH:MM:SS\"");
  }
  using Answer = order_service::BoxAnswer;
  if (const auto answer = given.Value("--answer")) {
    if (*answer != "ok" && *answer != "cancel")
      throw UsageError("--answer must be ok or cancel, not \"" + *answer + "\"");
    o.host.answer = *answer == "ok" ? Answer::kOk : Answer::kCancel;
    if (o.host.answer == Answer::kCancel && given.Has("--yes"))
      throw UsageError("--yes and --answer cancel ask for different answers");
  } else if (given.Has("--yes")) {
    o.host.answer = Answer::kOk;
  }
  if (const auto timeout = given.Value("--timeout")) {
    const std::string& v = *timeout;
    const bool digits = !v.empty() && v.size() <= 4 && v.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoul(v) == 0)
      throw UsageError("--timeout takes whole seconds from 1 to 9999, not \"" + v + "\"");
    o.login_timeout_seconds = static_cast<unsigned>(std::stoul(v));
  }
  if (const auto trace = given.Value("--trace-sql")) {
    if (trace->empty()) throw UsageError("--trace-sql needs a file name");
    o.trace_sql = *trace;
  }
  o.json = given.Has("--json");
  o.help = given.Has("--help");
  o.version = given.Has("--version");
  return o;
}

}  // namespace kvx
