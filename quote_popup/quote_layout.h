// The quote window's layout: the form's sizes in twips, as the form designer
// gives them (their pixels through common/twips.h).
#pragma once

#include "common/twips.h"

namespace quote_popup {

using common::CentredOn;
using common::kTwipsPerPixel;
using common::PixelRect;
using common::Point;
using common::ToPixels;
using common::TwipsRect;
using common::TwipsToPixels;

// The window (its size), the text box and the two click areas, in twips.
inline constexpr TwipsRect kWindowTwips{0, 0, 7290, 2745};
inline constexpr TwipsRect kText1Twips{225, 630, 6810, 1410};
inline constexpr TwipsRect kLabel2Twips{5940, 2250, 1140, 285};  // "复制信息": copy and close
inline constexpr TwipsRect kLabel1Twips{6525, 45, 645, 240};     // the cross: close

}  // namespace quote_popup
