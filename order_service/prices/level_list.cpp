// LoadVIPs: the customer levels the price tables know, into the caller's
// array as elements 1 to n (element 0 empty); an empty table leaves it as it is.
#include <exception>
#include <memory>

#include "order_service/db/connection.h"
#include "order_service/db/recordset.h"
#include "order_service/prices/failure_description.h"
#include "order_service/prices/price_list_statements.h"
#include "order_service/service/messages.h"
#include "order_service/service/wstd.h"

namespace order_service {

void Wstd::LoadVIPs(VariantArray& RE) {
  if (!LoadCfgINI()) {
    host_.ShowMessageBox(messages::kSubmitConfigError, kMbOk, messages::kDefaultCaption);
    return;
  }
  try {
    auto conn = std::make_shared<db::Connection>();
    cn = conn;
    conn->Open(conn_str_);
    auto rs = std::make_shared<db::Recordset>();
    RS = rs;

    rs->Open(statements::LevelList(ListUser), *conn);
    const long n = rs->RecordCount();
    if (n > 0) {
      RE.Redim(n);
      rs->MoveFirst();
      for (long i = 1; i <= n; ++i) {
        RE.items[static_cast<size_t>(i)] = rs->Field(statements::kLevelKeyColumn).AsText(statements::kLevelKeyColumn);
        rs->MoveNext();
      }
    }
    rs->Close();
    conn->Close();
  } catch (const std::exception& e) {
    // RE keeps what was filled before the failure; the connection stays open.
    host_.ShowMessageBox(messages::kLevelListFailed + FailureDescription(e), kMbOk, messages::kDefaultCaption);
  }
}

}  // namespace order_service
