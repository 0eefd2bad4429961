// Where the tesseract program is on this machine.
#pragma once

#include <filesystem>

namespace screen_capture {

// Names the tesseract program to use. On Windows a Windows path; under Wine a
// Linux program such as Z:\usr\bin\tesseract works too.
inline constexpr char kTesseractVariable[] = "SNIPZ_TESSERACT";

// The program SNIPZ_TESSERACT names (when set, only that one); else, on
// Windows, tesseract.exe beside this program, then tesseract.exe on PATH;
// elsewhere tesseract on PATH. Empty when there is none.
std::filesystem::path FindTesseract();

}  // namespace screen_capture
