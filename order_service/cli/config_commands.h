// "kvx config write" and "kvx config read": the administrator's way to make
// and check the scrambled configuration file.
#pragma once

#include "order_service/cli/command_table.h"

namespace kvx {

// --server S --user U --password P --database D --orders T --customers T.
// Refuses (UsageError) an empty server, database or table name, and sqlite:
// where there is no embedded engine; makes a relative sqlite: path absolute.
// Says which configuration it replaced. Returns the exit status.
int ConfigWrite(KvxContext& context, const ParsedOptions& given);

// [--show-password]. Prints the six decoded fields as name=value lines (or
// one JSON object), the password masked unless asked for, then the ODBC
// connection string the service opens and the file's path.
int ConfigRead(KvxContext& context, const ParsedOptions& given);

}  // namespace kvx
