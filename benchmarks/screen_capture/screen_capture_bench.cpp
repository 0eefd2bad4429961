// Time of Snipz's work after the button release that is not Windows drawing:
// the tesseract run over the saved 600 x 120 capture (two English lines), the
// TSV read into words, the text assembled and encoded in code page 936; and
// the reading and assembly alone. The Wine test prints the whole release to
// c:\QOCR.txt time of Snipz.exe beside these.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "common/codepage.h"
#include "screen_capture/recognition/tesseract_tsv.h"
#include "screen_capture/recognition/text_assembly.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int kEnglish = 3;
const char* const kWantText = "\r\n Business cards 500 boxes\r\n Matte lamination both sides";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs tesseract on the capture, as Snipz does, and returns its TSV output.
std::string RunTesseract(const fs::path& out_base) {
  std::string program = SNIPZ_TESSERACT_PROGRAM, picture = SNIPZ_CAPTURE_JPEG, base = out_base.string();
  const char* argv[] = {program.c_str(), picture.c_str(), base.c_str(), "-l", "eng", "tsv", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("tesseract did not run");
  return ReadFile(base + ".tsv");
}

void BM_RecognitionAfterCapture(benchmark::State& state) {
  const fs::path base = fs::temp_directory_path() / ("snipz_bench_" + std::to_string(getpid()));
  for (auto _ : state) {
    std::string tsv = RunTesseract(base);
    common::Text text = screen_capture::AssembleText(screen_capture::ParseTesseractTsv(tsv), kEnglish);
    std::string bytes = common::ToCp936(text);
    if (bytes != kWantText) {
      state.SkipWithError(("unexpected text: " + bytes).c_str());
      break;
    }
    benchmark::DoNotOptimize(bytes);
  }
  fs::remove(base.string() + ".tsv");
}
BENCHMARK(BM_RecognitionAfterCapture)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TsvToText(benchmark::State& state) {
  const fs::path base = fs::temp_directory_path() / ("snipz_bench_tsv_" + std::to_string(getpid()));
  const std::string tsv = RunTesseract(base);
  fs::remove(base.string() + ".tsv");
  for (auto _ : state) {
    common::Text text = screen_capture::AssembleText(screen_capture::ParseTesseractTsv(tsv), kEnglish);
    benchmark::DoNotOptimize(common::ToCp936(text));
  }
}
BENCHMARK(BM_TsvToText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
