// The copy of a capture that Snipz hands to Tesseract.
#pragma once

#include "screen_capture/picture/gray_picture.h"
#include "screen_capture/recognition/recognition_options.h"

namespace screen_capture {

// The capture's gray levels, as dark text on a light ground, enlarged when
// its text lines are small (as the options say).
GrayPicture PrepareForRecognition(const GrayPicture& capture, const RecognitionOptions& options);

}  // namespace screen_capture
