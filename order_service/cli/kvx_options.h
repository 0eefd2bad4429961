// kvx's global options, read from the front of its command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "order_service/host/console_host.h"

namespace kvx {

struct KvxOptions {
  order_service::ConsoleHostOptions host;
  bool json = false;
  // --timeout: seconds a connection of kvx's own commands may take to log in.
  unsigned login_timeout_seconds = 15;
  // --trace-sql: the file every statement is traced into (empty: none).
  std::string trace_sql;
  std::vector<std::string> command;  // the command and its own arguments
};

// --help (-h) and --version stand for the commands help and version. Throws
// UsageError for an unknown option, a missing value or a bad one.
KvxOptions ParseKvxOptions(const std::vector<std::string>& args);

}  // namespace kvx
