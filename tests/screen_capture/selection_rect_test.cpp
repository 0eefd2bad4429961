// A drag in any of the four directions captures the same rectangle.
#include "screen_capture/selection_rect.h"

#include <gtest/gtest.h>

namespace screen_capture {
namespace {

TEST(SnipzSelection, EveryDragDirectionGivesTheSameRectangle) {
  const CaptureRect expected{100, 50, 600, 120};
  struct Drag {
    const char* name;
    ScreenPoint press, release;
  } drags[] = {
      {"upper left to lower right", {100, 50}, {700, 170}},
      {"lower right to upper left", {700, 170}, {100, 50}},
      {"lower left to upper right", {100, 170}, {700, 50}},
      {"upper right to lower left", {700, 50}, {100, 170}},
  };
  for (const auto& d : drags) {
    SCOPED_TRACE(d.name);
    EXPECT_EQ(NormalisedRect(d.press, d.release), expected);
  }
}

TEST(SnipzSelection, AClickWithoutMovingIsAnEmptyRectangle) {
  EXPECT_EQ(NormalisedRect({30, 40}, {30, 40}), (CaptureRect{30, 40, 0, 0}));
}

}  // namespace
}  // namespace screen_capture
