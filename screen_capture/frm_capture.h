// The capture window: the frozen screen, the rubber band and the release path.
#pragma once

#include <windows.h>

namespace screen_capture {

// Shows the frozen screen, lets the user drag a rectangle and, on release,
// captures, saves, recognises in the digit's language and writes the text.
// Returns when the window has closed (release finished or Escape).
void RunCaptureWindow(HINSTANCE instance, int language_digit);

}  // namespace screen_capture
