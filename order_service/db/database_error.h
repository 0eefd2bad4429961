// A failed database operation, carrying the driver's description text.
#pragma once

#include <stdexcept>

#include "common/text.h"

namespace order_service::db {

// What made a statement fail, where it matters to the caller: a lock another
// session held longer than the lock wait bound, or the server ending this
// transaction as a deadlock victim (rolled back; running it again may work).
enum class FailureCause { kOther, kLockTimeout, kDeadlockVictim };

class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const common::Text& description, FailureCause cause = FailureCause::kOther)
      : std::runtime_error(common::ToUtf8(description)), description_(description), cause_(cause) {}
  // The text the service puts between the brackets of its failure results.
  const common::Text& description() const { return description_; }
  FailureCause cause() const { return cause_; }

 private:
  common::Text description_;
  FailureCause cause_;
};

}  // namespace order_service::db
