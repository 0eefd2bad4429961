// REGSQL_User: registers a new customer, the name as given or numbered
// automatically (capital letter, four-digit running number, rest of the name),
// refusing a name or numbered prefix that is already registered.
#include "common/numbers.h"
#include "common/script_error.h"
#include "order_service/customers/customer_statements.h"
#include "order_service/db/statement_trace.h"
#include "order_service/db/write_transaction.h"
#include "order_service/service/db_call.h"
#include "order_service/service/messages.h"
#include "order_service/service/wstd.h"

namespace order_service {
namespace {

namespace st = statements;

// Automatic numbering: the running number has four digits, a capital letter
// goes before it, and the letter with the number is the prefix that must be new.
constexpr long kNumberDigits = 4;
constexpr long kNumberedPrefixLength = 1 + kNumberDigits;
constexpr char16_t kNumberPattern[] = u"0000";
// Seeds the numbering when the customer table is empty (its maximum is NULL).
constexpr char16_t kEmptyTableMaximum[] = u"1";

bool IsCapitalLetter(char16_t c) { return c >= u'A' && c <= u'Z'; }

// The highest running number of the customer table as text, or the seed.
Text MaximumNumber(db::Connection& cn, db::Recordset& rs, const Text& customers) {
  rs.Open(st::MaxCustomerNumber(customers), cn);
  const Text text = TextOrEmpty(rs, rs.Columns().at(0));  // the column has no name of its own
  rs.Close();
  return text.empty() ? Text(kEmptyTableMaximum) : text;
}

// The maximum plus one with at least four digits, of which the last four are kept.
Text NextRunningNumber(const Text& maximum) {
  return common::Right(common::FormatDouble(common::NumericValue(maximum) + 1, kNumberPattern), kNumberDigits);
}

}  // namespace

Text Wstd::REGSQL_User(const Text& UserName, const Text&, const Text& Pwd, const Text& TEL,
                       const Text& ADDs, const Text& human, const Text& WULIU, const Text& VIP,
                       const Text& QQMSN, const Text& City, const Text& Area, const Text& Server,
                       bool AutoBC) {
  if (!LoadCfgINI()) return Text();
  try {
    const DbCall call = OpenDbCall(*this, conn_str_);
    db::Connection& conn = *call.cn;
    db::Recordset& rs = *call.rs;

    // Reading the maximum, the duplicate test and the insert run in one write
    // transaction, so simultaneous registrations cannot take the same name or
    // the same running number; a run the server ends as a deadlock victim is
    // run once more.
    const db::TraceMask password(Pwd);  // never written to a statement trace
    return db::RetryingDeadlockVictimOnce([&]() -> Text {
      db::WriteTransaction tx(conn);
      Text name = UserName;
      if (AutoBC) {
        const Text maximum = MaximumNumber(conn, rs, ListUser);
        if (UserName.empty()) throw common::ScriptError(5, common::ToUtf8(messages::kNoFirstCharacter));
        if (!IsCapitalLetter(UserName[0])) {
          tx.Rollback();
          host_.ShowMessageBox(messages::kAutoNumberNeedsCapital, kMbOk, messages::kDefaultCaption);
          return messages::kRegisterRefused;
        }
        name = UserName.substr(0, 1) + NextRunningNumber(maximum) + UserName.substr(1);
      }

      const Text trimmed = common::TrimSpaces(name);
      rs.Open(AutoBC ? st::CustomersWithPrefix(ListUser, common::Left(trimmed, kNumberedPrefixLength))
                      : st::CustomersNamed(ListUser, trimmed),
               conn);
      const bool taken = rs.RecordCount() > 0;
      rs.Close();
      if (taken) {
        tx.Rollback();
        host_.ShowMessageBox(name + messages::kNameTakenAfter, kMbIconInformation, messages::kNameTakenCaption);
        return messages::kRegisterRefused;
      }

      st::CustomerRow row{common::FormatDate(host_.Now()), name, Pwd, TEL, ADDs, human, QQMSN,
                          WULIU, VIP, City, Area, Server};
      rs.Open(st::InsertCustomer(ListUser, row), conn);
      tx.Commit();
      host_.ProcessPendingMessages();
      conn.Close();
      return name;
    });
  } catch (const std::exception& e) {
    host_.ShowMessageBox(messages::kRegisterFailed + common::FromUtf8(e.what()), kMbOk,
                         messages::kDefaultCaption);
    return messages::kRegisterRefused;
  }
}

}  // namespace order_service
