// A price table read whole, once, so that every check looks at the same rows
// without asking the database again per cell.
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/text.h"
#include "order_service/db/connection.h"
#include "order_service/db/db_value.h"

namespace order_service::price_check {

using common::Text;

struct TableSnapshot {
  Text name;
  bool exists = false;
  Text failure;  // the database's description when the table could not be read
  std::vector<Text> columns;
  std::vector<std::vector<db::DbValue>> rows;

  // Index of a column (ASCII letters without case, as the recordset finds
  // fields); nullopt when absent.
  std::optional<size_t> Column(std::u16string_view column) const;
  // The row's key cell as text ("NULL" for NULL).
  static Text KeyText(const db::DbValue& cell);
};

// Reads every row of table; a table that cannot be read is returned with
// exists false and the failure's description.
TableSnapshot ReadTable(db::Connection& cn, const Text& table);

// The rows of a snapshot by their key column's exact text (NULL keys left
// out), each key with the indexes of its rows in order.
std::unordered_map<Text, std::vector<size_t>> RowsByKey(const TableSnapshot& t, size_t key_column);

}  // namespace order_service::price_check
