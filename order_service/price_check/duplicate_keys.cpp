// Finding keys on several rows.
#include "order_service/price_check/duplicate_keys.h"

#include <algorithm>

namespace order_service::price_check {

void CheckDuplicateKeys(CheckContext& c, const TableSnapshot& table, size_t key_column) {
  const auto keys = RowsByKey(table, key_column);
  std::vector<std::pair<size_t, Text>> repeated;  // by first row, for a stable report
  for (const auto& [key, rows] : keys)
    if (rows.size() > 1) repeated.push_back({rows.front(), key});
  std::sort(repeated.begin(), repeated.end());
  for (const auto& [first, key] : repeated)
    c.Add({Severity::kWarning, ProblemKind::kDuplicateKey, table.name, key, table.columns[key_column], {},
           common::FromUtf8(std::to_string(keys.at(key).size())) + u" rows hold this key",
           u"the service prices from whichever of them the server returns first"});
}

}  // namespace order_service::price_check
