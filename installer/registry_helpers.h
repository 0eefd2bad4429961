// Form1's registry helpers: reading a value as text, and writing a text value;
// and the reads and writes of Draxel's install record.
// Wide-character calls, so Chinese paths survive a Windows whose code page is not 936.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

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

// What SaveString does, with the system's error code (ERROR_SUCCESS when written).
LONG WriteStringValue(HKEY root, const common::Text& path, const common::Text& name, const common::Text& data);

// A REG_SZ value, or nullopt when the key or value is missing (or of another type).
std::optional<common::Text> ReadStringValue(HKEY root, const common::Text& path, const common::Text& name);

// Deletes a value; a missing key or value counts as deleted.
LONG DeleteValue(HKEY root, const common::Text& path, const common::Text& name);

// A REG_MULTI_SZ value as its texts (none when missing), and writing one.
std::vector<common::Text> ReadMultiString(HKEY root, const common::Text& path, const common::Text& name);
LONG WriteMultiString(HKEY root, const common::Text& path, const common::Text& name,
                      const std::vector<common::Text>& texts);

}  // namespace installer
