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
  WriteStringValue(hKey, strPath, strValue, strData);
}

namespace {

LONG WriteValue(HKEY root, const common::Text& path, const common::Text& name, DWORD type, const common::Text& data) {
  HKEY key = nullptr;
  LONG rc = RegCreateKeyW(root, Wide(path), &key);
  if (rc != ERROR_SUCCESS) return rc;
  rc = RegSetValueExW(key, Wide(name), 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                      static_cast<DWORD>((data.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
  return rc;
}

// The raw data of a value of the given type, or nullopt.
std::optional<std::u16string> ReadValue(HKEY root, const common::Text& path, const common::Text& name, DWORD want) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, Wide(path), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
  std::optional<std::u16string> result;
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, Wide(name), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == want) {
    std::u16string data(size / sizeof(char16_t) + 1, u'\0');
    DWORD got = size;
    if (RegQueryValueExW(key, Wide(name), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &got) ==
        ERROR_SUCCESS) {
      data.resize(got / sizeof(char16_t));
      result = data;
    }
  }
  RegCloseKey(key);
  return result;
}

}  // namespace

LONG WriteStringValue(HKEY root, const common::Text& path, const common::Text& name, const common::Text& data) {
  return WriteValue(root, path, name, REG_SZ, data);
}

std::optional<common::Text> ReadStringValue(HKEY root, const common::Text& path, const common::Text& name) {
  std::optional<std::u16string> data = ReadValue(root, path, name, REG_SZ);
  if (!data) return std::nullopt;
  return data->substr(0, data->find(u'\0'));
}

LONG DeleteValue(HKEY root, const common::Text& path, const common::Text& name) {
  HKEY key = nullptr;
  LONG rc = RegOpenKeyExW(root, Wide(path), 0, KEY_SET_VALUE, &key);
  if (rc == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (rc != ERROR_SUCCESS) return rc;
  rc = RegDeleteValueW(key, Wide(name));
  RegCloseKey(key);
  return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
}

std::vector<common::Text> ReadMultiString(HKEY root, const common::Text& path, const common::Text& name) {
  std::vector<common::Text> texts;
  const std::optional<std::u16string> data = ReadValue(root, path, name, REG_MULTI_SZ);
  if (!data) return texts;
  // NUL-separated texts ending with an empty one.
  for (const common::Text& t : common::Split(*data, std::u16string_view(u"\0", 1)))
    if (!t.empty()) texts.push_back(t);
  return texts;
}

LONG WriteMultiString(HKEY root, const common::Text& path, const common::Text& name,
                      const std::vector<common::Text>& texts) {
  common::Text data;
  for (const common::Text& t : texts) data += t + u'\0';
  // WriteValue adds the final NUL that ends the list.
  return WriteValue(root, path, name, REG_MULTI_SZ, data);
}

}  // namespace installer
