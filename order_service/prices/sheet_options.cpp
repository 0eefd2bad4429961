// GetPvcInfo and GetTZZInfo: the option columns and quantity rows of the PVC
// card sheet and of the box sheet, as "option|option" then "Δ" + quantity per
// row; one routine, two tables.
#include <exception>
#include <memory>

#include "common/script_error.h"
#include "order_service/db/connection.h"
#include "order_service/db/recordset.h"
#include "order_service/prices/failure_description.h"
#include "order_service/prices/price_list_statements.h"
#include "order_service/prices/sheet_option_rules.h"
#include "order_service/service/messages.h"
#include "order_service/service/wstd.h"

namespace order_service {
namespace {

namespace st = statements;

// Columns that are not options: the quantity key and the finishing columns.
constexpr char16_t kFinishingMark[] = u"#";
// Put before each listed quantity (U+0394).
constexpr char16_t kQuantityMark[] = u"\u0394";
constexpr char16_t kOptionSeparator[] = u"|";

// Dropping the final separator of an empty option list fails, as taking one
// character less than none does.
common::ScriptError NoOptionLeft() { return common::ScriptError(5, common::ToUtf8(messages::kInvalidProcedureCall)); }

// Reads the sheet's option columns and its quantity rows ending in the unit;
// the connection stays open in cn.
Text SheetOptions(Wstd& w, const Text& sheet, const Text& unit) {
  auto conn = std::make_shared<db::Connection>();
  w.cn = conn;
  conn->Open(w.ConnStr());
  auto rs = std::make_shared<db::Recordset>();
  w.RS = rs;

  Text result;
  rs->Open(st::SheetColumns(w.ListUser, sheet), *conn);
  const long columns = rs->RecordCount();
  rs->MoveFirst();
  for (long i = 0; i < columns; ++i) {
    const Text name = rs->Field(st::kCatalogueNameColumn).AsText(st::kCatalogueNameColumn);
    if (IsOptionColumn(name)) result += name + kOptionSeparator;
    rs->MoveNext();
  }
  rs->Close();
  if (result.empty()) throw NoOptionLeft();
  result.pop_back();

  rs->Open(st::SheetQuantities(w.ListUser, sheet), *conn);
  const long rows = rs->RecordCount();
  rs->MoveFirst();
  for (long i = 0; i < rows; ++i) {
    const Text quantity = rs->Field(st::kQuantityColumn).AsText(st::kQuantityColumn);
    if (IsListedQuantity(quantity, unit)) result += kQuantityMark + quantity;
    rs->MoveNext();
  }
  rs->Close();
  return result;
}

// The configuration check, the listing, and the failure box with "".
Text SheetInfo(Wstd& w, const Text& sheet, const Text& unit) {
  if (!w.LoadCfgINI()) return messages::kSubmitConfigError;
  try {
    return SheetOptions(w, sheet, unit);
  } catch (const std::exception& e) {
    w.GetHost().ShowMessageBox(messages::kSheetOptionsFailed + FailureDescription(e), kMbOk,
                               messages::kDefaultCaption);
    return Text();
  }
}

}  // namespace

bool IsOptionColumn(const Text& name) {
  const Text trimmed = common::TrimSpaces(name);
  return trimmed != st::kQuantityColumn && common::Left(trimmed, 1) != kFinishingMark;
}

bool IsListedQuantity(const Text& quantity, const Text& unit) { return common::Right(quantity, 1) == unit; }

Text Wstd::GetPvcInfo() { return SheetInfo(*this, st::kPvcSheet, kSheetsUnit); }

Text Wstd::GetTZZInfo() { return SheetInfo(*this, st::kBoxSheet, kBoxesUnit); }

}  // namespace order_service
