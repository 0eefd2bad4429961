// Comparing a database's tables and columns with the ones the service uses.
#include "order_service/schema/schema_check.h"

#include "order_service/schema/ddl_writer.h"
#include "order_service/schema/schema_setup.h"

namespace order_service::schema {
namespace {

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// Column names compare as SQL Server's usual collations and SQLite do: ASCII
// letters without case.
bool SameName(const Text& a, const Text& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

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
      for (const Text& have : r.columns) found = found || SameName(have, c.name);
      if (!found) missing.push_back({t.name, c.name});
    }
  }
  return missing;
}

}  // namespace order_service::schema
