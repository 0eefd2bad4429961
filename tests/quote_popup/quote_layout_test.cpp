// The quote window's twips layout in pixels at 96 dpi, its click areas and centring.
#include <gtest/gtest.h>

#include "quote_popup/quote_layout.h"

using namespace quote_popup;

TEST(QuoteLayout, FormSizesBecomeThePixelsTheWindowIsDrawnAt) {
  struct Case { TwipsRect twips; PixelRect pixels; } cases[] = {
      {kWindowTwips, {0, 0, 486, 183}},
      {kText1Twips, {15, 42, 454, 94}},
      {kLabel2Twips, {396, 150, 76, 19}},
      {kLabel1Twips, {435, 3, 43, 16}},
  };
  for (const auto& c : cases) {
    PixelRect p = ToPixels(c.twips);
    EXPECT_EQ(p.left, c.pixels.left);
    EXPECT_EQ(p.top, c.pixels.top);
    EXPECT_EQ(p.width, c.pixels.width);
    EXPECT_EQ(p.height, c.pixels.height);
  }
  EXPECT_EQ(TwipsToPixels(7), 0);   // under half a pixel
  EXPECT_EQ(TwipsToPixels(8), 1);   // half a pixel or more
  EXPECT_EQ(TwipsToPixels(-8), -1);
}

TEST(QuoteLayout, ClickAreasLieInsideTheWindowAndApartFromTheTextBox) {
  const PixelRect window = ToPixels(kWindowTwips);
  const PixelRect text = ToPixels(kText1Twips);
  for (const PixelRect& label : {ToPixels(kLabel1Twips), ToPixels(kLabel2Twips)}) {
    EXPECT_TRUE(window.Contains(label.left, label.top));
    EXPECT_TRUE(window.Contains(label.left + label.width - 1, label.top + label.height - 1));
    EXPECT_FALSE(text.Contains(label.left, label.top));
    EXPECT_FALSE(text.Contains(label.left + label.width - 1, label.top + label.height - 1));
  }
  const PixelRect cross = ToPixels(kLabel1Twips);
  EXPECT_TRUE(cross.Contains(cross.left, cross.top));
  EXPECT_FALSE(cross.Contains(cross.left + cross.width, cross.top));  // right edge excluded
}

TEST(QuoteLayout, CentresOnTheScreen) {
  Point p = CentredOn(1024, 768, 486, 183);
  EXPECT_EQ(p.x, 269);
  EXPECT_EQ(p.y, 292);
}
