// The capture window's pointing-hand cursor, drawn by us.
#pragma once

#include <windows.h>

namespace screen_capture {

// A 32 x 32 monochrome hand pointing up, its hot spot at the fingertip (6, 0).
HCURSOR CreateHandCursor(HINSTANCE instance);

}  // namespace screen_capture
