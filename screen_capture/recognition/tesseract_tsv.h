// Reads the words out of Tesseract's TSV output.
#pragma once

#include <stdexcept>
#include <string_view>

#include "screen_capture/recognition/recognised_word.h"

namespace screen_capture {

struct TsvFormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The word rows (level 5) in order, blank words left out. Each distinct
// block/paragraph/line gets the next line identifier, from 0, in the order
// the lines first appear. Input is UTF-8 with a header row; a missing header
// or a word row with too few columns throws TsvFormatError.
RecognisedWords ParseTesseractTsv(std::string_view utf8);

}  // namespace screen_capture
