// The recogniser seam: the calls Snipz makes on a text recogniser, whichever
// engine stands behind it (MODI where it is installed, Tesseract elsewhere).
#pragma once

#include <stdexcept>

#include "common/text.h"
#include "screen_capture/recognition/recognised_word.h"

namespace screen_capture {

// Any failure of a recogniser: it cannot start, open the picture or recognise.
struct RecognitionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Recogniser {
 public:
  virtual ~Recogniser() = default;
  // Opens the picture file.
  virtual void Open(const common::Text& picture_path) = 0;
  // Recognises the open picture in a language (2052, 1028, 9 or 17). Not
  // called when no language was requested.
  virtual void Recognise(int language_id) = 0;
  // The words of the picture's first page in reading order.
  virtual RecognisedWords Words() = 0;
  // Closes the picture without saving anything; safe to call after a failure.
  virtual void Close() = 0;
};

}  // namespace screen_capture
