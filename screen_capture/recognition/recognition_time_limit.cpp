// The time limit from the picture's size.
#include "screen_capture/recognition/recognition_time_limit.h"

#include <algorithm>

namespace screen_capture {

namespace {
constexpr long long kFloorMs = 5000;
constexpr long long kCeilingMs = 60000;
constexpr long long kPixelsPerMs = 100;
}  // namespace

int RecognitionTimeLimitMs(long long picture_pixels) {
  return static_cast<int>(std::clamp(std::max(0LL, picture_pixels) / kPixelsPerMs, kFloorMs, kCeilingMs));
}

}  // namespace screen_capture
