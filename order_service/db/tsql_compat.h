// What the service's T-SQL statements need from SQLite that SQLite lacks:
// isnull(), Object_Id(), the SysColumns catalogue and SQL Server's text
// comparison. Registered on each SQLite connection of the embedded
// backend, and built as a loadable extension for the SQLite ODBC driver.
#pragma once

struct sqlite3;

namespace order_service::db {

// Collation for text columns, as the production database's Chinese_PRC_CI_AS
// compares and orders text (through ICU: pinyin order; case, width and kana
// type ignored; accents count; trailing spaces ignored). LIKE follows the same
// comparison. Schemas declare text columns "COLLATE TSQL_CI". A database whose
// indexes were built under an earlier version of this collation needs
// "REINDEX TSQL_CI" once.
inline constexpr char kCollation[] = "TSQL_CI";

// Registers everything on db; returns an SQLite result code (SQLITE_OK).
int RegisterTsqlCompat(sqlite3* db);

}  // namespace order_service::db
