// Finding tesseract on Linux: SNIPZ_TESSERACT, else on PATH.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "screen_capture/recognition/tesseract_program.h"

namespace screen_capture {

namespace {
bool IsProgram(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && access(path.c_str(), X_OK) == 0;
}
}  // namespace

std::filesystem::path FindTesseract() {
  if (const char* named = std::getenv(kTesseractVariable); named && *named)
    return IsProgram(named) ? std::filesystem::path(named) : std::filesystem::path();
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / "tesseract";
    if (end > start && IsProgram(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

}  // namespace screen_capture
