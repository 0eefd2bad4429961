// The recognition step of a capture: picture in, assembled text out.
#pragma once

#include "common/text.h"
#include "screen_capture/recognition/recogniser.h"

namespace screen_capture {

// Opens the picture, recognises it in the digit's language (skipped for a
// digit without one), assembles the words and closes. No recogniser, any
// failure, or more lines than the text holds give the empty text.
common::Text RecognisePicture(Recogniser* recogniser, const common::Text& picture_path, int digit);

}  // namespace screen_capture
