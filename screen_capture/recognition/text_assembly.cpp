// Text assembly shared by every recogniser backend.
#include "screen_capture/recognition/text_assembly.h"

#include <vector>

#include "screen_capture/recognition/language.h"

namespace screen_capture {

common::Text AssembleText(const RecognisedWords& words, int digit) {
  if (words.empty()) return {};
  const bool spaced = SpacesBetweenWords(digit);
  std::vector<common::Text> lines(1);
  long previous_id = 0;
  for (const auto& word : words) {
    if (word.line_id > 0 && word.line_id > previous_id) {
      if (static_cast<long>(lines.size()) == kMaxTextLines) return {};
      lines.emplace_back();
    }
    if (spaced) lines.back() += u' ';
    lines.back() += word.text;
    previous_id = word.line_id;
  }
  common::Text text;
  for (const auto& line : lines) {
    text += u"\r\n";
    text += line;
  }
  return text;
}

}  // namespace screen_capture
