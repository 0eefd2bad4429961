// The shared state of one price check.
#include "order_service/price_check/check_context.h"

#include "order_service/db/database_error.h"

namespace order_service::price_check {

const TableSnapshot& CheckContext::Table(std::u16string_view suffix, std::string_view role, const Text& without_it) {
  const Text name = customers_ + Text(suffix);
  auto& slot = tables_[name];
  if (slot) return *slot;
  slot = std::make_unique<TableSnapshot>(ReadTable(cn_, name));
  SheetSummary s;
  s.table = name;
  s.role = role;
  s.exists = slot->exists;
  s.rows = slot->rows.size();
  report_.sheets.push_back(s);
  if (!slot->exists)
    Add({Severity::kError, ProblemKind::kMissingTable, name, {}, {}, {}, u"cannot be read: " + slot->failure,
         without_it});
  return *slot;
}

const TableSnapshot& CheckContext::CustomerTable() {
  return Table(u"", "customers and their levels", u"every method that reads a customer fails");
}

SheetSummary* CheckContext::Summary(const Text& table) {
  for (SheetSummary& s : report_.sheets)
    if (s.table == table) return &s;
  return nullptr;
}

void CheckContext::Add(Finding f) {
  if (SheetSummary* s = Summary(f.table)) ++(f.severity == Severity::kError ? s->errors : s->warnings);
  report_.findings.push_back(std::move(f));
}

void CheckContext::CountCells(const Text& table, size_t cells) {
  if (SheetSummary* s = Summary(table)) s->cells += cells;
}

bool CheckContext::TakeQuestion() {
  if (confirmations_left_ == 0) return false;
  --confirmations_left_;
  return true;
}

bool CheckContext::ConfirmRowExists(const Text& statement) {
  if (!TakeQuestion()) return false;
  try {
    return !cn_.Query(statement).rows.empty();
  } catch (const db::DatabaseError&) {
    return false;
  }
}

}  // namespace order_service::price_check
