// The statement trace: every statement a connection sends, as SQL Server
// receives it (the T-SQL text, before any adaptation for SQLite), one line
// each with the milliseconds it took, appended to a file an administrator
// names (kvx --trace-sql FILE, or the environment variable KVX_TRACE_SQL for
// every program, KVX.dll included). Writing the trace never makes a call fail.
#pragma once

#include <chrono>
#include <exception>
#include <string>
#include <type_traits>

#include "common/text.h"

namespace order_service::db {

// The environment variable naming the trace file.
inline constexpr char kTraceVariable[] = "KVX_TRACE_SQL";

// Traces into the file at path (native path, UTF-8) from now on; an empty
// path stops tracing. Replaces what the environment variable named.
void StartStatementTrace(const std::string& path);

// Whether statements are traced (the variable is read at the first call).
bool StatementTraceOn();

// Appends one line: the milliseconds, a tab, the statement with its line
// breaks written as \\n and \\r, and after a failure a tab and "-- failed: "
// with the description. Values a TraceMask names appear masked.
void RecordStatement(const common::Text& statement, double milliseconds, const common::Text* failure);

// While it lives, the text literal of `secret` (a password going into a
// statement) is written as N'***' in the trace.
class TraceMask {
 public:
  explicit TraceMask(const common::Text& secret);
  ~TraceMask();
  TraceMask(const TraceMask&) = delete;
  TraceMask& operator=(const TraceMask&) = delete;

 private:
  common::Text secret_;
};

// Runs work (which sends statement) and traces it with its time when tracing
// is on; the outcome of work, value or exception, is passed on unchanged.
template <typename Work>
auto Traced(const common::Text& statement, Work&& work) -> decltype(work()) {
  if (!StatementTraceOn()) return work();
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  try {
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
      RecordStatement(statement, elapsed(), nullptr);
    } else {
      auto result = work();
      RecordStatement(statement, elapsed(), nullptr);
      return result;
    }
  } catch (const std::exception& e) {
    const common::Text failure = common::FromUtf8(e.what());
    RecordStatement(statement, elapsed(), &failure);
    throw;
  }
}

}  // namespace order_service::db
