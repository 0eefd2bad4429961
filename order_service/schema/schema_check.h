// Which of the tables and columns the service's statements use are missing
// from a database: a print works' tables may have been made by other hands.
#pragma once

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

}  // namespace order_service::schema
