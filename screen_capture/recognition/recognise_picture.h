// The recognition step of a capture: picture in, assembled text out.
#pragma once

#include <optional>
#include <string>

#include "common/text.h"
#include "screen_capture/recognition/recogniser.h"

namespace screen_capture {

// Opens the picture, recognises it in the digit's language (skipped for a
// digit without one), assembles the words and closes. No recogniser, any
// failure, or more lines than the text holds give the empty text.
common::Text RecognisePicture(Recogniser* recogniser, const common::Text& picture_path, int digit);

// The recognition step of Snipz after the capture: the bytes it writes to its
// text file (the text in code page 936), or nothing when the text is empty
// and no file is written.
std::optional<std::string> RecognisedFileContent(Recogniser* recogniser, const common::Text& picture_path, int digit);

}  // namespace screen_capture
