// Comparing a database's tables and columns with the ones the service uses.
#include "order_service/schema/schema_check.h"

#include "order_service/schema/ddl_writer.h"
#include "order_service/schema/schema_setup.h"

namespace order_service::schema {

std::vector<MissingPiece> MissingServicePieces(db::Connection& cn, Dialect dialect, const TableNames& names) {
  std::vector<MissingPiece> missing;
  for (const TableDef& t : ServiceTables(names)) {
    if (!TableExists(cn, dialect, t.name)) {
      missing.push_back({t.name, {}});
      continue;
    }
    // No row is read: only the result's column names.
    const db::ResultRows r = cn.Query(u"Select * From " + QuoteName(dialect, t.name) + u" Where 1=0");
    for (const ColumnDef& c : t.columns) {
      bool found = false;
      // As SQL Server's usual collations and SQLite compare names: ASCII letters without case.
      for (const Text& have : r.columns) found = found || common::EqualsIgnoringAsciiCase(have, c.name);
      if (!found) missing.push_back({t.name, c.name});
    }
  }
  return missing;
}

}  // namespace order_service::schema
