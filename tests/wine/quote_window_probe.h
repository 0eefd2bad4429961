// The quote window as the test hosts find it from outside: the window titled
// "自动报价" of QUOLAN's class, and its text box Text1.
#pragma once

#include <windows.h>

#include <string>

inline HWND QuoteWindow() { return FindWindowW(L"QuolanQuoteWindow", L"自动报价"); }
inline HWND Text1() {
  HWND w = QuoteWindow();
  return w ? FindWindowExW(w, nullptr, L"Edit", nullptr) : nullptr;
}
inline std::wstring Text1Text() {
  HWND t = Text1();
  if (!t) return L"";
  int n = GetWindowTextLengthW(t);
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(t, &s[0], n + 1);
  s.resize(static_cast<size_t>(n));
  return s;
}
