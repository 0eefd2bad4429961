// Otsu's threshold over the gray histogram, then the row profile of the text pixels.
#include "screen_capture/picture/text_lines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace screen_capture {

namespace {

constexpr int kLeastLineHeight = 3;

// The level t that maximises the between-class variance of [0, t] and (t, 255].
int OtsuThreshold(const std::array<std::uint64_t, 256>& histogram, std::uint64_t total) {
  double sum_all = 0;
  for (int i = 0; i < 256; ++i) sum_all += static_cast<double>(i) * histogram[i];
  double sum_below = 0, best = -1;
  std::uint64_t below = 0;
  int threshold = 127;
  for (int t = 0; t < 256; ++t) {
    below += histogram[t];
    sum_below += static_cast<double>(t) * histogram[t];
    if (below == 0) continue;
    const std::uint64_t above = total - below;
    if (above == 0) break;
    const double mean_below = sum_below / below, mean_above = (sum_all - sum_below) / above;
    const double between = static_cast<double>(below) * above * (mean_below - mean_above) * (mean_below - mean_above);
    if (between > best) {
      best = between;
      threshold = t;
    }
  }
  return threshold;
}

}  // namespace

TextLines MeasureTextLines(const GrayPicture& picture) {
  TextLines lines;
  if (picture.width <= 0 || picture.height <= 0) return lines;
  std::array<std::uint64_t, 256> histogram{};
  for (std::uint8_t v : picture.pixels) ++histogram[v];
  const std::uint64_t total = picture.pixels.size();
  const int threshold = OtsuThreshold(histogram, total);
  std::uint64_t dark = 0;
  for (int i = 0; i <= threshold; ++i) dark += histogram[i];
  if (dark == 0 || dark == total) return lines;  // one level only: no text
  lines.dark_text = dark < total - dark;

  std::vector<int> heights;
  int band = 0;
  for (int y = 0; y <= picture.height; ++y) {
    bool text_row = false;
    for (int x = 0; y < picture.height && x < picture.width && !text_row; ++x)
      text_row = (picture.At(x, y) <= threshold) == lines.dark_text;
    if (text_row) {
      ++band;
    } else {
      if (band >= kLeastLineHeight) heights.push_back(band);
      band = 0;
    }
  }
  if (heights.empty()) return lines;
  lines.count = static_cast<int>(heights.size());
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
  lines.median_height = heights[heights.size() / 2];
  return lines;
}

}  // namespace screen_capture
