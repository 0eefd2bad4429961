// Any ODBC driver as a backend, through the wide-character API (unixODBC on
// Linux, odbc32 on Windows and under Wine).
#pragma once

#include <memory>

#include "common/text.h"
#include "order_service/db/backend.h"
#include "order_service/db/connection_limits.h"

namespace order_service::db {

// Connects with the ODBC connection string, without prompting, within the
// limits; throws DatabaseError naming the server, port or instance and
// driver, with the driver's diagnostics and what to check.
std::unique_ptr<Backend> OpenOdbcBackend(const common::Text& connection_string,
                                         const ConnectionLimits& limits = {});

}  // namespace order_service::db
