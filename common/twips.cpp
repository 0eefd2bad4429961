// Twips to pixels and centring.
#include "common/twips.h"

namespace common {

int TwipsToPixels(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

PixelRect ToPixels(const TwipsRect& r) {
  return PixelRect{TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width), TwipsToPixels(r.height)};
}

int TwipsToPixels(int twips, int dpi) {
  constexpr long kTwipsPerInch = 1440;
  const long scaled = static_cast<long>(twips) * dpi;
  const long whole = (scaled >= 0 ? scaled + kTwipsPerInch / 2 : -scaled + kTwipsPerInch / 2) / kTwipsPerInch;
  return static_cast<int>(scaled >= 0 ? whole : -whole);
}

PixelRect ToPixels(const TwipsRect& r, int dpi) {
  return PixelRect{TwipsToPixels(r.left, dpi), TwipsToPixels(r.top, dpi), TwipsToPixels(r.width, dpi),
                   TwipsToPixels(r.height, dpi)};
}

Point CentredOn(int screen_width, int screen_height, int width, int height) {
  return Point{(screen_width - width) / 2, (screen_height - height) / 2};
}

}  // namespace common
