// The number rules on any text: its numeric value, the number texts and
// format patterns of that value, and its conversions to whole numbers and to
// single precision. A double's number text reads back to the same text.
#include "common/numbers.h"
#include "common/script_error.h"
#include "fuzz/fuzz_check.h"

using common::Text;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Text text = common::FromUtf8(InputBytes(data, size));
  double value;
  try {
    value = common::NumericValue(text);
  } catch (const common::ScriptError&) {
    return 0;  // Overflow: a magnitude beyond the double range
  }
  FUZZ_CHECK(value == value);  // never NaN
  const Text shown = common::DoubleText(value);
  FUZZ_CHECK(common::DoubleText(common::NumericValue(shown)) == shown);
  for (const char16_t* pattern : {u"0", u"0.0", u"0.00", u"0.000", u"0000"}) common::FormatDouble(value, pattern);
  try {
    common::ToLong(value);
  } catch (const common::ScriptError&) {
  }
  try {
    common::ToInteger(value);
  } catch (const common::ScriptError&) {
  }
  try {
    const float single = common::ToSingle(value);
    common::SingleText(single);
    for (const char16_t* pattern : {u"0", u"0.0", u"0.00", u"0.000", u"0000"}) common::FormatSingle(single, pattern);
  } catch (const common::ScriptError&) {
  }
  return 0;
}
