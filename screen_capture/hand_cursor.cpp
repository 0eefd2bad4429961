// The pointing hand as a picture of characters: '#' black, '.' white,
// anything else transparent; turned into the AND and XOR masks of a cursor.
#include "screen_capture/hand_cursor.h"

#include <cstdint>

namespace screen_capture {

namespace {
constexpr int kSize = 32;
constexpr int kHotX = 6, kHotY = 0;

// clang-format off
constexpr const char* kHand[kSize] = {
    "     ##                         ",
    "    #..#                        ",
    "    #..#                        ",
    "    #..#                        ",
    "    #..#                        ",
    "    #..###                      ",
    "    #..#..###                   ",
    "    #..#..#..##                 ",
    "    #..#..#..#.#                ",
    " ## #..#..#..#..#               ",
    "#..##........#..#               ",
    "#...#...........#               ",
    " #..............#               ",
    "  #.............#               ",
    "  #.............#               ",
    "   #............#               ",
    "   #...........#                ",
    "    #..........#                ",
    "    #.........#                 ",
    "     #........#                 ",
    "     #........#                 ",
    "     ##########                 ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};
// clang-format on
}  // namespace

HCURSOR CreateHandCursor(HINSTANCE instance) {
  constexpr int kBytesPerRow = kSize / 8;
  uint8_t and_mask[kSize * kBytesPerRow];
  uint8_t xor_mask[kSize * kBytesPerRow] = {};
  for (auto& b : and_mask) b = 0xFF;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      char c = kHand[y][x];
      if (c != '#' && c != '.') continue;
      uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
      and_mask[y * kBytesPerRow + x / 8] &= static_cast<uint8_t>(~bit);
      if (c == '.') xor_mask[y * kBytesPerRow + x / 8] |= bit;
    }
  }
  return CreateCursor(instance, kHotX, kHotY, kSize, kSize, and_mask, xor_mask);
}

}  // namespace screen_capture
