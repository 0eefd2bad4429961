// Creating the service's tables (and the demo rows) through the database
// layer, refusing to replace tables that exist unless asked to, and never
// deleting rows that nobody counted.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "common/text.h"
#include "order_service/db/connection.h"
#include "order_service/schema/dialect.h"
#include "order_service/schema/service_tables.h"

namespace order_service::schema {

// Raised when some of the tables exist and replacing them was not asked for.
class TablesExistError : public std::runtime_error {
 public:
  explicit TablesExistError(std::vector<Text> tables);
  const std::vector<Text>& tables() const { return tables_; }

 private:
  std::vector<Text> tables_;
};

// One table and the rows it holds.
struct TableRows {
  Text table;
  uint64_t rows = 0;
};

uint64_t TotalRows(const std::vector<TableRows>& counts);

// Raised when replacing the tables would delete another number of rows than
// the one confirmed; nothing was changed. counts holds every table that
// would be replaced.
class RowsNotConfirmedError : public std::runtime_error {
 public:
  RowsNotConfirmedError(std::vector<TableRows> counts, uint64_t confirmed);
  const std::vector<TableRows>& counts() const { return counts_; }
  uint64_t total() const { return TotalRows(counts_); }
  uint64_t confirmed() const { return confirmed_; }

 private:
  std::vector<TableRows> counts_;
  uint64_t confirmed_;
};

struct SetupOptions {
  bool demo = false;   // insert the demo rows
  bool force = false;  // drop the tables that exist first
  // With force: how many rows the tables that exist hold, as the one who
  // asked for their replacement confirmed it. The rows are counted again
  // inside the transaction that drops them, and any other number refuses, so
  // only empty tables are replaced without a count.
  uint64_t delete_rows = 0;
};

// What creating the tables did: the tables it replaced, with the rows they held.
struct SetupResult {
  std::vector<TableRows> replaced;
  size_t created = 0;
};

// Whether a table of that name exists in the database cn is open on.
bool TableExists(db::Connection& cn, Dialect dialect, const Text& table);

// The service's tables that exist in the database cn is open on.
std::vector<Text> ExistingServiceTables(db::Connection& cn, Dialect dialect, const TableNames& names);

// The rows each of tables holds.
std::vector<TableRows> CountRows(db::Connection& cn, Dialect dialect, const std::vector<Text>& tables);

// Creates every table in one transaction, so a failure or a refusal leaves
// the database as it was. Throws TablesExistError, RowsNotConfirmedError, or
// db::DatabaseError with the driver's text.
SetupResult CreateServiceTables(db::Connection& cn, Dialect dialect, const TableNames& names, SetupOptions options);

// What kvx db init does: opens connection_string, the one open that creates
// an embedded database file when it is absent, and creates the tables as
// CreateServiceTables does. Throws as that does.
SetupResult InitServiceDatabase(const Text& connection_string, Dialect dialect, const TableNames& names,
                                SetupOptions options, const db::ConnectionLimits& limits = {});

}  // namespace order_service::schema
