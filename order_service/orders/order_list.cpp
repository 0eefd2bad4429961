// WSView and HELPView: today's orders of a customer and the customer search
// list, each into the caller's array as 0..n with element 0 empty; the
// array stays exactly as passed when nothing is found.
#include <functional>

#include "order_service/orders/order_statements.h"
#include "order_service/service/db_call.h"
#include "order_service/service/messages.h"
#include "order_service/service/shared_routines.h"
#include "order_service/service/wstd.h"

namespace order_service {
namespace {

namespace st = statements;

constexpr char16_t kOrderEntrySeparator[] = u";";
constexpr char16_t kAddressSeparator[] = u"\u00A7";  // §

// Re-dimensions list to 0..n for the n rows of rs and stores entry(row) of
// rows 1 to n in elements 1 to n, in query order; no rows leave list alone.
void FillList(db::Recordset& rs, VariantArray& list, const std::function<Text(const db::Recordset&)>& entry) {
  const long n = rs.RecordCount();
  if (n < 1) return;
  list.Redim(n);
  rs.MoveFirst();
  for (long i = 1; i <= n; ++i) {
    list.items[static_cast<size_t>(i)] = entry(rs);
    rs.MoveNext();
  }
}

}  // namespace

void Wstd::WSView(const Text& kwd, VariantArray& KwdR) {
  if (!LoadCfgINI()) return;
  try {
    DbCall call = OpenDbCall(*this, conn_str_);
    const Text date = common::FormatDate(WorkDate(host_, host_.Now()));
    call.rs->Open(st::DayOrdersOfPrefix(ListNames, common::TrimSpaces(kwd), date), *call.cn);
    host_.ProcessPendingMessages();
    FillList(*call.rs, KwdR, [](const db::Recordset& rs) {
      return TextOrEmpty(rs, st::kCustomerCodeColumn) + TextOrEmpty(rs, st::kOrderNumberColumn) +
             kOrderEntrySeparator + TextOrEmpty(rs, st::kJobNameColumn);
    });
    call.cn->Close();
  } catch (const std::exception& e) {
    host_.ShowMessageBox(messages::kCodeDataFailed + common::FromUtf8(e.what()), kMbIconCritical,
                         messages::kDefaultCaption);
  }
}

void Wstd::HELPView(const Text& kwd, VariantArray& KwdR) {
  if (common::TrimSpaces(kwd).empty()) return;
  if (!LoadCfgINI()) return;
  try {
    DbCall call = OpenDbCall(*this, conn_str_);
    call.rs->Open(st::CustomersContaining(ListUser, kwd), *call.cn);
    host_.ProcessPendingMessages();
    // Both fields are read as text: a NULL address fails the call.
    FillList(*call.rs, KwdR, [](const db::Recordset& rs) {
      return rs.Field(st::kCustomerCodeColumn).AsText(st::kCustomerCodeColumn) + kAddressSeparator +
             rs.Field(st::kAddressColumn).AsText(st::kAddressColumn);
    });
    call.cn->Close();
  } catch (const std::exception& e) {
    host_.ShowMessageBox(messages::kCustomerListFailed + common::FromUtf8(e.what()), kMbIconCritical,
                         messages::kDefaultCaption);
  }
}

}  // namespace order_service
