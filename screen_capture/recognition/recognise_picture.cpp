// Runs one recogniser over the captured picture; every failure means no text.
#include "screen_capture/recognition/recognise_picture.h"

#include "common/codepage.h"
#include "screen_capture/recognition/language.h"
#include "screen_capture/recognition/text_assembly.h"

namespace screen_capture {

common::Text RecognisePicture(Recogniser* recogniser, const common::Text& picture_path, int digit) {
  if (!recogniser) return {};
  try {
    recogniser->Open(picture_path);
    if (auto language = RecognitionLanguageId(digit)) recogniser->Recognise(*language);
    RecognisedWords words = recogniser->Words();
    recogniser->Close();
    return AssembleText(words, digit);
  } catch (...) {
    try {
      recogniser->Close();
    } catch (...) {
    }
    return {};
  }
}

std::optional<std::string> RecognisedFileContent(Recogniser* recogniser, const common::Text& picture_path, int digit) {
  common::Text text = RecognisePicture(recogniser, picture_path, digit);
  if (text.empty()) return std::nullopt;
  return common::ToCp936(text);
}

}  // namespace screen_capture
