// Which of the tables and columns the service's statements use are missing
// from a database: a print works' tables may have been made by other hands.
#pragma once

#include <utility>
#include <vector>

#include "order_service/db/connection.h"
#include "order_service/schema/dialect.h"
#include "order_service/schema/service_tables.h"

namespace order_service::schema {

struct MissingPiece {
  Text table;
  Text column;  // empty when the whole table is missing
};

// Every service table absent from the database cn is open on, and every
// column absent from a table that exists, in table and column order. Throws
// db::DatabaseError when the database cannot be asked.
std::vector<MissingPiece> MissingServicePieces(db::Connection& cn, Dialect dialect, const TableNames& names);

// A column whose type makes the service read or store other values than it
// gave: its declared type and one line of what to change.
struct ColumnProblem {
  Text table;
  Text column;
  Text type;
  Text advice;
};

// The problems of one table's declared column types (name, type as the
// database names it), against what the service expects of each column.
std::vector<ColumnProblem> ColumnTypeProblems(Dialect dialect, const TableDef& table,
                                              const std::vector<std::pair<Text, Text>>& declared);

// ColumnTypeProblems of every service table that exists in the database cn
// is open on, read from its catalogue.
std::vector<ColumnProblem> MistypedServiceColumns(db::Connection& cn, Dialect dialect, const TableNames& names);

// A database collation as SQL Server describes it: its name, the code page
// of its non-Unicode text and its comparison style (COLLATIONPROPERTY).
struct CollationFacts {
  Text name;
  long code_page = 0;
  long comparison_style = 0;
};

// What is wrong with a collation for the service, one line each: a code page
// other than 936, a case-sensitive comparison.
std::vector<Text> CollationProblems(const CollationFacts& collation);

// The collation of the database cn is open on (SQL Server only; SQLite's
// text compares as the compatibility collation declares).
CollationFacts DatabaseCollation(db::Connection& cn);

}  // namespace order_service::schema
