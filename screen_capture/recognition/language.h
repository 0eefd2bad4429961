// The command line's language digit as the recognisers name the language.
#pragma once

#include <optional>
#include <string>

namespace screen_capture {

// 2052 (Chinese, simplified), 1028 (Chinese, traditional), 9 (English) or 17
// (Japanese) for digits 1 to 4; none for any other digit: no recognition.
std::optional<int> RecognitionLanguageId(int digit);

// Tesseract's trained-data name for a language identifier above; empty for an
// identifier it has none for.
std::string TesseractLanguage(int language_id);

// English text puts a space before each word; Chinese and Japanese run the
// words together.
bool SpacesBetweenWords(int digit);

}  // namespace screen_capture
