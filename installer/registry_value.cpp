// Registry value data to text: strings up to their NUL, binary values as a 16-bit integer.
#include "installer/registry_value.h"

#include <string>

namespace installer {

common::Text RegistryValueText(uint32_t type, std::string_view data) {
  if (type == kRegSz) {
    common::Text text;
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
      const char16_t c = static_cast<char16_t>(static_cast<unsigned char>(data[i]) |
                                               (static_cast<unsigned char>(data[i + 1]) << 8));
      if (c == u'\0') break;
      text.push_back(c);
    }
    return text;
  }
  if (type == kRegBinary) {
    uint16_t bits = 0;
    if (!data.empty()) bits = static_cast<unsigned char>(data[0]);
    if (data.size() >= 2) bits |= static_cast<uint16_t>(static_cast<unsigned char>(data[1]) << 8);
    const std::string digits = std::to_string(static_cast<int16_t>(bits));
    return common::Text(digits.begin(), digits.end());
  }
  return common::Text();
}

}  // namespace installer
