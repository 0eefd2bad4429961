// A write transaction held for one check-then-write: a check and the write
// that depends on it run inside it, so two callers cannot both pass the
// check. Every way out other than Commit rolls it back.
#pragma once

#include <chrono>
#include <exception>
#include <thread>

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

// Runs work, a whole write transaction from its start, and runs it once more
// when the server ended it as a deadlock victim: SQL Server then has rolled
// the transaction back and says to run it again; a short pause first lets the
// other transaction finish ("Handling Deadlocks": trap error 1205, pause
// briefly, resubmit). A second failure of any kind is the caller's.
template <typename Work>
auto RetryingDeadlockVictimOnce(Work&& work) -> decltype(work()) {
  try {
    return work();
  } catch (const DatabaseError& e) {
    if (e.cause() != FailureCause::kDeadlockVictim) throw;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return work();
}

}  // namespace order_service::db
