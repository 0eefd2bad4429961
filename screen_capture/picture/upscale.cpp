// Separable integer resampling: a row pass, then a column pass.
#include "screen_capture/picture/upscale.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace screen_capture {

namespace {

// Output pixel X of a factor f enlargement samples the source at
// (X + 0.5) / f - 0.5: between source pixels i and i + 1 at offset n / d
// with d = 2f. Weights of the four taps i - 1 .. i + 2, scaled by `scale`.
struct Taps {
  int first;  // source index of the first tap, relative to i
  std::array<std::int64_t, 4> weights;
};

// Catmull-Rom (a = -0.5) times 2 d^3, at distance n / d from a tap.
std::int64_t CubicWeight(std::int64_t n, std::int64_t d) {
  if (n < 0) n = -n;
  if (n <= d) return 3 * n * n * n - 5 * n * n * d + 2 * d * d * d;
  if (n < 2 * d) return -n * n * n + 5 * n * n * d - 8 * n * d * d + 4 * d * d * d;
  return 0;
}

struct Kernel {
  std::int64_t scale;
  std::vector<Taps> phases;  // one per output position modulo the factor
  std::vector<int> base;     // source index i per phase, as an offset from X / f
};

Kernel MakeKernel(int factor, UpscaleFilter filter) {
  const std::int64_t d = 2 * factor;
  Kernel k;
  k.scale = filter == UpscaleFilter::kBilinear ? d : 2 * d * d * d;
  for (int phase = 0; phase < factor; ++phase) {
    // Source position (2 phase + 1 - f) / 2f relative to the block's first pixel.
    std::int64_t numerator = 2 * phase + 1 - factor;
    int i = numerator >= 0 ? 0 : -1;
    std::int64_t n = numerator - i * d;  // offset past pixel i, 0 <= n < d
    Taps taps{i - 1, {}};
    for (int t = 0; t < 4; ++t) {
      std::int64_t distance = n - (t - 1) * d;  // from tap i - 1 + t
      taps.weights[t] = filter == UpscaleFilter::kBilinear ? std::max<std::int64_t>(0, d - std::abs(distance))
                                                           : CubicWeight(distance, d);
    }
    k.phases.push_back(taps);
  }
  return k;
}

}  // namespace

GrayPicture Upscale(const GrayPicture& picture, int factor, UpscaleFilter filter) {
  if (factor <= 1 || picture.width <= 0 || picture.height <= 0) return picture;
  const Kernel k = MakeKernel(factor, filter);
  const int w = picture.width, h = picture.height, out_w = w * factor, out_h = h * factor;

  // Rows: out_w x h, values scaled by k.scale.
  std::vector<std::int64_t> rows(static_cast<size_t>(out_w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < out_w; ++x) {
      const Taps& taps = k.phases[x % factor];
      const int first = x / factor + taps.first;
      std::int64_t sum = 0;
      for (int t = 0; t < 4; ++t) sum += taps.weights[t] * picture.At(std::clamp(first + t, 0, w - 1), y);
      rows[static_cast<size_t>(y) * out_w + x] = sum;
    }
  }
  // Columns, then back to 0..255 with rounding to nearest.
  const std::int64_t total = k.scale * k.scale;
  GrayPicture out;
  out.width = out_w;
  out.height = out_h;
  out.pixels.resize(static_cast<size_t>(out_w) * out_h);
  for (int y = 0; y < out_h; ++y) {
    const Taps& taps = k.phases[y % factor];
    const int first = y / factor + taps.first;
    for (int x = 0; x < out_w; ++x) {
      std::int64_t sum = 0;
      for (int t = 0; t < 4; ++t)
        sum += taps.weights[t] * rows[static_cast<size_t>(std::clamp(first + t, 0, h - 1)) * out_w + x];
      std::int64_t value = sum >= 0 ? (sum + total / 2) / total : 0;
      out.pixels[static_cast<size_t>(y) * out_w + x] = static_cast<std::uint8_t>(std::min<std::int64_t>(value, 255));
    }
  }
  return out;
}

}  // namespace screen_capture
