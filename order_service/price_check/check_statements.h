// The price check's own statement: every row of a table. Everything else it
// asks the database goes through the service's own statement builders, so
// that it looks rows up exactly as the methods do.
#pragma once

#include "common/text.h"

namespace order_service::price_check::statements {

using common::Text;

// Every column of every row of table (its name bracketed).
Text WholeTable(const Text& table);

}  // namespace order_service::price_check::statements
