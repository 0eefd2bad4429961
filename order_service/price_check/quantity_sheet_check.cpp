// Checking the quantity sheets cell by cell, and each twin against its sheet.
#include "order_service/price_check/quantity_sheet_check.h"

#include "order_service/price_check/cell_reading.h"
#include "order_service/price_check/duplicate_keys.h"
#include "order_service/price_check/quantity_row_lookup.h"
#include "order_service/price_check/service_effects.h"
#include "order_service/prices/price_list_statements.h"
#include "order_service/prices/product_price_statements.h"

namespace order_service::price_check {
namespace {

using statements::kQuantityColumn;
using statements::product_price::kFinishingPrefix;

// The columns the lookup reads from a sheet: every product, and the
// finishings of its price type that the sheet has.
std::vector<Text> PricedColumns(const QuantitySheet& sheet, const TableSnapshot& sale) {
  std::vector<Text> columns = ProductColumns(sale);
  for (size_t i = 0; i < sheet.finishing_count; ++i) {
    const Text name = kFinishingPrefix + Text(sheet.finishings[i]);
    if (sale.Column(name)) columns.push_back(name);
  }
  return columns;
}

void CheckCells(CheckContext& c, const QuantitySheet& sheet, const TableSnapshot& t, size_t key,
                const std::vector<Text>& columns) {
  std::vector<std::pair<size_t, Text>> present;
  for (const Text& name : columns)
    if (const auto i = t.Column(name)) present.push_back({*i, name});
  for (const auto& row : t.rows) {
    const Text quantity = TableSnapshot::KeyText(row[key]);
    const CellUse use{[&](const Text&) { return ProductLookupFails(sheet.price_type, u"row " + quantity); },
                      ProductLookup(sheet.price_type)};
    for (const auto& [i, name] : present)
      if (auto f = CellFinding(ReadByText(row[i], name), use, t.name, quantity, name, row[i])) c.Add(*f);
  }
  c.CountCells(t.name, t.rows.size() * present.size());
}

}  // namespace

void CheckQuantitySheets(CheckContext& c) {
  for (const QuantitySheet& sheet : kQuantitySheets) {
    const Text every = ProductLookupFails(sheet.price_type, u"every product of the sheet");
    const TableSnapshot& sale = c.Table(sheet.sale_suffix, sheet.sale_role, every);
    const TableSnapshot& twin = c.Table(sheet.twin_suffix, sheet.twin_role, every);
    if (!sale.exists) continue;
    const auto sale_key = sale.Column(kQuantityColumn);
    const auto twin_key = twin.exists ? twin.Column(kQuantityColumn) : std::nullopt;
    for (const TableSnapshot* t : {&sale, &twin})
      if (t->exists && !t->Column(kQuantityColumn))
        c.Add({Severity::kError, ProblemKind::kMissingColumn, t->name, {}, kQuantityColumn, {}, u"missing", every});
    if (!sale_key) continue;

    const std::vector<Text> columns = PricedColumns(sheet, sale);
    CheckCells(c, sheet, sale, *sale_key, columns);
    CheckDuplicateKeys(c, sale, *sale_key);
    if (!twin_key) continue;
    const size_t twin_key_column = *twin_key;

    // The twin must answer for every product, finishing and base row of its
    // sheet (the level rows are the level check's).
    for (const Text& name : columns)
      if (!twin.Column(name))
        c.Add({Severity::kError, ProblemKind::kMissingColumn, twin.name, {}, name, {}, u"missing",
               ProductLookupFails(sheet.price_type, name[0] == u'#' ? u"orders with this finishing" : u"this product")});
    QuantityRowLookup twin_rows(c, sheet, true, twin);
    for (const auto& row : sale.rows) {
      if (row[*sale_key].IsNull()) continue;
      const Text quantity = row[*sale_key].AsText(kQuantityColumn);
      if (common::Find(quantity, u"#") == 0 && !twin_rows.Has(quantity))
        c.Add({Severity::kError, ProblemKind::kMissingRow, twin.name, quantity, kQuantityColumn, {},
               u"the selling sheet " + sale.name + u" has this row, its twin not",
               ProductLookupFails(sheet.price_type, u"this quantity")});
    }
    CheckCells(c, sheet, twin, twin_key_column, columns);
    CheckDuplicateKeys(c, twin, twin_key_column);
  }
}

}  // namespace order_service::price_check
