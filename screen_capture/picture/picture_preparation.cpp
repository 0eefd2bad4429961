// Gray levels, polarity and size decided from the measured text lines.
#include "screen_capture/picture/picture_preparation.h"

#include "screen_capture/picture/text_lines.h"
#include "screen_capture/picture/upscale.h"

namespace screen_capture {

GrayPicture PrepareForRecognition(const GrayPicture& capture, const RecognitionOptions& options) {
  const TextLines lines = MeasureTextLines(capture);
  GrayPicture prepared = capture;
  if (lines.count > 0 && !lines.dark_text && options.dark_text_on_light)
    for (auto& level : prepared.pixels) level = static_cast<std::uint8_t>(255 - level);
  const long long enlarged_pixels = static_cast<long long>(capture.width) * capture.height * options.upscale_factor *
                                    options.upscale_factor;
  if (lines.count > 0 && lines.median_height < options.upscale_below_line_height &&
      enlarged_pixels <= kMaxUpscaledPixels)
    return Upscale(prepared, options.upscale_factor, options.upscale_filter);
  return prepared;
}

}  // namespace screen_capture
