// Table creation through a connection of the database layer.
#include "order_service/schema/schema_setup.h"

#include "order_service/schema/ddl_writer.h"
#include "order_service/service/sql_text.h"
#include "order_service/schema/demo_data.h"

namespace order_service::schema {
namespace {

std::string JoinNames(const std::vector<Text>& tables) {
  std::string s;
  for (const Text& t : tables) s += (s.empty() ? "" : ", ") + common::ToUtf8(t);
  return s;
}

}  // namespace

TablesExistError::TablesExistError(std::vector<Text> tables)
    : std::runtime_error("these tables exist already: " + JoinNames(tables)), tables_(std::move(tables)) {}

uint64_t TotalRows(const std::vector<TableRows>& counts) {
  uint64_t total = 0;
  for (const TableRows& c : counts) total += c.rows;
  return total;
}

RowsNotConfirmedError::RowsNotConfirmedError(std::vector<TableRows> counts, uint64_t confirmed)
    : std::runtime_error("replacing the tables would delete " + std::to_string(TotalRows(counts)) + " rows, not " +
                         std::to_string(confirmed)),
      counts_(std::move(counts)),
      confirmed_(confirmed) {}

bool TableExists(db::Connection& cn, Dialect, const Text& table) {
  // The name bracketed as T-SQL writes it, in both dialects: Object_Id reads
  // it as a name, so one with "." or spaces names the one table.
  const Text literal = order_service::Quoted(QuoteName(Dialect::kSqlServer, table));
  const db::ResultRows r = cn.Query(u"Select Object_Id(" + literal + u")");
  return !r.rows.empty() && !r.rows[0].empty() && !r.rows[0][0].IsNull();
}

std::vector<Text> ExistingServiceTables(db::Connection& cn, Dialect dialect, const TableNames& names) {
  std::vector<Text> found;
  for (const TableDef& t : ServiceTables(names))
    if (TableExists(cn, dialect, t.name)) found.push_back(t.name);
  return found;
}

std::vector<TableRows> CountRows(db::Connection& cn, Dialect dialect, const std::vector<Text>& tables) {
  // SQL Server's count(*) is an int; count_big(*) counts any table.
  const Text count = dialect == Dialect::kSqlServer ? u"count_big(*)" : u"count(*)";
  std::vector<TableRows> counts;
  for (const Text& table : tables) {
    const db::ResultRows r = cn.Query(u"Select " + count + u" as n from " + QuoteName(dialect, table));
    const double n = r.rows.empty() || r.rows[0].empty() ? 0 : r.rows[0][0].AsDouble(u"n");
    counts.push_back({table, static_cast<uint64_t>(n)});
  }
  return counts;
}

SetupResult CreateServiceTables(db::Connection& cn, Dialect dialect, const TableNames& names, SetupOptions options) {
  const std::vector<TableDef> tables = ServiceTables(names);
  const std::vector<Text> existing = ExistingServiceTables(cn, dialect, names);
  if (!existing.empty() && !options.force) throw TablesExistError(existing);
  SetupResult result;
  result.created = tables.size();
  cn.BeginWriteTransaction();
  try {
    // Counted inside the transaction that drops the tables (SQLite: a write
    // lock; SQL Server: serializable, so the counted rows stay locked), so no
    // row added after the count is deleted unconfirmed.
    result.replaced = CountRows(cn, dialect, existing);
    if (TotalRows(result.replaced) != options.delete_rows)
      throw RowsNotConfirmedError(result.replaced, options.delete_rows);
    for (const TableDef& t : tables)
      for (const Text& name : existing)
        if (name == t.name) cn.Execute(DropTableStatement(dialect, t));
    for (const TableDef& t : tables)
      for (const Text& s : CreateTableStatements(dialect, t)) cn.Execute(s);
    if (options.demo)
      for (const Text& s : DemoInsertStatements(dialect, names)) cn.Execute(s);
    cn.Commit();
  } catch (...) {
    cn.Rollback();
    throw;
  }
  return result;
}

SetupResult InitServiceDatabase(const Text& connection_string, Dialect dialect, const TableNames& names,
                                SetupOptions options, const db::ConnectionLimits& limits) {
  db::Connection cn;
  cn.Open(connection_string, db::OpenMode::kCreate, limits);
  SetupResult result = CreateServiceTables(cn, dialect, names, options);
  cn.Close();
  return result;
}

}  // namespace order_service::schema
