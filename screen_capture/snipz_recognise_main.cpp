// snipz_recognise PICTURE DIGIT: Snipz's recognition step after the capture,
// run natively on a picture file. Prints, as UTF-8, the text Snipz would
// write to c:\QOCR.txt (its code page 936 bytes read back), or nothing with
// exit status 1 when Snipz would write no file.
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "common/codepage.h"
#include "common/numbers.h"
#include "common/text.h"
#include "screen_capture/recognition/recognise_picture.h"
#include "screen_capture/recognition/tesseract_recogniser.h"

int main(int argc, char** argv) {
  using namespace screen_capture;
  if (argc != 3) {
    std::cerr << "usage: snipz_recognise PICTURE DIGIT\n"
                 "  DIGIT: 1 simplified Chinese, 2 traditional Chinese, 3 English, 4 Japanese\n"
                 "  tesseract is the program SNIPZ_TESSERACT names, else tesseract on PATH\n";
    return 2;
  }
  // The digit as Snipz reads it: the numeric value of the last character.
  const common::Text digit_text = common::FromUtf8(argv[2]);
  const int digit = digit_text.empty() ? 0 : static_cast<int>(common::NumericValue(digit_text.substr(digit_text.size() - 1)));

  // Natively there is no MODI: Tesseract or nothing, as on a machine without Office's imaging.
  std::unique_ptr<Recogniser> recogniser = TesseractRecogniser::IfFound();
  std::optional<std::string> content = RecognisedFileContent(recogniser.get(), common::FromUtf8(argv[1]), digit);
  if (!content) return 1;
  const std::string utf8 = common::ToUtf8(common::FromCp936(*content));
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
