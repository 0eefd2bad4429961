// Reads Draxel's Form1 from outside, as the Wine test needs it: the list's
// entries, the debug log, screen rectangles of controls and list items, and
// whether the install button is enabled. Writes its answer as UTF-8 to OUT.
// Usage: form_probe OUT list | log | rect CONTROL_ID (0: the window) | item N | enabled | close
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kCommand1 = 101;
constexpr int kList1 = 103;
constexpr int kText1 = 104;

std::string Utf8(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

std::string RectText(RECT r) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%ld %ld %ld %ld", r.left, r.top, r.right, r.bottom);
  return buf;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  HWND form = FindWindowW(L"DraxelForm1", nullptr);
  if (!form) return 3;
  const std::wstring what = argv[2];
  std::string out;
  if (what == L"list") {
    HWND list = GetDlgItem(form, kList1);
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
      text.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
      out += Utf8(text) + "\n";
    }
  } else if (what == L"log") {
    HWND log = GetDlgItem(form, kText1);
    // WM_GETTEXT itself: GetWindowText gives another process's caption, not an edit's text.
    std::wstring text(static_cast<size_t>(SendMessageW(log, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(
        SendMessageW(log, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    out = Utf8(text);
  } else if (what == L"rect" && argc > 3) {
    const int id = _wtoi(argv[3]);
    RECT r;
    GetWindowRect(id == 0 ? form : GetDlgItem(form, id), &r);
    out = RectText(r);
  } else if (what == L"item" && argc > 3) {
    HWND list = GetDlgItem(form, kList1);
    RECT r{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(_wtoi(argv[3])), reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
    out = RectText(r);
  } else if (what == L"enabled") {
    out = IsWindowEnabled(GetDlgItem(form, kCommand1)) ? "1" : "0";
  } else if (what == L"close") {
    PostMessageW(form, WM_CLOSE, 0, 0);
  } else {
    return 2;
  }
  FILE* f = _wfopen(argv[1], L"wb");
  if (!f) return 4;
  std::fwrite(out.data(), 1, out.size(), f);
  std::fclose(f);
  return 0;
}
