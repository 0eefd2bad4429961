// A picture as 8-bit gray levels, read from and written to file bytes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace screen_capture {

struct PictureError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Row after row, one byte per pixel, 0 black to 255 white.
struct GrayPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  std::uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Decodes a JPEG (as Snipz saves its capture) or a PNG to its gray levels: a
// JPEG's luma channel as stored, a colour PNG's luma computed. The same
// decoder in every build, without its SIMD paths, so Snipz.exe and the native
// command see the same gray levels from the same file. Throws PictureError on
// anything it cannot read, and for pictures over kMaxPictureSide on a side.
GrayPicture DecodePicture(std::string_view file_bytes);

// The picture as an 8-bit gray PNG file's bytes (lossless).
std::string EncodePng(const GrayPicture& picture);

// Larger than any screen or screens side by side; bounds the memory a picture takes.
inline constexpr int kMaxPictureSide = 1 << 15;

}  // namespace screen_capture
