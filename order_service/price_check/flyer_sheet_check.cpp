// Checking the flyer tables cell by cell.
#include "order_service/price_check/flyer_sheet_check.h"

#include <algorithm>

#include "order_service/price_check/cell_reading.h"
#include "order_service/price_check/duplicate_keys.h"
#include "order_service/price_check/service_effects.h"
#include "order_service/price_check/sheet_plan.h"

namespace order_service::price_check {
namespace {

namespace st = statements;

}  // namespace

std::vector<Text> FlyerWeights(const TableSnapshot& t) {
  std::vector<Text> weights;
  for (const Text& column : t.columns)
    for (const char16_t* batch : st::kFlyerBatchColumns) {
      const Text prefix = batch;
      if (column.size() > prefix.size() && column.compare(0, prefix.size(), prefix) == 0) {
        const Text weight = column.substr(prefix.size());
        if (std::find(weights.begin(), weights.end(), weight) == weights.end()) weights.push_back(weight);
      }
    }
  return weights;
}

void CheckFlyerSheets(CheckContext& c) {
  for (const FlyerSheet& sheet : kFlyerSheets) {
    const TableSnapshot& t = c.Table(sheet.suffix, sheet.role, FlyerFails(u"every flyer run"));
    if (!t.exists) continue;
    const auto key = t.Column(st::kLevelKeyColumn);
    if (!key) {
      c.Add({Severity::kError, ProblemKind::kMissingColumn, t.name, {}, st::kLevelKeyColumn, {}, u"missing",
             FlyerFails(u"every flyer run")});
      continue;
    }
    // A weight is priced only when all six of its batch columns exist.
    std::vector<std::pair<size_t, Text>> columns;
    for (const Text& weight : FlyerWeights(t))
      for (const char16_t* batch : st::kFlyerBatchColumns) {
        const Text name = batch + weight;
        if (const auto i = t.Column(name))
          columns.push_back({*i, name});
        else
          c.Add({Severity::kError, ProblemKind::kMissingColumn, t.name, {}, name, {}, u"missing",
                 FlyerFails(u"every run on paper " + weight + u" (Kg)")});
      }
    for (const auto& row : t.rows) {
      const Text level = TableSnapshot::KeyText(row[*key]);
      const CellUse use{[&](const Text&) { return FlyerFails(u"runs at row " + level); }, {}};
      for (const auto& [i, name] : columns)
        if (auto f = CellFinding(ReadDirect(row[i], name), use, t.name, level, name, row[i])) c.Add(*f);
    }
    c.CountCells(t.name, t.rows.size() * columns.size());
    CheckDuplicateKeys(c, t, *key);
  }
}

}  // namespace order_service::price_check
