// "kvx db init", "kvx db check", "kvx db schema" and "kvx sql": creating the
// service's tables in the configured database, checking them, printing their
// DDL, and running one statement.
#pragma once

#include "order_service/cli/command_table.h"

namespace kvx {

// [--demo] [--force [--delete-rows N]]: never deletes rows whose count was
// not confirmed (by --delete-rows, or the database's name typed at the
// terminal), and says what it replaced.
int DbInit(KvxContext& context, const ParsedOptions& given);

// Lists what the service uses and the configured database lacks; exit 1
// when anything is missing.
int DbCheck(KvxContext& context, const ParsedOptions& given);

// --dialect sqlserver|sqlite [--customers T --orders T] [--database D].
int DbSchema(KvxContext& context, const ParsedOptions& given);

// Runs STATEMENT on the configured database and prints a header line and
// tab-separated rows (NULL cells as NULL), or one JSON object with --json.
int SqlCommand(KvxContext& context, const ParsedOptions& given);

}  // namespace kvx
