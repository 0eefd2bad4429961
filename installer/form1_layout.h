// Form1's layout in twips, as the form designer gives it (15 twips a pixel at 96 dpi).
#pragma once

#include "common/twips.h"

namespace installer {

using common::TwipsRect;

inline constexpr int kClientWidthTwips = 6690;
inline constexpr int kClientHeightTwips = 4755;
// The outer height the "debug" switch gives the window, uncovering Text1.
inline constexpr int kDebugHeightTwips = 8550;

inline constexpr TwipsRect kCommand1Twips{4980, 3480, 1170, 540};
inline constexpr TwipsRect kFrame1Twips{360, 1800, 4095, 1695};
inline constexpr TwipsRect kList1InFrameTwips{225, 450, 3675, 960};
inline constexpr TwipsRect kText1Twips{240, 4920, 6135, 3015};
inline constexpr TwipsRect kText2Twips{420, 4320, 6030, 270};
inline constexpr TwipsRect kCommand3Twips{120, 3600, 1575, 495};
inline constexpr TwipsRect kImage2Twips{0, -60, 6705, 1440};

}  // namespace installer
