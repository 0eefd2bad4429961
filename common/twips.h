// Window layouts as the form designer gives them, in twips, and their pixels
// at 96 dots per inch (15 twips a pixel); centring a window on the screen.
#pragma once

namespace common {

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

// The same at another screen resolution (dots per inch; 1440 twips an inch),
// for a program that scales its own layout to the system's DPI setting.
int TwipsToPixels(int twips, int dpi);
PixelRect ToPixels(const TwipsRect& r, int dpi);

// The top-left corner that centres a window of the given size on a screen.
struct Point {
  int x, y;
};
Point CentredOn(int screen_width, int screen_height, int width, int height);

}  // namespace common
