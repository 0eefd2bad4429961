// The text of a failed connection to a database server: which server, port or
// instance and driver it tried, the driver's diagnostics once each, and one
// line of what an administrator should check.
#pragma once

#include "common/text.h"

namespace order_service::db {

// odbc_string: the ODBC connection string that failed (its Driver, Server and
// Port keys are named; passwords never are). diagnostics: the driver's
// records joined with "; ".
common::Text DescribeConnectionFailure(const common::Text& odbc_string, const common::Text& diagnostics);

}  // namespace order_service::db
