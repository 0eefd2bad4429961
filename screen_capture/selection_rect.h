// The capture rectangle from the press and release points of a drag.
#pragma once

namespace screen_capture {

struct ScreenPoint {
  long x = 0;
  long y = 0;
};

// Left/top inclusive; the right and bottom edges (left + width, top + height)
// are not part of the rectangle.
struct CaptureRect {
  long left = 0;
  long top = 0;
  long width = 0;
  long height = 0;
  bool operator==(const CaptureRect& o) const {
    return left == o.left && top == o.top && width == o.width && height == o.height;
  }
};

// The same rectangle whichever corner the drag started from.
CaptureRect NormalisedRect(ScreenPoint press, ScreenPoint release);

}  // namespace screen_capture
