// The T-SQL compatibility as a loadable SQLite extension, for the SQLite ODBC
// driver ("LoadExt=" in its connection string) and the sqlite3 shell.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <dlfcn.h>

#include "order_service/db/tsql_compat.h"

// SQLite's default entry point name for an extension loaded without one.
extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char**,
                                                                          const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  // SQLite unloads the extension with each connection that loaded it, and
  // with it ICU, whose data and caches are not given back on unloading
  // (measured: 29 KiB lost per connection of the SQLite ODBC driver). Once
  // loaded, the extension stays for the life of the process ("dlopen":
  // RTLD_NODELETE keeps an object loaded; RTLD_NOLOAD only names one that is).
  static const bool kept = [] {
    Dl_info self{};
    return dladdr(reinterpret_cast<void*>(&sqlite3_extension_init), &self) != 0 && self.dli_fname &&
           dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
  }();
  (void)kept;
  return order_service::db::RegisterTsqlCompat(db);
}
