// Description of a failure caught inside a price lookup.
#include "order_service/prices/failure_description.h"

#include "order_service/db/database_error.h"
#include "order_service/service/sql_text.h"

namespace order_service {

common::Text FailureDescription(const std::exception& e) {
  if (const auto* db = dynamic_cast<const db::DatabaseError*>(&e)) return db->description();
  if (const auto* value = dynamic_cast<const StatementValueError*>(&e)) return value->description();
  return common::FromUtf8(e.what());
}

}  // namespace order_service
