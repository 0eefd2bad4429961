// One word the recogniser found: its text and the identifier of its line.
#pragma once

#include <vector>

#include "common/text.h"

namespace screen_capture {

struct RecognisedWord {
  common::Text text;
  long line_id = 0;
  bool operator==(const RecognisedWord& o) const { return text == o.text && line_id == o.line_id; }
};

using RecognisedWords = std::vector<RecognisedWord>;

}  // namespace screen_capture
