// Runs tesseract in a work folder with names relative to it, so the same
// command line serves a Windows tesseract.exe, a Linux tesseract natively
// and, under Wine, a Linux one started by Snipz.exe.
#include "screen_capture/recognition/tesseract_recogniser.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>

#include "screen_capture/picture/gray_picture.h"
#include "screen_capture/picture/picture_preparation.h"
#include "screen_capture/recognition/language.h"
#include "screen_capture/recognition/recognition_time_limit.h"
#include "screen_capture/recognition/tesseract_program.h"
#include "screen_capture/recognition/tesseract_tsv.h"

namespace screen_capture {

namespace {

constexpr int kPollMs = 20;

bool ReadWholeFile(const std::filesystem::path& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *bytes = std::move(s).str();
  return !in.bad();
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw RecognitionError("cannot write the prepared picture");
}

// Tesseract writes the TSV header when it starts and the page's rows (at
// least the page row itself) once recognition is done: the output is whole
// when it holds a row after the header and ends a row.
bool HoldsPageRows(const std::string& bytes) {
  size_t header_end = bytes.find('\n');
  return header_end != std::string::npos && header_end + 1 < bytes.size() && bytes.back() == '\n';
}

// Waits for tesseract's TSV output. Where the program's end is visible, a
// failure status ends the wait at once and a clean end must leave whole
// output. Where it is not (under Wine, a Linux tesseract), the output counts
// as complete when whole and unchanged over one poll. Past the time limit the
// program is stopped and the recognition fails.
std::string WaitForOutput(RunningProgram& program, const std::filesystem::path& tsv_path, int limit_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  std::string previous;
  for (;;) {
    std::optional<int> status = program.WaitForEnd(kPollMs);
    if (status && *status != 0) throw RecognitionError("tesseract failed");
    std::string bytes;
    if (status) {
      if (ReadWholeFile(tsv_path, &bytes) && HoldsPageRows(bytes)) return bytes;
      throw RecognitionError("tesseract ended without its output");
    }
    if (!program.EndVisible()) {
      if (ReadWholeFile(tsv_path, &bytes) && HoldsPageRows(bytes)) {
        if (bytes == previous) return bytes;
        previous = std::move(bytes);
      } else {
        previous.clear();
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      program.Stop();
      throw RecognitionError("tesseract gave no output in time");
    }
  }
}

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

std::unique_ptr<TesseractRecogniser> TesseractRecogniser::IfFound(RecognitionOptions options) {
  std::filesystem::path program = FindTesseract();
  if (program.empty()) return nullptr;
  return std::make_unique<TesseractRecogniser>(PlatformProgramRunner(), std::move(program), options);
}

TesseractRecogniser::TesseractRecogniser(std::unique_ptr<ProgramRunner> runner, std::filesystem::path program,
                                         RecognitionOptions options)
    : runner_(std::move(runner)), program_(std::move(program)), options_(options) {}

TesseractRecogniser::~TesseractRecogniser() { Close(); }

void TesseractRecogniser::Open(const common::Text& picture_path) {
  Close();
  words_.clear();
  std::string capture;
  if (!ReadWholeFile(std::filesystem::path(picture_path), &capture)) throw RecognitionError("cannot open the picture");
  std::error_code ec;
  work_folder_ = std::filesystem::temp_directory_path(ec);
  if (ec) throw RecognitionError("no temporary folder");
  base_name_ = "snipz_ocr_" + std::to_string(runner_->ProcessId());
  try {
    if (options_.prepare) {
      GrayPicture prepared = PrepareForRecognition(DecodePicture(capture), options_);
      picture_pixels_ = static_cast<long long>(prepared.width) * prepared.height;
      picture_name_ = base_name_ + ".png";
      WriteWholeFile(work_folder_ / picture_name_, EncodePng(prepared));
    } else {
      GrayPicture plain = DecodePicture(capture);
      picture_pixels_ = static_cast<long long>(plain.width) * plain.height;
      picture_name_ = base_name_ + ".jpg";
      WriteWholeFile(work_folder_ / picture_name_, capture);
    }
  } catch (const PictureError& e) {
    base_name_.clear();
    throw RecognitionError(e.what());
  }
}

std::vector<std::string> TesseractRecogniser::Arguments(const std::string& language) const {
  return {picture_name_, base_name_, "-l", language, "--psm", std::to_string(options_.page_segmentation_mode), "tsv"};
}

void TesseractRecogniser::Recognise(int language_id) {
  if (base_name_.empty()) throw RecognitionError("no picture open");
  std::string language = TesseractLanguage(language_id);
  if (language.empty()) throw RecognitionError("no Tesseract language for this identifier");
  const std::filesystem::path tsv = work_folder_ / (base_name_ + ".tsv");
  RemoveQuietly(tsv);
  EnvironmentVariables environment;
  if (options_.single_thread) environment.emplace_back("OMP_THREAD_LIMIT", "1");
  std::unique_ptr<RunningProgram> program =
      runner_->Start(program_, Arguments(language), work_folder_, environment);
  if (!program) throw RecognitionError("cannot start tesseract");
  words_ = ParseTesseractTsv(WaitForOutput(*program, tsv, RecognitionTimeLimitMs(picture_pixels_)));
}

RecognisedWords TesseractRecogniser::Words() { return words_; }

void TesseractRecogniser::Close() {
  if (base_name_.empty()) return;
  RemoveQuietly(work_folder_ / picture_name_);
  RemoveQuietly(work_folder_ / (base_name_ + ".tsv"));
  base_name_.clear();
}

}  // namespace screen_capture
