// Finding tesseract.exe on Windows: SNIPZ_TESSERACT, beside Snipz.exe, on PATH.
#include <windows.h>

#include <string>

#include "screen_capture/recognition/tesseract_program.h"

namespace screen_capture {

namespace {

bool IsFile(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring EnvironmentValue(const wchar_t* name) {
  DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
  if (n == 0) return {};
  std::wstring value(n, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), n));
  return value;
}

std::wstring BesideThisProgram(const wchar_t* file) {
  wchar_t self[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  if (n == 0 || n == MAX_PATH) return {};
  std::wstring path(self, n);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + file;
}

std::wstring OnPath(const wchar_t* file) {
  wchar_t found[MAX_PATH];
  DWORD n = SearchPathW(nullptr, file, nullptr, MAX_PATH, found, nullptr);
  return n > 0 && n < MAX_PATH ? std::wstring(found, n) : std::wstring();
}

}  // namespace

std::filesystem::path FindTesseract() {
  const std::wstring variable(kTesseractVariable, kTesseractVariable + sizeof(kTesseractVariable) - 1);
  std::wstring named = EnvironmentValue(variable.c_str());
  if (!named.empty()) return IsFile(named) ? named : std::wstring();
  std::wstring program = BesideThisProgram(L"tesseract.exe");
  if (!IsFile(program)) program = OnPath(L"tesseract.exe");
  return program;
}

}  // namespace screen_capture
