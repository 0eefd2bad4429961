// The time limit from the picture's size.
#include "screen_capture/recognition/recognition_time_limit.h"

#include <algorithm>

namespace screen_capture {

namespace {
// Measured with tesseract 5.3 on one core: a 600 x 120 capture of two lines
// takes 0.2 to 0.3 s of CPU, a 1920 x 1080 capture full of 16 px Chinese
// 12 s (about 6 us a pixel). The limit allows four times that per pixel,
// and never less than 5 s, which covers loading the language data from a
// cold disk. Past it the frozen screen would be up longer than anyone waits.
constexpr long long kFloorMs = 5000;
constexpr long long kCeilingMs = 120000;
constexpr long long kPixelsPerMs = 40;
}  // namespace

int RecognitionTimeLimitMs(long long picture_pixels) {
  return static_cast<int>(std::clamp(std::max(0LL, picture_pixels) / kPixelsPerMs, kFloorMs, kCeilingMs));
}

}  // namespace screen_capture
