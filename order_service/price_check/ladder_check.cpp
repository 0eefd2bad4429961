// Building the card and flyer ladders and checking them.
#include "order_service/price_check/ladder_check.h"

#include <functional>

#include "common/numbers.h"
#include "order_service/price_check/cell_reading.h"
#include "order_service/price_check/flyer_sheet_check.h"
#include "order_service/price_check/sheet_plan.h"
#include "order_service/prices/split_batches.h"
#include "order_service/submission/box_packs.h"

namespace order_service::price_check {
namespace {

namespace st = statements;

const double kCardQuantities[] = {2, 5, 10, 20, 50, 100};
const double kFlyerQuantities[] = {500, 1000, 2000, 3000, 5000, 10000};
// The card slots after the packs: finishing prices per box.
constexpr size_t kFirstFinishingSlot = 13;

// The column that prices one item of a pack or batch list, if any.
using ColumnOf = std::function<std::optional<Text>(const Text& item)>;

// The price of a cell as the service converts it, or nullopt when it fails.
std::optional<double> DirectCell(const TableSnapshot& t, const std::vector<db::DbValue>& row, const Text& column) {
  const auto i = t.Column(column);
  if (!i) return std::nullopt;
  const CellReading r = ReadDirect(row[*i], column);
  if (r.fails) return std::nullopt;
  return r.value;
}

// The total of a pack or batch list, each item's price from its column
// (nullopt when an item's cell holds no price).
std::optional<double> Total(const Text& list, const ColumnOf& column_of,
                            const TableSnapshot& t, const std::vector<db::DbValue>& row) {
  double total = 0;
  for (const Text& item : common::Split(list, u",")) {
    const auto column = column_of(common::TrimSpaces(item));
    if (!column) continue;
    const auto price = DirectCell(t, row, *column);
    if (!price) return std::nullopt;
    total += *price;
  }
  return total;
}

Text Number(double v) { return common::DoubleText(v); }

// One line per row of a table: the totals at each quantity.
void AddLines(Ladder& ladder, const TableSnapshot& t, bool cost,
              const std::function<std::optional<double>(const std::vector<db::DbValue>&, double)>& total_at) {
  const auto key = t.Column(st::kLevelKeyColumn);
  if (!t.exists || !key) return;
  for (const auto& row : t.rows) {
    LadderLine line{TableSnapshot::KeyText(row[*key]), cost, {}};
    for (double q : ladder.quantities) line.totals.push_back(total_at(row, q));
    ladder.lines.push_back(std::move(line));
  }
}

// A larger quantity totalling less than a smaller one, per line.
void CheckDrops(CheckContext& c, const Ladder& ladder, const ColumnOf& column_of) {
  for (const LadderLine& line : ladder.lines) {
    const Text& table = line.cost ? ladder.cost_table : ladder.sale_table;
    std::optional<size_t> previous;
    for (size_t j = 0; j < line.totals.size(); ++j) {
      if (!line.totals[j]) continue;
      if (previous && *line.totals[j] < *line.totals[*previous]) {
        c.Add({Severity::kWarning, ProblemKind::kLadderDrop, table, line.label,
               column_of(Number(ladder.quantities[j])).value_or(Text()),
               Number(*line.totals[j]),
               Number(ladder.quantities[j]) + u" " + ladder.unit + u" total " + Number(*line.totals[j]) + u", less than " +
                   Number(ladder.quantities[*previous]) + u" " + ladder.unit + u" at " + Number(*line.totals[*previous]),
               line.cost ? Text(u"the cost of a larger order comes out lower") : Text(u"a larger order is charged less")});
      }
      previous = j;
    }
  }
}

// Cost cells above the sale cells of the same key and column.
void CheckCostAboveSale(CheckContext& c, const TableSnapshot& sale, const TableSnapshot& cost,
                        const std::vector<Text>& columns, const Text& stored_as) {
  const auto sale_key = sale.Column(st::kLevelKeyColumn), cost_key = cost.Column(st::kLevelKeyColumn);
  if (!sale.exists || !cost.exists || !sale_key || !cost_key) return;
  const auto sale_rows = RowsByKey(sale, *sale_key);
  for (const auto& row : cost.rows) {
    if (row[*cost_key].IsNull()) continue;
    const Text key = row[*cost_key].AsText(st::kLevelKeyColumn);
    const auto match = sale_rows.find(key);
    if (match == sale_rows.end()) continue;
    const auto& sale_row = sale.rows[match->second.front()];
    for (const Text& column : columns) {
      const auto c_price = DirectCell(cost, row, column), s_price = DirectCell(sale, sale_row, column);
      if (c_price && s_price && *c_price > *s_price)
        c.Add({Severity::kWarning, ProblemKind::kCostAboveSale, cost.name, key, column, Number(*c_price),
               u"cost " + Number(*c_price) + u" above the sale price " + Number(*s_price) + u" in " + sale.name,
               stored_as});
    }
  }
}

void CardLadders(CheckContext& c) {
  for (size_t side = 0; side < 2; ++side) {
    const CardSheet& sale_sheet = kCardSheets[side];  // single-, then double-sided sale
    const CardSheet& cost_sheet = kCardSheets[side + 2];
    const TableSnapshot& sale = c.Table(sale_sheet.suffix, sale_sheet.role, {});
    const TableSnapshot& cost = c.Table(cost_sheet.suffix, cost_sheet.role, {});
    for (bool laminated : {false, true}) {
      Ladder ladder{Text(side ? u"business cards, double-sided, " : u"business cards, single-sided, ") +
                        (laminated ? u"laminated" : u"plain"),
                    sale.name, cost.name, u"boxes", {std::begin(kCardQuantities), std::end(kCardQuantities)}, {}};
      const auto column_of = [laminated](const Text& item) -> std::optional<Text> {
        const int slot = PackSlot(item, laminated);
        if (slot == 0) return std::nullopt;
        return Text(st::kPriceColumns[slot - 1]);
      };
      for (const auto& [t, is_cost] : {std::pair{&sale, false}, std::pair{&cost, true}})
        AddLines(ladder, *t, is_cost, [&, t = t](const std::vector<db::DbValue>& row, double q) {
          return Total(SplitBoxCount(common::DoubleText(q)), column_of, *t, row);
        });
      CheckDrops(c, ladder, column_of);
      c.report().ladders.push_back(std::move(ladder));
    }
    // The finishing prices of the double-sided tables are read but never used.
    std::vector<Text> columns;
    for (size_t slot = 1; slot <= st::kPriceColumns.size(); ++slot)
      if (slot < kFirstFinishingSlot || side == 0) columns.push_back(st::kPriceColumns[slot - 1]);
    CheckCostAboveSale(c, sale, cost, columns, u"WStoudiEX stores an order cost above its total: sold at a loss");
  }
}

void FlyerLadders(CheckContext& c) {
  const TableSnapshot& sale = c.Table(kFlyerSheets[0].suffix, kFlyerSheets[0].role, {});
  const TableSnapshot& cost = c.Table(kFlyerSheets[1].suffix, kFlyerSheets[1].role, {});
  if (!sale.exists) return;
  std::vector<Text> all_columns;
  for (const Text& weight : FlyerWeights(sale)) {
    Ladder ladder{u"flyers, paper " + weight, sale.name, cost.name, u"sheets",
                  {std::begin(kFlyerQuantities), std::end(kFlyerQuantities)}, {}};
    const auto column_of = [&weight](const Text& item) -> std::optional<Text> {
      const int slot = BatchSlot(item);
      if (slot < 0) return std::nullopt;
      return Text(st::kFlyerBatchColumns[slot]) + weight;
    };
    for (const auto& [t, is_cost] : {std::pair{&sale, false}, std::pair{&cost, true}})
      AddLines(ladder, *t, is_cost, [&, t = t](const std::vector<db::DbValue>& row, double q) {
        return Total(SplitBatches(common::DoubleText(q)), column_of, *t, row);
      });
    CheckDrops(c, ladder, column_of);
    c.report().ladders.push_back(std::move(ladder));
    for (const char16_t* batch : st::kFlyerBatchColumns) all_columns.push_back(batch + weight);
  }
  CheckCostAboveSale(c, sale, cost, all_columns, u"DMpaperEX's second figure comes out above its selling figure");
}

}  // namespace

void CheckLadders(CheckContext& c) {
  CardLadders(c);
  FlyerLadders(c);
}

}  // namespace order_service::price_check
