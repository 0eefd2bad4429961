// Gray levels, then the size decision from the measured line height.
#include "screen_capture/picture/picture_preparation.h"

#include "screen_capture/picture/text_lines.h"
#include "screen_capture/picture/upscale.h"

namespace screen_capture {

GrayPicture PrepareForRecognition(const GrayPicture& capture, const RecognitionOptions& options) {
  const TextLines lines = MeasureTextLines(capture);
  const long long enlarged_pixels = static_cast<long long>(capture.width) * capture.height * options.upscale_factor *
                                    options.upscale_factor;
  if (lines.count > 0 && lines.median_height < options.upscale_below_line_height &&
      enlarged_pixels <= kMaxUpscaledPixels)
    return Upscale(capture, options.upscale_factor, options.upscale_filter);
  return capture;
}

}  // namespace screen_capture
