// The quote window's layout: the form's sizes in twips, as the form designer
// gives them, and their pixels at 96 dots per inch (15 twips a pixel).
#pragma once

namespace quote_popup {

inline constexpr int kTwipsPerPixel = 15;

struct TwipsRect {
  int left, top, width, height;
};
struct PixelRect {
  int left, top, width, height;
  bool Contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};

// Twips to whole pixels, rounded to the nearest pixel (the form designer's
// sizes are whole pixels but for the odd twip).
int TwipsToPixels(int twips);
PixelRect ToPixels(const TwipsRect& r);

// The window (its size), the text box and the two click areas, in twips.
inline constexpr TwipsRect kWindowTwips{0, 0, 7290, 2745};
inline constexpr TwipsRect kText1Twips{225, 630, 6810, 1410};
inline constexpr TwipsRect kLabel2Twips{5940, 2250, 1140, 285};  // "复制信息": copy and close
inline constexpr TwipsRect kLabel1Twips{6525, 45, 645, 240};     // the cross: close

// The top-left corner that centres a window of the given size on a screen.
struct Point {
  int x, y;
};
Point CentredOn(int screen_width, int screen_height, int width, int height);

}  // namespace quote_popup
