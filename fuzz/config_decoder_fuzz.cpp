// The configuration decoder on any file content: the first field read as the
// platform reads it, descrambled; and any text scrambled and read back.
#include "common/codepage.h"
#include "common/text.h"
#include "fuzz/fuzz_check.h"
#include "order_service/config/config_codec.h"
#include "order_service/config/input_field.h"

using namespace order_service;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = InputBytes(data, size);
  const Text field = ReadFirstField(common::FromCp936(bytes));
  const Text decoded = DecodeCfgLine(field);
  FUZZ_CHECK(decoded.size() <= static_cast<size_t>(kCfgMaxPayloadChars));
  // What a file holds writes back to a line that reads the same.
  if (!decoded.empty()) FUZZ_CHECK(DecodeCfgLine(EncodeCfgLine(decoded, static_cast<uint32_t>(size))) == decoded);

  // Any text (as UTF-8) scrambled and descrambled is itself again.
  const Text text = common::FromUtf8(bytes);
  FUZZ_CHECK(DecodeText(HexXorEncode(text, kCfgKey1, kCfgKey2)) == text || text.size() * 4 > kHexXorMaxText);
  return 0;
}
