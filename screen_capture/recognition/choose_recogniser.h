// Picks the recogniser this machine has, at run time.
#pragma once

#include <memory>

#include "screen_capture/recognition/recogniser.h"

namespace screen_capture {

// MODI when its document class is registered; else Tesseract when found (the
// program SNIPZ_TESSERACT names, tesseract.exe beside Snipz.exe, or on PATH);
// else none (null), which means no text.
std::unique_ptr<Recogniser> ChooseRecogniser();

}  // namespace screen_capture
