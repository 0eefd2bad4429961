// A named SQL Server instance (HOST\INSTANCE) found through the SQL Server
// Browser within the login timeout, so that an unanswered lookup ends the
// connection attempt in time (FreeTDS's own lookup retries for 16 s whatever
// the timeout).
#pragma once

#include <chrono>
#include <optional>

#include "common/text.h"

namespace order_service::db {

// The TCP port the SQL Server Browser on host gives for instance, asked over
// UDP port 1434 and waited for at most `wait`; nullopt when no answer came
// or the answer names no TCP port.
std::optional<unsigned> InstancePort(const common::Text& host, const common::Text& instance,
                                     std::chrono::milliseconds wait);

// odbc_string for FreeTDS with its Server=HOST\INSTANCE (and no Port) replaced
// by the host and the instance's port, looked up within `wait`; any other
// string as it is. Throws DatabaseError naming the server, the instance and
// what to check when the Browser does not answer in time.
common::Text WithInstancePort(const common::Text& odbc_string, std::chrono::milliseconds wait);

}  // namespace order_service::db
