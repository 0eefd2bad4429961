// Listing the option sheets as the service lists them.
#include "order_service/price_check/sheet_option_check.h"

#include "order_service/db/database_error.h"
#include "order_service/db/recordset.h"
#include "order_service/price_check/list_problem.h"
#include "order_service/price_check/service_effects.h"
#include "order_service/price_check/sheet_plan.h"
#include "order_service/service/messages.h"

namespace order_service::price_check {
namespace {

namespace st = statements;

constexpr char16_t kLevelMark[] = u"#";
// What dropping the final "|" of an empty option list raises.
constexpr auto& kNoOptionLeft = messages::kInvalidProcedureCall;

Text Quoted(const Text& s) { return u"\"" + s + u"\""; }

// The names the statement returns, read as the method reads them (it moves
// to the first row, which fails on an empty result).
std::vector<Text> Column(CheckContext& c, const Text& sql, const char16_t* column) {
  db::Recordset rs;
  rs.Open(sql, c.Connection());
  rs.MoveFirst();
  std::vector<Text> values;
  for (long i = 0, n = rs.RecordCount(); i < n; ++i, rs.MoveNext()) values.push_back(rs.Field(column).AsText(column));
  rs.Close();
  return values;
}

void CheckSheet(CheckContext& c, const OptionSheet& sheet) {
  const Text table = c.Customers() + sheet.suffix;
  Finding f{Severity::kError, ProblemKind::kSheetOptions, table, {}, {}, {}, {}, {}};
  std::vector<Text> names, quantities;
  try {
    names = Column(c, st::SheetColumns(c.Customers(), sheet.suffix), st::kCatalogueNameColumn);
    size_t options = 0;
    for (const Text& name : names) options += IsOptionColumn(name) ? 1 : 0;
    if (options == 0) {
      f.problem = u"no option column (every column is 数量 or begins with \"#\")";
      f.service = SheetOptionsFail(sheet.method, kNoOptionLeft);
      c.Add(f);
      return;
    }
    f.column = st::kQuantityColumn;
    quantities = Column(c, st::SheetQuantities(c.Customers(), sheet.suffix), st::kQuantityColumn);
  } catch (const db::DatabaseError& e) {
    f.problem = names.empty() ? Text(u"the sheet's columns cannot be listed") : Text(u"the sheet's quantities cannot be listed");
    f.service = SheetOptionsFail(sheet.method, e.description());
    c.Add(f);
    return;
  }
  std::vector<Text> unlisted;
  size_t listed = 0;
  for (const Text& q : quantities) {
    if (IsListedQuantity(q, sheet.unit)) ++listed;
    else if (common::Find(q, kLevelMark) == 0) unlisted.push_back(q);
  }
  if (listed == 0)
    c.Add({Severity::kWarning, ProblemKind::kSheetOptions, table, {}, st::kQuantityColumn, {},
           u"no quantity ends with " + Quoted(sheet.unit), sheet.method + Text(u" lists options but no quantity")});
  if (!unlisted.empty())
    c.Add({Severity::kWarning, ProblemKind::kSheetOptions, table, NameSome(unlisted), st::kQuantityColumn, {},
           u"quantity rows that do not end with " + Quoted(sheet.unit),
           sheet.method + Text(u" does not offer them, so the macros never ask for their prices")});
}

}  // namespace

void CheckSheetOptions(CheckContext& c) {
  for (const OptionSheet& sheet : kOptionSheets) CheckSheet(c, sheet);
}

}  // namespace order_service::price_check
