// Checking the sticker rows and plate rows of the general price table.
#include "order_service/price_check/general_sheet_check.h"

#include "common/numbers.h"
#include "order_service/price_check/cell_reading.h"
#include "order_service/price_check/duplicate_keys.h"
#include "order_service/price_check/plate_list_check.h"
#include "order_service/price_check/service_effects.h"
#include "order_service/price_check/sheet_plan.h"
#include "order_service/price_check/tier_list_check.h"
#include "order_service/prices/price_list_statements.h"
#include "order_service/prices/product_price_statements.h"
#include "order_service/prices/tier_list.h"
#include "order_service/stock/stock_statements.h"

namespace order_service::price_check {
namespace {

namespace pp = statements::product_price;

using statements::kQuantityColumn;
constexpr char16_t kCoefficientRow[] = u"系数";
constexpr char16_t kPlateKeyMark[] = u"#";
constexpr auto& kTierSeparator = kTierEntrySeparator;
constexpr auto& kRateSeparator = kTierRateSeparator;
constexpr int kStickerType = 4;

struct Row {
  Text key;
  const std::vector<db::DbValue>* cells;
};

void AddListProblems(CheckContext& c, ProblemKind kind, const Text& table, const Text& row, const Text& column,
                     const Text& value, const std::vector<ListProblem>& problems) {
  for (const ListProblem& p : problems) c.Add({p.severity, kind, table, row, column, value, p.problem, p.service});
}

// A sticker's selling cell and its purchase cell, as the sticker lookup takes
// them: only the selling cell decides whether both are tier lists.
// purchase is null when the snapshot holds no purchase row; the server may
// still match one (its comparison or the LIKE's wildcards), which is then
// not read here.
void CheckSticker(CheckContext& c, const TableSnapshot& t, size_t rate_column, const Row& selling,
                  const Row* purchase, bool purchase_on_server) {
  const Text& table = t.name;
  const Text& column = t.columns[rate_column];
  const Text name = selling.key;
  const CellUse use{[&](const Text&) { return ProductLookupFails(kStickerType, u"sticker " + name); },
                    ProductLookup(kStickerType)};
  const db::DbValue& cell = (*selling.cells)[rate_column];
  if (cell.IsNull()) {
    c.Add(*CellFinding(ReadByText(cell, column), use, table, selling.key, column, cell));
    return;
  }
  const Text s1 = common::TrimSpaces(cell.AsText(column));
  const bool tiers = common::Find(s1, kTierSeparator) > 0;
  if (tiers) {
    AddListProblems(c, ProblemKind::kTierList, table, selling.key, column, s1, TierListProblems(s1));
  } else if (common::Find(s1, kRateSeparator) > 0) {
    c.Add({Severity::kError, ProblemKind::kTierList, table, selling.key, column, s1,
           u"a single tier without \"/\" is not a tier list",
           ProductLookup(kStickerType) + u" reads it as the plain rate " + common::DoubleText(ReadByText(cell, column).value)});
  } else if (auto f = CellFinding(ReadByText(cell, column), use, table, selling.key, column, cell)) {
    c.Add(*f);
  }

  if (!purchase) {
    if (purchase_on_server) return;
    c.Add({Severity::kWarning, ProblemKind::kMissingRow, table, selling.key + pp::kPurchaseRow, kQuantityColumn, {},
           u"no purchase row beside the sticker row " + selling.key,
           ProductLookup(kStickerType) + u" gives the second figure 0"});
    return;
  }
  const db::DbValue& bought = (*purchase->cells)[rate_column];
  const CellUse purchase_use{[&](const Text&) { return ProductLookupFails(kStickerType, u"sticker " + name); },
                             ProductLookup(kStickerType) + u" (second figure)"};
  if (bought.IsNull()) {
    c.Add(*CellFinding(ReadByText(bought, column), purchase_use, table, purchase->key, column, bought));
    return;
  }
  const Text s2 = common::TrimSpaces(bought.AsText(column));
  if (tiers) {
    if (common::Find(s2, kRateSeparator) == 0)
      c.Add({Severity::kError, ProblemKind::kTierList, table, purchase->key, column, s2,
             u"a plain rate where the selling row holds a tier list",
             u"it goes to the tier lookup, which finds no \";\" in it: every second figure is 0"});
    else
      AddListProblems(c, ProblemKind::kTierList, table, purchase->key, column, s2,
                      TierListProblems(s2, TierThresholds(s1)));
  } else if (common::Find(s2, kTierSeparator) > 0 || common::Find(s2, kRateSeparator) > 0) {
    c.Add({Severity::kError, ProblemKind::kTierList, table, purchase->key, column, s2,
           u"a tier list where the selling row holds a plain rate",
           ProductLookup(kStickerType) + u" reads it as the plain rate " +
               common::DoubleText(ReadByText(bought, column).value)});
  } else if (auto f = CellFinding(ReadByText(bought, column), purchase_use, table, purchase->key, column, bought)) {
    c.Add(*f);
  }
}

void CheckPlateRow(CheckContext& c, const TableSnapshot& t, size_t list_column, const Row& row) {
  const Text& column = t.columns[list_column];
  const db::DbValue& cell = (*row.cells)[list_column];
  if (cell.IsNull()) {
    c.Add({Severity::kError, ProblemKind::kNullCell, t.name, row.key, column, u"NULL", u"NULL",
           PlateLookupFails(u"every machine model at this sheet count")});
    return;
  }
  const Text list = cell.AsText(column);
  AddListProblems(c, ProblemKind::kPlateList, t.name, row.key, column, list, PlateListProblems(list));
  if (const auto needed = UnreachablePlateKey(row.key))
    c.Add({Severity::kWarning, ProblemKind::kPlateList, t.name, row.key, kQuantityColumn, {},
           u"no sheet count is looked up under this key",
           u"PBinfoCHK and PBinfoReJ round counts down to a multiple of 500 and look up " + *needed});
}

}  // namespace

void CheckGeneralSheet(CheckContext& c) {
  const TableSnapshot& t = c.Table(pp::kGeneralPrices, kGeneralRole,
                                   ProductLookupFails(kStickerType, u"every sticker") + u"; " +
                                       PlateLookupFails(u"every printing unit"));
  if (!t.exists) return;
  const auto key = t.Column(kQuantityColumn);
  const auto rate = t.Column(pp::kStickerColumn);
  const auto plates = t.Column(statements::kPlatePriceListColumn);
  for (const auto& [name, present] : {std::pair{kQuantityColumn, key.has_value()},
                                     std::pair{+pp::kStickerColumn, rate.has_value()},
                                     std::pair{+statements::kPlatePriceListColumn, plates.has_value()}})
    if (!present)
      c.Add({Severity::kError, ProblemKind::kMissingColumn, t.name, {}, name, {}, u"missing",
             name == Text(statements::kPlatePriceListColumn) ? PlateLookupFails(u"every printing unit")
                                                             : ProductLookupFails(kStickerType, u"every sticker")});
  if (!key) return;

  const auto keys = RowsByKey(t, *key);
  size_t cells = 0;
  for (const auto& cells_of_row : t.rows) {
    if (cells_of_row[*key].IsNull()) continue;
    const Row row{cells_of_row[*key].AsText(kQuantityColumn), &cells_of_row};
    if (common::Left(row.key, 2) == kCoefficientRow) continue;
    if (common::Find(row.key, kPlateKeyMark) > 0) {
      if (plates) {
        CheckPlateRow(c, t, *plates, row);
        ++cells;
      }
      continue;
    }
    if (!rate) continue;
    // A purchase row is checked with its sticker row.
    const Text& suffix = pp::kPurchaseRow;
    if (row.key.size() > suffix.size() && row.key.compare(row.key.size() - suffix.size(), suffix.size(), suffix) == 0 &&
        keys.count(row.key.substr(0, row.key.size() - suffix.size())))
      continue;
    const Text purchase_key = row.key + pp::kPurchaseRow;
    const auto purchase = keys.find(purchase_key);
    if (purchase != keys.end()) {
      const Row bought{purchase_key, &t.rows[purchase->second.front()]};
      CheckSticker(c, t, *rate, row, &bought, true);
      cells += 2;
    } else {
      CheckSticker(c, t, *rate, row, nullptr, c.ConfirmRowExists(pp::StickerRate(c.Customers(), purchase_key)));
      cells += 1;
    }
  }
  c.CountCells(t.name, cells);
  CheckDuplicateKeys(c, t, *key);
}

}  // namespace order_service::price_check
