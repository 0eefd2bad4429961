// The kvx run path for many rounds in one process: builds the demo print
// works, then runs the round script again and again as `kvx run` does, each
// round on a new service object. After the first round (which fills the
// caches) it reports resident memory, heap in use, descriptors and mappings,
// and again after the last; it fails when memory grew by more than the bound
// per 1,000 calls, when descriptors or mappings grew, when a round did not
// answer exactly as the first one did, or when the rounds did not each write
// their two plate records.
// Usage: kvx_run_soak WORKDIR ROUND.kvx ROUNDS MAX_KB_PER_1000 [EXTENSION.so]
// With EXTENSION.so the calls reach the database through the SQLite ODBC
// driver, which loads the extension on each connection; without it, through
// the embedded SQLite engine.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "order_service/cli/kvx_app.h"
#include "tests/soak/process_usage.h"

namespace {

struct RunResult {
  int status;
  std::string output;
};

RunResult Kvx(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  const int status = kvx::RunKvx(args, in, out, err);
  return {status, out.str() + err.str()};
}

// The calls a round makes: its lines that are neither blank nor comments.
long CallsIn(const std::string& script) {
  std::ifstream file(script);
  long calls = 0;
  std::string line;
  while (std::getline(file, line)) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos && line[first] != '#') ++calls;
  }
  return calls;
}

// The number in the last line of `kvx sql "select count(*) ..."`.
long PlateCount(const std::string& output) {
  const size_t end = output.find_last_not_of('\n');
  const size_t start = output.find_last_of('\n', end);
  return std::atol(output.substr(start == std::string::npos ? 0 : start + 1).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: kvx_run_soak WORKDIR ROUND.kvx ROUNDS MAX_KB_PER_1000 [EXTENSION.so]\n");
    return 2;
  }
  const std::filesystem::path work = argv[1];
  const std::string script = argv[2];
  const long rounds = std::atol(argv[3]);
  const double bound_kb = std::atof(argv[4]);
  const long calls_per_round = CallsIn(script);
  if (rounds < 1 || calls_per_round < 1) {
    std::fprintf(stderr, "ROUNDS must be a count and %s must hold calls\n", script.c_str());
    return 2;
  }
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  const std::string db = (work / "orders.db").string();
  const std::string server =
      argc == 6 ? "odbc:Driver=SQLite3;Database=" + db + ";LoadExt=" + argv[5] : "sqlite:" + db;
  const std::string windir = work.string();
  for (const std::vector<std::string>& setup :
       {std::vector<std::string>{"--windir", windir, "config", "write", "--server", server, "--user", "demo",
                                 "--password", "demo", "--database", "demo", "--orders", "Orders", "--customers",
                                 "Customers"},
        std::vector<std::string>{"--windir", windir, "db", "init", "--demo"}}) {
    const RunResult r = Kvx(setup);
    if (r.status != 0) {
      std::fprintf(stderr, "setting up the demo print works failed:\n%s", r.output.c_str());
      return 1;
    }
  }

  // The round writes two plate records: their count shows that every round
  // reached the database.
  const std::vector<std::string> count_plates{"--windir", windir, "sql", "select count(*) from Customers_PBinfo"};
  const RunResult plates_before = Kvx(count_plates);

  const std::vector<std::string> run{"--windir", windir, "--answer", "ok", "run", script};
  const RunResult first = Kvx(run);
  // 1: a call of the round raised an error, as one does on purpose.
  if (first.status != 0 && first.status != 1) {
    std::fprintf(stderr, "the first round failed (exit status %d):\n%s", first.status, first.output.c_str());
    return 1;
  }
  const ProcessUsage start = MeasureProcessUsage();
  for (long i = 0; i < rounds; ++i) {
    const RunResult r = Kvx(run);
    if (r.status != first.status || r.output != first.output) {
      std::fprintf(stderr, "round %ld answered otherwise than the first:\n%s\n--- the first:\n%s", i + 2,
                   r.output.c_str(), first.output.c_str());
      return 1;
    }
  }
  const ProcessUsage end = MeasureProcessUsage();
  const RunResult plates_after = Kvx(count_plates);

  const double calls = static_cast<double>(rounds * calls_per_round);
  const double rss_per_1000 = static_cast<double>(end.rss_kb - start.rss_kb) * 1000.0 / calls;
  const double heap_per_1000 = static_cast<double>(end.heap_bytes - start.heap_bytes) / 1024.0 * 1000.0 / calls;
  std::printf("kvx run over %s: %ld rounds of %ld calls (%.0f calls) after one round to warm up\n", server.c_str(),
              rounds, calls_per_round, calls);
  PrintProcessUsage("start", start);
  PrintProcessUsage("end", end);
  std::printf("growth per 1,000 calls: resident %.1f kB, heap %.1f kB (bound %.1f kB)\n", rss_per_1000,
              heap_per_1000, bound_kb);
  bool failed = false;
  const long plates_written = PlateCount(plates_after.output) - PlateCount(plates_before.output);
  if (plates_written != 2 * (rounds + 1)) {
    std::printf("not ok: the rounds wrote %ld plate records, not %ld\n", plates_written, 2 * (rounds + 1));
    failed = true;
  }
  if (rss_per_1000 > bound_kb || heap_per_1000 > bound_kb) {
    std::printf("not ok: memory grows with the calls\n");
    failed = true;
  }
  if (end.descriptors > start.descriptors || end.mappings > start.mappings) {
    std::printf("not ok: descriptors or mappings grow with the calls\n");
    failed = true;
  }
  if (!failed) std::printf("ok: flat, every round answered as the first\n");
  return failed ? 1 : 0;
}
