// Checking the business-card price tables cell by cell.
#include "order_service/price_check/card_sheet_check.h"

#include "order_service/db/database_error.h"
#include "order_service/price_check/cell_reading.h"
#include "order_service/price_check/duplicate_keys.h"
#include "order_service/price_check/service_effects.h"
#include "order_service/price_check/sheet_plan.h"

namespace order_service::price_check {
namespace {

namespace st = statements;

const Text kEveryCardOrder = u"every 名片 order";
// Where the service reports the database's own words.
const Text kDatabaseError = u"<the database's error>";

// LoadVIPs reads the level of every row of the sale table as text.
void CheckLevelList(CheckContext& c, const TableSnapshot& t, size_t key) {
  for (const auto& row : t.rows) {
    if (!row[key].IsNull()) continue;
    Text description;
    try {
      row[key].AsText(st::kLevelKeyColumn);
    } catch (const db::DatabaseError& e) {
      description = e.description();
    }
    c.Add({Severity::kError, ProblemKind::kNullCell, t.name, u"NULL", st::kLevelKeyColumn, u"NULL", u"NULL",
           LevelListFails(description)});
  }
}

}  // namespace

void CheckCardSheets(CheckContext& c) {
  for (const CardSheet& sheet : kCardSheets) {
    const TableSnapshot& t =
        c.Table(sheet.suffix, sheet.role, SubmissionFails(kEveryCardOrder, kDatabaseError));
    if (!t.exists) continue;
    const auto key = t.Column(st::kLevelKeyColumn);
    if (!key) {
      c.Add({Severity::kError, ProblemKind::kMissingColumn, t.name, {}, st::kLevelKeyColumn, {}, u"missing",
             SubmissionFails(kEveryCardOrder, kDatabaseError)});
      continue;
    }
    // The card pricing converts all 23 cells of a row, whichever it then uses.
    std::vector<std::pair<size_t, Text>> columns;
    for (const char16_t* name : st::kPriceColumns) {
      if (const auto i = t.Column(name))
        columns.push_back({*i, name});
      else
        c.Add({Severity::kError, ProblemKind::kMissingColumn, t.name, {}, name, {}, u"missing",
               SubmissionFails(kEveryCardOrder, kDatabaseError)});
    }
    for (const auto& row : t.rows) {
      const Text level = TableSnapshot::KeyText(row[*key]);
      const CellUse use{[&](const Text& d) { return SubmissionFails(u"名片 orders at level " + level, d); }, {}};
      for (const auto& [i, name] : columns)
        if (auto f = CellFinding(ReadDirect(row[i], name), use, t.name, level, name, row[i])) c.Add(*f);
    }
    c.CountCells(t.name, t.rows.size() * columns.size());
    CheckDuplicateKeys(c, t, *key);
    if (!sheet.cost && !sheet.double_sided) CheckLevelList(c, t, *key);
  }
}

}  // namespace order_service::price_check
