// The embedded SQLite engine as a backend (native builds).
#pragma once

#include <memory>

#include "common/text.h"
#include "order_service/db/backend.h"

namespace order_service::db {

// Opens the database file at path with the T-SQL compatibility registered,
// creating it when absent only if create is set; throws DatabaseError with
// SQLite's text and the path (a missing file: a text that says so).
std::unique_ptr<Backend> OpenSqliteBackend(const common::Text& path, bool create);

}  // namespace order_service::db
