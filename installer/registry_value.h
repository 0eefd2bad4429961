// A registry value's data as RegQueryStringValue gives it back as text.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/text.h"

namespace installer {

inline constexpr uint32_t kRegSz = 1;
inline constexpr uint32_t kRegBinary = 3;

// REG_SZ: the UTF-16 text up to its first NUL. REG_BINARY: the decimal text of
// a signed 16-bit integer that starts at 0 and receives at most the value's
// first two bytes (little-endian), however long the value is. Other types:
// empty. `data` is the value's raw bytes.
common::Text RegistryValueText(uint32_t type, std::string_view data);

}  // namespace installer
