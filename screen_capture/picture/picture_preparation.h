// The copy of a capture that Snipz hands to Tesseract.
#pragma once

#include "screen_capture/picture/gray_picture.h"
#include "screen_capture/recognition/recognition_options.h"

namespace screen_capture {

// The capture's gray levels, enlarged when its text lines are small.
GrayPicture PrepareForRecognition(const GrayPicture& capture, const RecognitionOptions& options);

}  // namespace screen_capture
