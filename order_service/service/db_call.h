// What a database method of the service starts with and reads with: a new
// connection in cn, opened, and a new recordset in RS; a field whose NULL
// counts as empty text.
#pragma once

#include <memory>

#include "order_service/db/connection.h"
#include "order_service/db/recordset.h"
#include "order_service/service/wstd.h"

namespace order_service {

struct DbCall {
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
};

// Replaces w.cn with a new connection and opens it with conn_str (a failed
// open leaves the new, closed connection in cn); then replaces w.RS with a
// new recordset.
inline DbCall OpenDbCall(Wstd& w, const Text& conn_str) {
  DbCall call{std::make_shared<db::Connection>(), std::make_shared<db::Recordset>()};
  w.cn = call.cn;
  call.cn->Open(conn_str);
  w.RS = call.rs;
  return call;
}

// The current row's value of column as text, NULL as the empty text.
inline Text TextOrEmpty(const db::Recordset& rs, std::u16string_view column) {
  const db::DbValue& value = rs.Field(column);
  return value.IsNull() ? Text() : value.AsText(column);
}

}  // namespace order_service
