// Twips to pixels at the system's DPI: 15 twips a pixel at 96, 12 at 120, 10
// at 144; halves rounded away from zero, as at 96.
#include "common/twips.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(TwipsToPixelsAtDpi, ScalesWithTheResolutionAndRoundsHalvesAwayFromZero) {
  const struct {
    int twips, dpi, pixels;
  } cases[] = {
      {15, 96, 1},     {7, 96, 0},       {8, 96, 1},      {-8, 96, -1},     {6690, 96, 446},
      {6690, 120, 558},  // 557.5
      {-6, 120, -1},     // -0.5
      {5, 120, 0},       {6690, 144, 669}, {8550, 144, 855}, {4755, 192, 634}, {0, 144, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
  for (int t = -3000; t <= 3000; ++t) ASSERT_EQ(TwipsToPixels(t, 96), TwipsToPixels(t)) << t;
  const PixelRect r = ToPixels(TwipsRect{4980, 3480, 1170, 540}, 144);
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.width, r.height}), (std::vector<int>{498, 348, 117, 54}));
}

}  // namespace
}  // namespace common
