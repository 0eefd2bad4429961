// How Snipz prepares a capture for Tesseract and what it asks of it, with the
// figures that chose each setting (rendered captures of simplified and
// traditional Chinese, English, Japanese, mixed text and prices, 12 to 32 px;
// `make bench` measures them again).
#pragma once

#include "screen_capture/picture/upscale.h"

namespace screen_capture {

struct RecognitionOptions {
  // Hand tesseract a prepared gray copy rather than the capture itself.
  bool prepare = true;
  // Tesseract's page segmentation mode. 6, one uniform block of text: its
  // default, 3, finds no text block in some one-line captures and returns
  // nothing for them.
  int page_segmentation_mode = 6;
  // Captures whose lines of text are under this many pixels high are
  // enlarged by upscale_factor.
  int upscale_below_line_height = 0;
  int upscale_factor = 2;
  UpscaleFilter upscale_filter = UpscaleFilter::kCatmullRom;
  // One thread per tesseract run: on a busy machine its worker threads
  // mostly wait for each other.
  bool single_thread = true;
};

// Enlarged pictures stay under this many pixels.
inline constexpr long long kMaxUpscaledPixels = 16LL << 20;

}  // namespace screen_capture
