// How long Snipz lets tesseract work on a picture before it gives up.
#pragma once

namespace screen_capture {

// A floor of a few seconds for a capture of a few lines, growing with the
// picture's pixels for large captures, whose recognition takes longer.
int RecognitionTimeLimitMs(long long picture_pixels);

}  // namespace screen_capture
