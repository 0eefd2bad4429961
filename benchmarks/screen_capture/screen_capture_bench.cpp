// Time of Snipz's work after the button release that is not Windows drawing,
// on the saved 600 x 120 capture of two English lines: the recognition step
// Snipz.exe runs (the prepared copy, tesseract, its TSV read into words, the
// text assembled and encoded in code page 936), with the current settings and
// with those before the preparation was measured (the JPEG as saved, page
// segmentation mode 3, tesseract's default threads); and the reading and
// assembly alone. tesseract's own CPU time is a counter: a busy machine
// stretches the wall clock, not it. The Wine test prints the whole release
// to c:\QOCR.txt time of Snipz.exe beside these.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "common/codepage.h"
#include "common/text.h"
#include "screen_capture/recognition/recognise_picture.h"
#include "screen_capture/recognition/tesseract_recogniser.h"
#include "screen_capture/recognition/tesseract_tsv.h"
#include "screen_capture/recognition/text_assembly.h"

namespace {

namespace fs = std::filesystem;
using screen_capture::RecognitionOptions;
constexpr int kEnglish = 3;
const char* const kWantText = "\r\n Business cards 500 boxes\r\n Matte lamination both sides";

double ChildCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

void RecognitionAfterCapture(benchmark::State& state, RecognitionOptions options) {
  auto recogniser = screen_capture::TesseractRecogniser::IfFound(options);
  if (!recogniser) {
    state.SkipWithError("no tesseract");
    return;
  }
  const double cpu_before = ChildCpuMs();
  for (auto _ : state) {
    std::optional<std::string> bytes =
        screen_capture::RecognisedFileContent(recogniser.get(), common::FromUtf8(SNIPZ_CAPTURE_JPEG), kEnglish);
    if (!bytes || *bytes != kWantText) {
      state.SkipWithError(("unexpected text: " + bytes.value_or("(none)")).c_str());
      break;
    }
  }
  state.counters["tesseract_cpu_ms"] = (ChildCpuMs() - cpu_before) / static_cast<double>(state.iterations());
}

void BM_RecognitionAfterCapture(benchmark::State& state) { RecognitionAfterCapture(state, RecognitionOptions{}); }
BENCHMARK(BM_RecognitionAfterCapture)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RecognitionAfterCaptureBefore(benchmark::State& state) {
  RecognitionOptions before;
  before.prepare = false;
  before.page_segmentation_mode = 3;
  before.single_thread = false;
  RecognitionAfterCapture(state, before);
}
BENCHMARK(BM_RecognitionAfterCaptureBefore)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TsvToText(benchmark::State& state) {
  std::ifstream in(std::string(SNIPZ_FIXTURES) + "/two_english_lines.tsv", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string tsv = s.str();
  for (auto _ : state) {
    common::Text text = screen_capture::AssembleText(screen_capture::ParseTesseractTsv(tsv), kEnglish);
    benchmark::DoNotOptimize(common::ToCp936(text));
  }
}
BENCHMARK(BM_TsvToText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
