// The T-SQL compatibility as a loadable SQLite extension, for the SQLite ODBC
// driver ("LoadExt=" in its connection string) and the sqlite3 shell, with
// the check of a pooled session's file.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "order_service/db/tsql_compat.h"

namespace {

// kvx_database_moved(): 1 when the connection's database file was renamed,
// moved or deleted since the connection opened it (SQLITE_FCNTL_HAS_MOVED),
// so a pooled ODBC session of a file replaced meanwhile is not used again.
void DatabaseMoved(sqlite3_context* context, int, sqlite3_value**) {
  int moved = 0;
  if (sqlite3_file_control(sqlite3_context_db_handle(context), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
    moved = 0;
  sqlite3_result_int(context, moved != 0);
}

}  // namespace

// SQLite's default entry point name for an extension loaded without one.
extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char**,
                                                                          const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  int rc = order_service::db::RegisterTsqlCompat(db);
  if (rc == SQLITE_OK)
    rc = sqlite3_create_function(db, "kvx_database_moved", 0, SQLITE_UTF8, nullptr, DatabaseMoved, nullptr, nullptr);
  return rc;
}
