// Saving a captured picture as a JPEG file.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <olectl.h>

namespace screen_capture {

// Saves the picture's bitmap to path as a JPEG of quality 80 through GDI+.
// GDI+ that will not start or take the bitmap saves nothing, and a failed
// save is not reported (the file simply does not appear); any other failure
// shows the "错误" box with its number and description, and returns.
void SavePicture(IPicture* picture, const wchar_t* path);

}  // namespace screen_capture
