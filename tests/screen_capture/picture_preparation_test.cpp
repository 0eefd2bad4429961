// The capture's preparation for Tesseract: gray levels read and written
// losslessly, line heights measured on both polarities, exact integer
// enlargement, and enlargement only for small text.
#include "screen_capture/picture/picture_preparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "screen_capture/picture/gray_picture.h"
#include "screen_capture/picture/text_lines.h"
#include "screen_capture/picture/upscale.h"

namespace screen_capture {
namespace {

GrayPicture Filled(int width, int height, std::uint8_t level) {
  return GrayPicture{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height, level)};
}

// Paints rows [top, top + height) between columns 10 and width - 10.
void Bar(GrayPicture& p, int top, int height, std::uint8_t level) {
  ASSERT_LE(top + height, p.height);
  for (int y = top; y < top + height; ++y)
    for (int x = 10; x < p.width - 10; ++x) p.pixels[static_cast<size_t>(y) * p.width + x] = level;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SnipzGrayPicture, PngKeepsEveryLevelAndBadBytesAreRefused) {
  GrayPicture p = Filled(7, 3, 0);
  for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = static_cast<std::uint8_t>(i * 12);
  GrayPicture back = DecodePicture(EncodePng(p));
  EXPECT_EQ(back.width, 7);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.pixels, p.pixels);

  std::string png = EncodePng(p);
  for (std::string bad : {std::string(), std::string("not a picture"), png.substr(0, png.size() / 2)}) {
    EXPECT_THROW(DecodePicture(bad), PictureError) << bad.size() << " bytes";
  }
}

TEST(SnipzGrayPicture, ReadsTheSavedCaptureJpeg) {
  GrayPicture p = DecodePicture(FileBytes(std::string(SNIPZ_FIXTURES) + "/capture_600x120_english.jpg"));
  EXPECT_EQ(p.width, 600);
  EXPECT_EQ(p.height, 120);
  EXPECT_GT(p.At(2, 2), 200);  // white page around black text
}

TEST(SnipzTextLines, BandsOfTextRowsOnEitherPolarity) {
  struct Case {
    const char* what;
    std::uint8_t page, ink;
    std::vector<std::pair<int, int>> bars;  // top, height
    int count, median;
    bool dark_text;
  } cases[] = {
      {"two lines and a speck, dark on light", 250, 20, {{5, 9}, {30, 11}, {50, 2}}, 2, 11, true},
      {"three lines, light on dark", 30, 240, {{4, 12}, {24, 12}, {44, 14}}, 3, 12, false},
      {"one line touching the top edge", 255, 0, {{0, 20}}, 1, 20, true},
      {"nothing but the page", 200, 200, {}, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GrayPicture p = Filled(80, 60, c.page);
    for (auto [top, height] : c.bars) Bar(p, top, height, c.ink);
    TextLines lines = MeasureTextLines(p);
    EXPECT_EQ(lines.count, c.count);
    EXPECT_EQ(lines.median_height, c.median);
    if (c.count) {
      EXPECT_EQ(lines.dark_text, c.dark_text);
    }
  }
}

TEST(SnipzUpscale, BilinearStepAndCubicRampAreExact) {
  // A 0 | 255 step doubled: samples at -0.25, 0.25, 0.75, 1.25 of the source.
  GrayPicture step{2, 1, {0, 255}};
  GrayPicture doubled = Upscale(step, 2, UpscaleFilter::kBilinear);
  EXPECT_EQ(doubled.width, 4);
  EXPECT_EQ(doubled.height, 2);
  EXPECT_EQ(doubled.pixels, (std::vector<std::uint8_t>{0, 64, 191, 255, 0, 64, 191, 255}));

  // A cubic through four neighbours reproduces a straight ramp away from the ends.
  GrayPicture ramp{12, 2, {}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 12; ++x) ramp.pixels.push_back(static_cast<std::uint8_t>(10 + 20 * x));
  for (int factor : {2, 3}) {
    SCOPED_TRACE(factor);
    GrayPicture big = Upscale(ramp, factor, UpscaleFilter::kCatmullRom);
    ASSERT_EQ(big.width, 12 * factor);
    ASSERT_EQ(big.height, 2 * factor);
    for (int x = 2 * factor; x < 10 * factor; ++x) {
      double source_x = (x + 0.5) / factor - 0.5;
      EXPECT_EQ(big.At(x, 1), static_cast<int>(std::floor(10 + 20 * source_x + 0.5))) << "x " << x;
    }
  }
}

TEST(SnipzUpscale, CubicOvershootIsClippedToTheLevelRange) {
  GrayPicture edge{6, 1, {0, 0, 0, 255, 255, 255}};
  GrayPicture big = Upscale(edge, 2, UpscaleFilter::kCatmullRom);
  EXPECT_EQ(big.At(0, 0), 0);
  EXPECT_EQ(big.At(11, 0), 255);
  for (int x = 1; x < 12; ++x) EXPECT_LE(big.At(x - 1, 0), big.At(x, 0)) << x;  // clipped, still monotonic
}

TEST(SnipzPreparation, LightTextOnDarkBecomesDarkOnLight) {
  RecognitionOptions options;
  options.upscale_below_line_height = 0;
  GrayPicture light_on_dark = Filled(80, 60, 30);
  Bar(light_on_dark, 10, 12, 240);
  GrayPicture prepared = PrepareForRecognition(light_on_dark, options);
  EXPECT_EQ(prepared.At(0, 0), 225);
  EXPECT_EQ(prepared.At(40, 15), 15);

  GrayPicture dark_on_light = Filled(80, 60, 240);
  Bar(dark_on_light, 10, 12, 30);
  EXPECT_EQ(PrepareForRecognition(dark_on_light, options).pixels, dark_on_light.pixels);
}

TEST(SnipzPreparation, EnlargesOnlyPicturesWithSmallLines) {
  RecognitionOptions options;
  options.upscale_below_line_height = 14;
  options.upscale_factor = 2;
  struct Case {
    int line_height;
    int width;
  } cases[] = {{10, 200}, {13, 200}, {14, 100}, {30, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line_height);
    GrayPicture p = Filled(100, 120, 255);
    Bar(p, 5, c.line_height, 0);
    Bar(p, 5 + 2 * c.line_height, c.line_height, 0);
    EXPECT_EQ(PrepareForRecognition(p, options).width, c.width);
  }
  EXPECT_EQ(PrepareForRecognition(Filled(100, 60, 255), options).width, 100);  // no text: left alone
}

}  // namespace
}  // namespace screen_capture
