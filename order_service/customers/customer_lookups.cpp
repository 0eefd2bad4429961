// Customer lookups: the key of a customer's latest order of the business
// day, the hidden customer code or name, and a customer's code by name.
#include "order_service/customers/customer_statements.h"
#include "order_service/orders/order_statements.h"
#include "order_service/service/db_call.h"
#include "order_service/service/messages.h"
#include "order_service/service/shared_routines.h"
#include "order_service/service/wstd.h"

namespace order_service {

namespace st = statements;

Text Wstd::WSGetuserPon(const Text& kwd) {
  if (!LoadCfgINI()) return Text();
  try {
    DbCall s = OpenDbCall(*this, conn_str_);
    const Text date = common::FormatDate(WorkDate(host_, host_.Now()));
    s.rs->Open(st::LatestOrderCandidates(ListNames, kwd, date), *s.cn);
    host_.ProcessPendingMessages();
    Text key;
    if (s.rs->RecordCount() > 0) {
      s.rs->MoveLast();
      // A NULL field reads as empty (a NULL code never matches the prefix).
      key = TextOrEmpty(*s.rs, st::kCustomerCodeColumn) + TextOrEmpty(*s.rs, st::kOrderNumberColumn);
    }
    s.cn->Close();
    return key;
  } catch (const std::exception& e) {
    host_.ShowMessageBox(messages::kCodeDataFailed + common::FromUtf8(e.what()), kMbIconCritical,
                         messages::kDefaultCaption);
    return Text();
  }
}

Text Wstd::GetHideuser(const Text& HidU) {
  if (!LoadCfgINI()) return Text();
  try {
    DbCall s = OpenDbCall(*this, conn_str_);
    const char16_t* column = HidU == st::kHiddenCodeRequest   ? st::kHiddenCodeColumn
                             : HidU == st::kHiddenNameRequest ? st::kHiddenNameColumn
                                                              : nullptr;
    Text result;
    if (column) {
      s.rs->Open(st::HiddenCustomer(ListUser, column), *s.cn);
      host_.ProcessPendingMessages();
      if (s.rs->RecordCount() > 0) result = s.rs->Field(column).AsText(column);
      s.rs->Close();
    }
    s.cn->Close();
    return result;
  } catch (const std::exception&) {
    return Text();
  }
}

Text Wstd::Code2Names(const Text& kwd) {
  if (!LoadCfgINI()) return Text();
  try {
    DbCall s = OpenDbCall(*this, conn_str_);
    s.rs->Open(st::CustomerOfName(ListUser, kwd), *s.cn);
    host_.ProcessPendingMessages();
    // Not counted: no such customer, or a NULL code, fails the read.
    const Text code = s.rs->Field(st::kCustomerCodeColumn).AsText(st::kCustomerCodeColumn);
    s.cn->Close();
    return code;
  } catch (const std::exception&) {
    return Text();
  }
}

}  // namespace order_service
