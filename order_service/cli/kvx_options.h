// kvx's global options: their table, and what a command line gave of them.
#pragma once

#include <string>
#include <vector>

#include "order_service/cli/option_table.h"
#include "order_service/host/console_host.h"

namespace kvx {

struct KvxOptions {
  order_service::ConsoleHostOptions host;
  bool json = false;
  // --timeout: seconds a connection of kvx's own commands may take to log in.
  unsigned login_timeout_seconds = 15;
  bool help = false;     // --help or -h
  bool version = false;  // --version
  // --trace-sql: the file every statement is traced into (empty: none).
  std::string trace_sql;
};

// The options every command takes, anywhere on the line (one row each).
const OptionTable& GlobalOptions();

// The settings the global options given ask for. Throws UsageError for a bad value.
KvxOptions GlobalsFrom(const ParsedOptions& given);

}  // namespace kvx
