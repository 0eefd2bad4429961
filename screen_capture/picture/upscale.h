// Enlarging a gray picture by a whole factor, so small text reaches the size
// the recogniser reads best.
#pragma once

#include "screen_capture/picture/gray_picture.h"

namespace screen_capture {

enum class UpscaleFilter {
  kBilinear,    // straight lines between neighbouring pixels
  kCatmullRom,  // cubic through four neighbours: sharper edges, slight overshoot clipped
};

// factor x the width and height. Weights are exact integers, so every build
// gives the same pixels.
GrayPicture Upscale(const GrayPicture& picture, int factor, UpscaleFilter filter);

}  // namespace screen_capture
