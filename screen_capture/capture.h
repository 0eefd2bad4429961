// Capture of a screen region into a picture object.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <olectl.h>

namespace screen_capture {

// Copies width x height pixels from left, top of the window's client area
// (client_area) or whole window into a new bitmap, with the system palette on
// a 256-colour display, and wraps both in a picture object that owns them.
// Null when the copy cannot be made.
IPicture* CaptureRegion(HWND window, bool client_area, int left, int top, int width, int height);

}  // namespace screen_capture
