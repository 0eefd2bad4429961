// The CREATE TABLE and CREATE INDEX statements of a table in one dialect.
#pragma once

#include <vector>

#include "common/text.h"
#include "order_service/schema/dialect.h"
#include "order_service/schema/table_def.h"

namespace order_service::schema {

// A table or column name quoted for the dialect: [name] or "name".
Text QuoteName(Dialect dialect, std::u16string_view name);

// The column type as the dialect writes it, with SQLite's text collation.
Text ColumnType(Dialect dialect, ColumnKind kind);

// CREATE TABLE, then one CREATE INDEX per index; no trailing ";".
std::vector<Text> CreateTableStatements(Dialect dialect, const TableDef& table);

Text DropTableStatement(Dialect dialect, const TableDef& table);

// The collation a SQL Server database for the service is created with: the
// service sends text literals without N'', so they are read in the
// database's code page, which must be the Chinese one.
inline constexpr char16_t kSqlServerCollation[] = u"Chinese_PRC_CI_AS";

// Every statement of the given tables as one script, each ended by ";" and a
// line break, headed by a comment for the administrator. For SQL Server with
// a database name, the script first creates that database with the collation
// and switches to it (sqlcmd's GO separates the batches).
Text DdlScript(Dialect dialect, const std::vector<TableDef>& tables, const Text& database = {});

}  // namespace order_service::schema
