// Checking the levels customers use against the price sheets.
#include "order_service/price_check/level_check.h"

#include <algorithm>
#include <map>
#include <optional>

#include "order_service/db/database_error.h"
#include "order_service/db/recordset.h"
#include "order_service/price_check/flyer_sheet_check.h"
#include "order_service/price_check/quantity_row_lookup.h"
#include "order_service/price_check/service_effects.h"
#include "order_service/price_check/sheet_plan.h"
#include "order_service/prices/price_list_statements.h"
#include "order_service/service/shared_routines.h"
#include "order_service/submission/price_level.h"

namespace order_service::price_check {
namespace {

namespace st = statements;

constexpr char16_t kCodeColumn[] = u"客户代码";
using statements::kQuantityColumn;
constexpr char16_t kLevelSeparator[] = u"#";
constexpr size_t kNamedAtMost = 3;

// Levels in the order customers first name them, each with its customers.
class LevelUse {
 public:
  void Add(const Text& level, const Text& customer) {
    auto [it, fresh] = customers_.try_emplace(level);
    if (fresh) order_.push_back(level);
    it->second.push_back(customer);
  }
  const std::vector<Text>& Levels() const { return order_; }
  bool Uses(const Text& level) const { return customers_.count(level) > 0; }
  // "customers A, B, C and 4 more"
  Text Whom(const Text& level) const {
    const std::vector<Text>& list = customers_.at(level);
    Text s = list.size() == 1 ? u"customer " : u"customers ";
    for (size_t i = 0; i < list.size() && i < kNamedAtMost; ++i) s += (i ? u", " : u"") + list[i];
    if (list.size() > kNamedAtMost) s += u" and " + common::FromUtf8(std::to_string(list.size() - kNamedAtMost)) + u" more";
    return s;
  }

