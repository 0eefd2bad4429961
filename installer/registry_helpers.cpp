// Registry reading and writing for detection and the install's LastWorkspaceUsed.
#include "installer/registry_helpers.h"

#include <string>

#include "installer/registry_value.h"
#include "installer/wide.h"

namespace installer {

common::Text RegQueryStringValue(HKEY hKey, const common::Text& strValueName) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(hKey, Wide(strValueName), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
  if (type != REG_SZ && type != REG_BINARY) return {};
  // The value's own size: a binary value longer than the 16-bit integer it
  // becomes is read whole and only its first two bytes are used.
  std::string data(size, '\0');
  DWORD got = size;
  if (RegQueryValueExW(hKey, Wide(strValueName), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &got) !=
      ERROR_SUCCESS)
    return {};
  data.resize(got < size ? got : size);
  return RegistryValueText(type, data);
}

common::Text GetString(HKEY hKey, const common::Text& strPath, const common::Text& strValue) {
  HKEY opened = nullptr;
  if (RegOpenKeyW(hKey, Wide(strPath), &opened) != ERROR_SUCCESS) return {};
  common::Text text = RegQueryStringValue(opened, strValue);
  RegCloseKey(opened);
  return text;
}

void SaveString(HKEY hKey, const common::Text& strPath, const common::Text& strValue, const common::Text& strData) {
  HKEY key = nullptr;
  if (RegCreateKeyW(hKey, Wide(strPath), &key) != ERROR_SUCCESS) return;
  RegSetValueExW(key, Wide(strValue), 0, REG_SZ, reinterpret_cast<const BYTE*>(strData.c_str()),
                 static_cast<DWORD>((strData.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
}

}  // namespace installer
