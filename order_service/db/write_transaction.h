// A write transaction held for one check-then-write: a check and the write
// that depends on it run inside it, so two callers cannot both pass the
// check. Every way out other than Commit rolls it back.
#pragma once

#include <exception>

#include "order_service/db/connection.h"

namespace order_service::db {

class WriteTransaction {
 public:
  explicit WriteTransaction(Connection& cn) : cn_(cn) { cn_.BeginWriteTransaction(); }
  ~WriteTransaction() { Rollback(); }
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;

  void Commit() {
    cn_.Commit();
    open_ = false;
  }
  // Ends the transaction without writing; used before a refusal is shown, so
  // no lock is held while a modal box waits for the user.
  void Rollback() {
    if (!open_) return;
    open_ = false;
    try {
      cn_.Rollback();
    } catch (const std::exception&) {
      // The failure being reported matters more; the connection is dropped
      // with its transaction when it is replaced or closed.
    }
  }

 private:
  Connection& cn_;
  bool open_ = true;
};

}  // namespace order_service::db