 private:
  std::vector<Text> order_;
  std::map<Text, std::vector<Text>> customers_;
};

Text Quoted(const Text& s) { return u"\"" + s + u"\""; }

// The anonymous customer's level as the submission and flyer pricing read it
// (their own statement, the first row's 会员级别 trimmed); nullopt with a
// finding when it cannot serve as the default level.
std::optional<Text> AnonymousLevel(CheckContext& c) {
  const Text& customers = c.Customers();
  const Text whom = u"customers without a level of their own and orders with LockPrice";
  db::ResultRows r;
  try {
    r = c.Connection().Query(st::AnonymousLevel(customers));
  } catch (const db::DatabaseError& e) {
    return std::nullopt;  // the customer table itself is reported missing
  }
  Finding f{Severity::kError, ProblemKind::kMissingAnonymous, customers, st::kAnonymousCustomer, {}, {}, {}, {}};
  if (r.rows.empty()) {
    f.problem = u"no row for the anonymous customer";
    f.service = u"WStoudiEX prices " + whom + u" from no price row (card packs at 0, or at the rows an earlier "
                u"order loaded); DMpaperEX likewise prices their runs from the slots an earlier call left (0.0 at first)";
    c.Add(f);
    return std::nullopt;
  }
  const auto column = std::find_if(r.columns.begin(), r.columns.end(),
                                   [](const Text& n) { return common::EqualsIgnoringAsciiCase(n, st::kLevelColumn); });
  const db::DbValue& cell = r.rows.front()[column - r.columns.begin()];
  f.column = st::kLevelColumn;
  if (cell.IsNull()) {
    f.value = u"NULL";
    f.problem = u"NULL level";
    f.service = SubmissionFails(whom, u"Invalid use of Null") + u"; " + FlyerFails(whom);
    c.Add(f);
    return std::nullopt;
  }
  const Text level = common::TrimSpaces(cell.AsText(st::kLevelColumn));
  if (level.empty()) {
    f.value = cell.AsText(st::kLevelColumn);
    f.problem = u"empty level";
    f.service = u"WStoudiEX and DMpaperEX price " + whom + u" at no level: from the rows an earlier call loaded, 0 at first";
    c.Add(f);
    return std::nullopt;
  }
  return level;
}

// Does the card table hold the level's row, as the card pricing's statement
// finds it? Otherwise the description the failing read gives.
std::optional<Text> MissingCardRow(CheckContext& c, const CardSheet& sheet, const std::unordered_map<Text, std::vector<size_t>>& rows,
                                   const Text& level) {
  if (rows.count(level)) return std::nullopt;
  if (!c.TakeQuestion()) return Text(u"<the database's error>");  // no more asking: the snapshot decides
  try {
    db::Recordset rs;
    rs.Open(st::CardPriceRow(c.Customers(), sheet.suffix, level), c.Connection());
    rs.Field(st::kPriceColumns[0]);
    return std::nullopt;
  } catch (const db::DatabaseError& e) {
    return e.description();
  }
}

void CheckCardLevels(CheckContext& c, const LevelUse& cards) {
  for (const CardSheet& sheet : kCardSheets) {
    const TableSnapshot& t = c.Table(sheet.suffix, sheet.role, {});
    const auto key = t.Column(st::kLevelKeyColumn);
    if (!t.exists || !key) continue;
    const auto rows = RowsByKey(t, *key);
    for (const Text& level : cards.Levels())
      if (const auto description = MissingCardRow(c, sheet, rows, level))
        c.Add({Severity::kError, ProblemKind::kMissingLevelRow, t.name, level, st::kLevelKeyColumn, {},
               u"no row for a level customers use",
               SubmissionFails(u"名片 orders of " + cards.Whom(level), *description)});
    // Levels LoadVIPs offers from the sale table but no customer uses yet.
    if (sheet.suffix == Text(st::kSalePrices)) continue;
    const TableSnapshot& offered = c.Table(st::kSalePrices, kCardSheets[0].role, {});
    const auto offered_key = offered.Column(st::kLevelKeyColumn);
    if (!offered.exists || !offered_key) continue;
    for (const auto& row : offered.rows) {
      if (row[*offered_key].IsNull()) continue;
      const Text level = row[*offered_key].AsText(st::kLevelKeyColumn);
      if (cards.Uses(level) || rows.count(level) || c.ConfirmRowExists(st::CardPriceRow(c.Customers(), sheet.suffix, level)))
        continue;
      c.Add({Severity::kWarning, ProblemKind::kMissingLevelRow, t.name, level, st::kLevelKeyColumn, {},
             u"no row for a level LoadVIPs offers", SubmissionFails(u"名片 orders of any customer given this level", u"<the database's error>")});
    }
  }
}

// The texts the macros append to a level as DSM: what follows a known level
// at the start of a flyer key ("单面" of "零售价单面"), longest level first.
std::vector<Text> FlyerSides(const TableSnapshot& t, size_t key, std::vector<Text> levels) {
  std::sort(levels.begin(), levels.end(), [](const Text& a, const Text& b) { return a.size() > b.size(); });
  std::vector<Text> sides;
  for (const auto& row : t.rows) {
    if (row[key].IsNull()) continue;
    const Text k = row[key].AsText(st::kLevelKeyColumn);
    for (const Text& level : levels)
      if (!level.empty() && k.compare(0, level.size(), level) == 0) {
        const Text side = k.substr(level.size());
        if (std::find(sides.begin(), sides.end(), side) == sides.end()) sides.push_back(side);
        break;
      }
  }
  if (sides.empty()) sides.push_back(Text());
  return sides;
}

void CheckFlyerLevels(CheckContext& c, const LevelUse& flyers) {
  std::vector<Text> known = flyers.Levels();
  const TableSnapshot& card = c.Table(st::kSalePrices, kCardSheets[0].role, {});
  if (const auto k = card.Column(st::kLevelKeyColumn))
    for (const auto& row : card.rows)
      if (!row[*k].IsNull()) known.push_back(row[*k].AsText(st::kLevelKeyColumn));
  for (const FlyerSheet& sheet : kFlyerSheets) {
    const TableSnapshot& t = c.Table(sheet.suffix, sheet.role, {});
    const auto key = t.Column(st::kLevelKeyColumn);
    if (!t.exists || !key) continue;
    const auto rows = RowsByKey(t, *key);
    const std::vector<Text> weights = FlyerWeights(t);
    for (const Text& side : FlyerSides(t, *key, known))
      for (const Text& level : flyers.Levels()) {
        const Text row = level + side;
        if (rows.count(row)) continue;
        if (!weights.empty() && c.ConfirmRowExists(st::FlyerPriceRow(c.Customers(), sheet.suffix, weights.front(), row)))
          continue;
        c.Add({Severity::kError, ProblemKind::kMissingLevelRow, t.name, row, st::kLevelKeyColumn, {},
               u"no row for level " + Quoted(level) + u" with DSM " + Quoted(side),
               FlyerFails(u"runs of " + flyers.Whom(level) + u" with DSM " + Quoted(side))});
      }
  }
}

// Every base row (a key without "#") of a quantity sheet needs the level row
// key + suffix in the sheet and its twin.
void CheckQuantityLevels(CheckContext& c, const QuantitySheet& sheet, const LevelUse& suffixes) {
  const TableSnapshot& sale = c.Table(sheet.sale_suffix, sheet.sale_role, {});
  const TableSnapshot& twin = c.Table(sheet.twin_suffix, sheet.twin_role, {});
  const auto key = sale.Column(kQuantityColumn);
  if (!sale.exists || !key) return;
  std::vector<Text> bases;
  for (const auto& row : sale.rows)
    if (!row[*key].IsNull()) {
      const Text k = row[*key].AsText(kQuantityColumn);
      if (common::Find(k, kLevelSeparator) == 0) bases.push_back(k);
    }
  for (const auto& [t, is_twin] : {std::pair{&sale, false}, std::pair{&twin, true}}) {
    if (!t->exists || !t->Column(kQuantityColumn)) continue;
    QuantityRowLookup lookup(c, sheet, is_twin, *t);
    for (const Text& suffix : suffixes.Levels()) {
      std::vector<Text> missing;
      for (const Text& base : bases)
        if (!lookup.Has(base + suffix)) missing.push_back(base + suffix);
      if (missing.empty()) continue;
      Text rows;
      for (size_t i = 0; i < missing.size() && i < kNamedAtMost; ++i) rows += (i ? u", " : u"") + missing[i];
      if (missing.size() > kNamedAtMost) rows += u" and " + common::FromUtf8(std::to_string(missing.size() - kNamedAtMost)) + u" more";
      const Text item = common::FromUtf8(std::to_string(sheet.level_item));
      c.Add({Severity::kError, ProblemKind::kMissingLevelRow, t->name, rows, kQuantityColumn, {},
             u"level " + Quoted(suffix.substr(1)) + u" (item " + item + u" of 会员级别) lacks " +
                 common::FromUtf8(std::to_string(missing.size())) + u" of " +
                 common::FromUtf8(std::to_string(bases.size())) + u" quantity rows",
             ProductLookupFails(sheet.price_type, suffixes.Whom(suffix) + u" at these quantities")});
    }
  }
}

}  // namespace

void CheckLevels(CheckContext& c) {
  const TableSnapshot& customers = c.CustomerTable();
  if (!customers.exists) return;
  const auto code = customers.Column(kCodeColumn);
  const auto level = customers.Column(st::kLevelColumn);
  for (const auto& [column, present] : {std::pair{kCodeColumn, code.has_value()}, std::pair{+st::kLevelColumn, level.has_value()}})
    if (!present)
      c.Add({Severity::kError, ProblemKind::kMissingColumn, customers.name, {}, column, {}, u"missing",
             u"every method that looks a customer up fails"});
  if (!code || !level) return;
  const auto city = customers.Column(st::kCityColumn);
  const auto area = customers.Column(st::kAreaColumn);

  const std::optional<Text> anonymous = AnonymousLevel(c);
  LevelUse cards;  // item 1, resolved as WStoudiEX and DMpaperEX resolve it
  std::map<int, LevelUse> quantity_suffixes;
  for (const auto& row : customers.rows) {
    if (row[*code].IsNull()) continue;
    const Text customer = row[*code].AsText(kCodeColumn);
    if (row[*level].IsNull()) {
      c.Add({Severity::kError, ProblemKind::kNullCell, customers.name, customer, st::kLevelColumn, u"NULL", u"NULL",
             SubmissionFails(u"this customer", u"Invalid use of Null (column 会员级别)") + u"; " +
                 FlyerFails(u"this customer") + u"; ReadSQL_CaseTJYP returns \"\" for this customer"});
      continue;
    }
    for (const auto column : {city, area})
      if (column && row[*column].IsNull())
        c.Add({Severity::kError, ProblemKind::kNullCell, customers.name, customer, customers.columns[*column], u"NULL",
               u"NULL", SubmissionFails(u"this customer's orders", u"Invalid use of Null (column " + customers.columns[*column] + u")")});

    const Text levels = common::TrimSpaces(row[*level].AsText(st::kLevelColumn));
    const Text item1 = GetVIP(levels, 1);
    if (TakesAnonymousLevel(item1)) {
      if (anonymous) {
        cards.Add(*anonymous, customer);
        if (customer != st::kAnonymousCustomer)
          c.Add({Severity::kWarning, ProblemKind::kAnonymousLevel, customers.name, customer, st::kLevelColumn, levels,
                 u"no price level of its own", u"WStoudiEX and DMpaperEX price this customer at the anonymous customer's level " +
                                                   Quoted(*anonymous) + u", with city and area code " +
                                                   Quoted(st::kNoCityCode)});
      }
    } else {
      cards.Add(item1, customer);
    }
    for (const QuantitySheet& sheet : kQuantitySheets) {
      const Text suffix = LevelRowSuffix(levels, sheet.level_item);
      if (!suffix.empty()) quantity_suffixes[sheet.price_type].Add(suffix, customer);
    }
  }
  c.CountCells(customers.name, customers.rows.size());
  CheckCardLevels(c, cards);
  CheckFlyerLevels(c, cards);
  for (const QuantitySheet& sheet : kQuantitySheets) CheckQuantityLevels(c, sheet, quantity_suffixes[sheet.price_type]);
}

}  // namespace order_service::price_check
