// The project's UTF-16 text as the wide-character Windows calls take it.
#pragma once

#include <windows.h>

#include "common/text.h"

namespace installer {

inline const wchar_t* Wide(const common::Text& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
inline common::Text FromWide(const wchar_t* s, size_t n) { return common::Text(reinterpret_cast<const char16_t*>(s), n); }

}  // namespace installer
