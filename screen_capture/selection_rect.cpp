// Normalises a drag to the rectangle it covers.
#include "screen_capture/selection_rect.h"

#include <algorithm>

namespace screen_capture {

CaptureRect NormalisedRect(ScreenPoint press, ScreenPoint release) {
  CaptureRect r;
  r.left = std::min(press.x, release.x);
  r.top = std::min(press.y, release.y);
  r.width = std::max(press.x, release.x) - r.left;
  r.height = std::max(press.y, release.y) - r.top;
  return r;
}

}  // namespace screen_capture
