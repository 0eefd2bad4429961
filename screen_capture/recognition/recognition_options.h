// How Snipz prepares a capture for Tesseract and what it asks of it, with the
// figures that chose each setting: 288 rendered captures of simplified and
// traditional Chinese, English, Japanese, mixed text and prices, 12 to 32 px,
// regular and bold, both polarities, one line or several (make bench renders
// and measures them again). Character error rate over all characters, and
// the share of captures that gave no text at all:
//   the JPEG as saved, mode 3 (before)                   5.6 %, 6.2 % empty
//   the JPEG as saved, mode 6                            1.4 %, none empty
//   gray copy, mode 6                                    1.2 %
//   gray copy, light text turned dark, alone             1.2 % (no change)
//   gray copy, always enlarged 2x (cubic)                1.1 %: 14 px 1.4 -> 0.6 %,
//                                                        but 32 px 0.6 -> 1.2 %
//   gray, light text turned dark, 2x below 16 px lines   0.9 %, none empty
// Enlarged small light-on-dark text sometimes came back as one wrong
// character; turned dark first it did not. The line-height threshold is flat
// between 15 and 20 px; bilinear, cubic and Lanczos enlargement differ by
// less than 0.1 %.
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
  // Light text on a dark ground is turned into dark text on a light one.
  bool dark_text_on_light = true;
  // Captures whose lines of text are under this many pixels high are
  // enlarged by upscale_factor.
  int upscale_below_line_height = 16;
  int upscale_factor = 2;
  UpscaleFilter upscale_filter = UpscaleFilter::kCatmullRom;
  // One thread per tesseract run: on a busy machine its worker threads
  // mostly wait for each other (0.6 s instead of 1.2 s for a 600 x 120
  // capture here, the same CPU time).
  bool single_thread = true;
};

// Enlarged pictures stay under this many pixels: tesseract's time grows with
// the pixels (about 6 us of CPU each on dense text), and a large capture is
// not made of small text alone.
inline constexpr long long kMaxUpscaledPixels = 2LL << 20;

}  // namespace screen_capture
