// How long opening a connection and running one statement may take, so an
// unreachable or silent server ends a call instead of hanging it.
#pragma once

namespace order_service::db {

struct ConnectionLimits {
  // Seconds a connection attempt may take (login included); drivers end a
  // silent server's attempt with "Timeout expired".
  unsigned login_timeout_seconds = 15;
  // Seconds one statement may run; 0 leaves it to the server (the service's
  // own calls), kvx's commands set one.
  unsigned query_timeout_seconds = 0;
  // Seconds a statement waits for a lock another session holds before it
  // fails (lock_wait.h); the service's and kvx's connections keep the
  // default. Statements that do not wait for a lock are not cut off by it.
  unsigned lock_timeout_seconds = 30;
};

}  // namespace order_service::db
