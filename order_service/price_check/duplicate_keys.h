// Keys held by several rows of a keyed price table: the service reads the
// first row the server returns, which no one chose.
#pragma once

#include "order_service/price_check/check_context.h"

namespace order_service::price_check {

// A warning for each key of table's key_column that more than one row holds.
void CheckDuplicateKeys(CheckContext& c, const TableSnapshot& table, size_t key_column);

}  // namespace order_service::price_check
