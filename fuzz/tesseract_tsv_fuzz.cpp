// The recogniser's TSV reading on any bytes: a format error or words in
// order, none blank, with line identifiers that start at 0 and grow by at
// most one from word to word; the text assembled from them in any language
// holds every word.
#include "common/text.h"
#include "fuzz/fuzz_check.h"
#include "screen_capture/recognition/tesseract_tsv.h"
#include "screen_capture/recognition/text_assembly.h"

using namespace screen_capture;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RecognisedWords words;
  try {
    words = ParseTesseractTsv(InputBytes(data, size));
  } catch (const TsvFormatError&) {
    return 0;
  }
  long highest = -1;
  for (const RecognisedWord& w : words) {
    FUZZ_CHECK(!common::TrimSpaces(w.text).empty());
    FUZZ_CHECK(w.line_id >= 0 && w.line_id <= highest + 1);
    if (w.line_id > highest) highest = w.line_id;
  }
  for (int digit : {1, 3}) {
    const common::Text text = AssembleText(words, digit);
    if (text.empty()) continue;  // too many lines: no text at all
    size_t from = 0;
    for (const RecognisedWord& w : words) {
      const size_t at = text.find(w.text, from);
      FUZZ_CHECK(at != common::Text::npos);
      from = at + w.text.size();
    }
  }
  return 0;
}
