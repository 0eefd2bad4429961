// The statement trace file (see statement_trace.h).
#include "order_service/db/statement_trace.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace order_service::db {
namespace {

struct TraceFile {
  std::mutex mutex;
  std::string path;
  std::atomic<bool> on{false};
  std::once_flag environment_read;
};

TraceFile& Trace() {
  static TraceFile* trace = new TraceFile;  // used until the process ends
  return *trace;
}

// The variable's value as a native path (UTF-8 here; read wide on Windows,
// where the ANSI environment could not hold every name).
std::string PathFromEnvironment() {
#ifdef _WIN32
  const common::Text name = common::FromUtf8(kTraceVariable);
  wchar_t buf[1024];
  const DWORD n = GetEnvironmentVariableW(reinterpret_cast<const wchar_t*>(name.c_str()), buf, 1024);
  if (n == 0 || n >= 1024) return {};
  return common::ToUtf8(common::Text(reinterpret_cast<const char16_t*>(buf), n));
#else
  const char* v = std::getenv(kTraceVariable);
  return v ? v : "";
#endif
}

void ReadEnvironmentOnce() {
  std::call_once(Trace().environment_read, [] {
    const std::string path = PathFromEnvironment();
    if (path.empty()) return;
    std::lock_guard<std::mutex> lock(Trace().mutex);
    if (Trace().path.empty()) {
      Trace().path = path;
      Trace().on = true;
    }
  });
}

std::FILE* OpenForAppend(const std::string& path) {
#ifdef _WIN32
  return _wfopen(reinterpret_cast<const wchar_t*>(common::FromUtf8(path).c_str()), L"ab");
#else
  return std::fopen(path.c_str(), "ab");
#endif
}

// The secrets of the calls in progress, of every thread: a thread's secret
// masked in another thread's line only hides more. (Not thread_local: a DLL
// unloaded before its threads end must leave no thread destructor behind.)
std::mutex masked_mutex;
std::vector<common::Text> masked;

// A secret as the statements carry it: a Unicode literal, quotes doubled.
common::Text Masked(common::Text s) {
  std::lock_guard<std::mutex> lock(masked_mutex);
  for (const common::Text& secret : masked)
    if (!secret.empty()) s = common::Replace(s, u"N'" + common::Replace(secret, u"'", u"''") + u"'", u"N'***'");
  return s;
}

}  // namespace

void StartStatementTrace(const std::string& path) {
  ReadEnvironmentOnce();
  std::lock_guard<std::mutex> lock(Trace().mutex);
  Trace().path = path;
  Trace().on = !path.empty();
}

bool StatementTraceOn() {
  ReadEnvironmentOnce();
  return Trace().on.load(std::memory_order_relaxed);
}

void RecordStatement(const common::Text& statement, double milliseconds, const common::Text* failure) {
  try {
    common::Text text = Masked(statement);
    text = common::Replace(common::Replace(text, u"\r", u"\\r"), u"\n", u"\\n");
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.1f ms\t", milliseconds);
    std::string line = ms + common::ToUtf8(text);
    if (failure)
      line += "\t-- failed: " +
              common::ToUtf8(common::Replace(common::Replace(Masked(*failure), u"\r", u" "), u"\n", u" "));
    line += '\n';
    std::lock_guard<std::mutex> lock(Trace().mutex);
    if (Trace().path.empty()) return;
    // Opened for each line, so lines of several processes interleave whole
    // and a file removed while tracing is made anew.
    if (std::FILE* f = OpenForAppend(Trace().path)) {
      std::fwrite(line.data(), 1, line.size(), f);
      std::fclose(f);
    }
  } catch (...) {
    // A trace that cannot be written is left out; the call goes on.
  }
}

TraceMask::TraceMask(const common::Text& secret) : secret_(secret) {
  std::lock_guard<std::mutex> lock(masked_mutex);
  masked.push_back(secret_);
}

TraceMask::~TraceMask() {
  std::lock_guard<std::mutex> lock(masked_mutex);
  for (auto it = masked.begin(); it != masked.end(); ++it)
    if (*it == secret_) {
      masked.erase(it);
      break;
    }
}

}  // namespace order_service::db
