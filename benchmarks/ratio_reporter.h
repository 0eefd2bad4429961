// A console reporter that ends the run with a table: for each case measured
// as "CASE/service" and "CASE/floor", the mean CPU time of both and their
// ratio, so the cost the service adds to its statements reads in one place.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // The mean of the repetitions, or the single run when there are none.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
      const std::string name = run.run_name.function_name;
      const size_t slash = name.rfind('/');
      if (slash == std::string::npos) continue;
      Pair& pair = pairs_[name.substr(0, slash)];
      const double cpu_us = run.GetAdjustedCPUTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (name.compare(slash + 1, std::string::npos, "service") == 0) pair.service = cpu_us;
      if (name.compare(slash + 1, std::string::npos, "floor") == 0) pair.floor = cpu_us;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-28s %14s %14s %7s\n", "method", "service CPU us", "floor CPU us", "ratio");
    for (const auto& [name, pair] : pairs_) {
      if (pair.service <= 0 || pair.floor <= 0) continue;
      std::printf("%-28s %14.1f %14.1f %7.2f\n", name.c_str(), pair.service, pair.floor, pair.service / pair.floor);
    }
    std::fflush(stdout);
  }

 private:
  struct Pair {
    double service = 0, floor = 0;
  };
  std::map<std::string, Pair> pairs_;
};

}  // namespace bench
