// Reading a price table whole.
#include "order_service/price_check/table_snapshot.h"

#include "order_service/db/database_error.h"
#include "order_service/price_check/check_statements.h"

namespace order_service::price_check {

std::optional<size_t> TableSnapshot::Column(std::u16string_view column) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (common::EqualsIgnoringAsciiCase(columns[i], column)) return i;
  return std::nullopt;
}

Text TableSnapshot::KeyText(const db::DbValue& cell) { return cell.IsNull() ? Text(u"NULL") : cell.AsText(u""); }

TableSnapshot ReadTable(db::Connection& cn, const Text& table) {
  TableSnapshot t;
  t.name = table;
  try {
    db::ResultRows r = cn.Query(statements::WholeTable(table));
    t.exists = true;
    t.columns = std::move(r.columns);
    t.rows = std::move(r.rows);
  } catch (const db::DatabaseError& e) {
    t.failure = e.description();
  }
  return t;
}

std::unordered_map<Text, std::vector<size_t>> RowsByKey(const TableSnapshot& t, size_t key_column) {
  std::unordered_map<Text, std::vector<size_t>> keys;
  keys.reserve(t.rows.size());
  for (size_t i = 0; i < t.rows.size(); ++i)
    if (!t.rows[i][key_column].IsNull()) keys[t.rows[i][key_column].AsText(u"")].push_back(i);
  return keys;
}

}  // namespace order_service::price_check
