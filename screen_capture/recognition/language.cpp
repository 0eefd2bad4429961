// Language digits, identifiers and Tesseract's language names, in one table.
#include "screen_capture/recognition/language.h"

namespace screen_capture {

namespace {
struct LanguageRow {
  int digit;
  int language_id;
  const char* tesseract;
};
constexpr LanguageRow kLanguages[] = {
    {1, 2052, "chi_sim"},
    {2, 1028, "chi_tra"},
    {3, 9, "eng"},
    {4, 17, "jpn"},
};
constexpr int kEnglishDigit = 3;
}  // namespace

std::optional<int> RecognitionLanguageId(int digit) {
  for (const auto& row : kLanguages)
    if (row.digit == digit) return row.language_id;
  return std::nullopt;
}

std::string TesseractLanguage(int language_id) {
  for (const auto& row : kLanguages)
    if (row.language_id == language_id) return row.tesseract;
  return {};
}

bool SpacesBetweenWords(int digit) { return digit == kEnglishDigit; }

}  // namespace screen_capture
