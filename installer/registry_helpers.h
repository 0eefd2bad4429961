// Form1's registry helpers: reading a value as text, and writing a text value.
// Wide-character calls, so Chinese paths survive a Windows whose code page is not 936.
#pragma once

#include <windows.h>

#include "common/text.h"

namespace installer {

// A value of an open key as text (an empty name: the key's default value);
// empty when it is missing or of another type than REG_SZ or REG_BINARY.
common::Text RegQueryStringValue(HKEY hKey, const common::Text& strValueName);

// Opens strPath under hKey, reads strValue, closes the key; empty when the
// key or value is missing.
common::Text GetString(HKEY hKey, const common::Text& strPath, const common::Text& strValue);

// Opens or creates strPath under hKey and writes strData there as the REG_SZ
// value strValue. Failures are not reported.
void SaveString(HKEY hKey, const common::Text& strPath, const common::Text& strValue, const common::Text& strData);

}  // namespace installer
