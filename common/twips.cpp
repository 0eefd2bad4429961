// Twips to pixels and centring.
#include "common/twips.h"

namespace common {

int TwipsToPixels(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

PixelRect ToPixels(const TwipsRect& r) {
  return PixelRect{TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width), TwipsToPixels(r.height)};
}

Point CentredOn(int screen_width, int screen_height, int width, int height) {
  return Point{(screen_width - width) / 2, (screen_height - height) / 2};
}

}  // namespace common
