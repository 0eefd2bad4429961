// Joins recognised words into the text Snipz writes, line by line.
#pragma once

#include "common/text.h"
#include "screen_capture/recognition/recognised_word.h"

namespace screen_capture {

// The most lines the text may hold (numbered 0 to 500).
constexpr long kMaxTextLines = 501;

// A new line starts at each word whose line identifier is above 0 and above
// the previous word's; English words (digit 3) each get a space before them,
// others none. Every line, the first included, is preceded by CR LF, so the
// text begins with a line break and has none at its end. No words, or more
// than kMaxTextLines lines, give the empty text: nothing is written then.
common::Text AssembleText(const RecognisedWords& words, int digit);

}  // namespace screen_capture
