// How tall the lines of text in a capture are, measured on its gray levels.
#pragma once

#include "screen_capture/picture/gray_picture.h"

namespace screen_capture {

struct TextLines {
  int count = 0;           // bands of rows holding text
  int median_height = 0;   // their middle height in pixels; 0 when none
  bool dark_text = true;   // text darker than its background
};

// Splits the gray levels into background and text at the level that best
// separates the two (Otsu's method); the smaller share is the text. Rows
// holding text pixels form bands, one per line of text as long as lines do
// not touch; bands under three rows are specks, not text.
TextLines MeasureTextLines(const GrayPicture& picture);

}  // namespace screen_capture
