// Snipz's recognition step (the code Snipz.exe runs after a capture) over a
// corpus of rendered captures: simplified and traditional Chinese, English,
// Japanese, mixed text and prices, 12 to 32 px, regular and bold, dark on
// light and light on dark, one line or several. Per kind and size: the
// character error rate, the share of captures that gave no text, and the
// time per capture (wall clock, and tesseract's own CPU time, which a busy
// machine does not stretch). A table of all of them follows.
//
// Options (before Google Benchmark's own): --before runs with the settings
// Snipz had before its preparation was measured (the JPEG as it is, page
// segmentation mode 3, tesseract's default threads); --psm=N,
// --upscale-below=PX, --factor=N, --filter=bilinear|cubic, --no-prepare and
// --threads change one setting of the current ones.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "character_error_rate.h"
#include "common/codepage.h"
#include "common/text.h"
#include "screen_capture/recognition/recognise_picture.h"
#include "screen_capture/recognition/tesseract_recogniser.h"

namespace {

using screen_capture::RecognitionOptions;

struct Capture {
  std::string file, kind;
  int digit = 0, size = 0;
  std::string text;  // lines joined by '\n'
};

struct Tally {
  size_t captures = 0, empty = 0, errors = 0, characters = 0;
  double capture_cer_sum = 0, wall_ms = 0, cpu_ms = 0;
  void Add(const Tally& o) {
    captures += o.captures, empty += o.empty, errors += o.errors, characters += o.characters;
    capture_cer_sum += o.capture_cer_sum, wall_ms += o.wall_ms, cpu_ms += o.cpu_ms;
  }
  double Cer() const { return characters ? 100.0 * errors / characters : 0; }
};

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = s.find(sep, start);
    parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

std::vector<Capture> ReadCorpus(const std::string& folder) {
  std::ifstream in(folder + "/corpus.tsv");
  if (!in) throw std::runtime_error("no corpus at " + folder + " (it is rendered when the benchmarks are built)");
  std::vector<Capture> captures;
  std::string row;
  std::getline(in, row);  // header
  while (std::getline(in, row)) {
    auto c = Split(row, '\t');
    if (c.size() < 8) continue;
    std::string text;
    for (size_t i = 0; i < c[7].size(); ++i) {
      if (c[7][i] == '\\' && i + 1 < c[7].size() && c[7][i + 1] == 'n') {
        text += '\n';
        ++i;
      } else {
        text += c[7][i];
      }
    }
    captures.push_back({folder + "/" + c[0], c[1], std::stoi(c[2]), std::stoi(c[3]), text});
  }
  return captures;
}

double ChildCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

Tally RecogniseOne(const Capture& capture, const RecognitionOptions& options) {
  auto recogniser = screen_capture::TesseractRecogniser::IfFound(options);
  if (!recogniser) throw std::runtime_error("no tesseract (set SNIPZ_TESSERACT or put it on PATH)");
  const double cpu_before = ChildCpuMs();
  const auto start = std::chrono::steady_clock::now();
  std::optional<std::string> content =
      screen_capture::RecognisedFileContent(recogniser.get(), common::FromUtf8(capture.file), capture.digit);
  Tally t;
  t.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  t.cpu_ms = ChildCpuMs() - cpu_before;
  t.captures = 1;
  t.empty = content ? 0 : 1;
  const std::string got = content ? common::ToUtf8(common::FromCp936(*content)) : std::string();
  const std::u32string want = screen_capture_bench::ComparableText(capture.text, capture.digit);
  t.errors = screen_capture_bench::EditDistance(screen_capture_bench::ComparableText(got, capture.digit), want);
  t.characters = want.size();
  t.capture_cer_sum = want.empty() ? 0 : 100.0 * t.errors / want.size();
  return t;
}

std::map<std::pair<std::string, int>, Tally> g_results;

void PrintTable(const std::vector<std::string>& kinds, const std::vector<int>& sizes, const RecognitionOptions& o) {
  const std::string preparation =
      o.prepare ? std::string("gray copy") + (o.dark_text_on_light ? ", light text turned dark" : "") +
                      ", x" + std::to_string(o.upscale_factor) + " below " +
                      std::to_string(o.upscale_below_line_height) + " px lines"
                : "the capture as saved";
  std::printf("\nSnipz recognition (psm %d, %s, %s): CER %% (empty %%) per kind and size\n", o.page_segmentation_mode,
              preparation.c_str(), o.single_thread ? "one thread" : "default threads");
  std::printf("%-8s", "kind");
  for (int size : sizes) std::printf(" %13dpx", size);
  std::printf(" %15s\n", "all");
  Tally all;
  std::map<int, Tally> per_size;
  for (const auto& kind : kinds) {
    std::printf("%-8s", kind.c_str());
    Tally row;
    for (int size : sizes) {
      auto it = g_results.find({kind, size});
      if (it == g_results.end()) {
        std::printf(" %15s", "-");
        continue;
      }
      const Tally& t = it->second;
      std::printf(" %6.2f (%5.1f)", t.Cer(), 100.0 * t.empty / t.captures);
      row.Add(t);
      per_size[size].Add(t);
    }
    if (row.captures) std::printf(" %6.2f (%5.1f)", row.Cer(), 100.0 * row.empty / row.captures);
    std::printf("\n");
    all.Add(row);
  }
  std::printf("%-8s", "all");
  for (int size : sizes) {
    const Tally& t = per_size[size];
    if (t.captures)
      std::printf(" %6.2f (%5.1f)", t.Cer(), 100.0 * t.empty / t.captures);
    else
      std::printf(" %15s", "-");
  }
  if (all.captures) std::printf(" %6.2f (%5.1f)", all.Cer(), 100.0 * all.empty / all.captures);
  std::printf("\n");
  if (!all.captures) return;
  std::printf("mean CER %.2f %% (errors over all characters), %.2f %% (mean of the captures' CER); aim <= 1.5 %%\n",
              all.Cer(), all.capture_cer_sum / all.captures);
  std::printf("empty results: %zu of %zu captures, all of which hold text; aim 0\n", all.empty, all.captures);
  std::printf("time per capture: %.0f ms wall clock, %.0f ms tesseract CPU\n", all.wall_ms / all.captures,
              all.cpu_ms / all.captures);
}

bool Flag(const char* arg, const char* name, std::string* value) {
  size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0) return false;
  if (arg[n] == '=') *value = arg + n + 1;
  return arg[n] == '=' || arg[n] == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  RecognitionOptions options;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    std::string v;
    if (Flag(argv[i], "--before", &v)) {
      options.prepare = false;
      options.page_segmentation_mode = 3;
      options.single_thread = false;
    } else if (Flag(argv[i], "--psm", &v)) {
      options.page_segmentation_mode = std::stoi(v);
    } else if (Flag(argv[i], "--upscale-below", &v)) {
      options.upscale_below_line_height = std::stoi(v);
    } else if (Flag(argv[i], "--factor", &v)) {
      options.upscale_factor = std::stoi(v);
    } else if (Flag(argv[i], "--filter", &v)) {
      options.upscale_filter =
          v == "bilinear" ? screen_capture::UpscaleFilter::kBilinear : screen_capture::UpscaleFilter::kCatmullRom;
    } else if (Flag(argv[i], "--no-prepare", &v)) {
      options.prepare = false;
    } else if (Flag(argv[i], "--threads", &v)) {
      options.single_thread = false;
    } else {
      rest.push_back(argv[i]);
    }
  }
  int rest_count = static_cast<int>(rest.size());
  benchmark::Initialize(&rest_count, rest.data());

  std::vector<Capture> corpus = ReadCorpus(SNIPZ_CORPUS_DIR);
  std::vector<std::string> kinds;
  std::vector<int> sizes;
  std::map<std::pair<std::string, int>, std::vector<Capture>> groups;
  for (const auto& c : corpus) {
    if (std::find(kinds.begin(), kinds.end(), c.kind) == kinds.end()) kinds.push_back(c.kind);
    if (std::find(sizes.begin(), sizes.end(), c.size) == sizes.end()) sizes.push_back(c.size);
    groups[{c.kind, c.size}].push_back(c);
  }
  for (const auto& kind : kinds) {
    for (int size : sizes) {
      const auto key = std::make_pair(kind, size);
      const std::vector<Capture>* captures = &groups[key];
      benchmark::RegisterBenchmark(("Corpus/" + kind + "/" + std::to_string(size) + "px").c_str(),
                                   [captures, key, options](benchmark::State& state) {
                                     Tally group;
                                     for (auto _ : state) {
                                       for (const auto& c : *captures) group.Add(RecogniseOne(c, options));
                                     }
                                     g_results[key] = group;
                                     state.counters["CER%"] = group.Cer();
                                     state.counters["empty%"] = 100.0 * group.empty / group.captures;
                                     state.counters["ms/capture"] = group.wall_ms / group.captures;
                                     state.counters["cpu_ms/capture"] = group.cpu_ms / group.captures;
                                   })
          ->Iterations(1)
          ->Unit(benchmark::kSecond);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  PrintTable(kinds, sizes, options);
  benchmark::Shutdown();
  return 0;
}
