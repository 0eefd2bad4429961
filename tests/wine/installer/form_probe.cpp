// Reads Draxel's Form1 from outside, as the Wine test needs it: the list's
// entries, the debug log, screen rectangles of controls and list items, and
// whether the install button is enabled. Writes its answer as UTF-8 to OUT.
// It also reads the message box captioned "Draxel": its icon ("warning",
// "information" or "other") on the first line, then its text.
// "caption" counts the light pixels on the screen in Frame1's top rows, above
// its frame line, where only its caption is drawn.
// Usage: form_probe OUT list | log | rect CONTROL_ID (0: the window) | item N | enabled | close | box | caption
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kCommand1 = 101;
constexpr int kFrame1 = 102;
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

// WM_GETTEXT itself: GetWindowText gives another process's caption, not a control's text.
std::wstring ControlText(HWND control) {
  std::wstring text(static_cast<size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  text.resize(static_cast<size_t>(
      SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

BOOL CALLBACK FindIconControl(HWND child, LPARAM found) {
  wchar_t cls[16] = {};
  GetClassNameW(child, cls, 16);
  if (lstrcmpiW(cls, L"Static") != 0 || (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

// The message box's icon, told by its colours on the screen: the warning
// icon is yellow, the information icon blue (icon handles and their bitmaps
// cannot be read from another process under Wine). The icon is the static
// control of icon style; its identifier differs between Windows and Wine.
std::string BoxIcon(HWND box) {
  HWND icon = nullptr;
  EnumChildWindows(box, &FindIconControl, reinterpret_cast<LPARAM>(&icon));
  RECT r{};
  if (!icon || !GetWindowRect(icon, &r)) return "none";
  int yellow = 0, blue = 0;
  HDC screen = GetDC(nullptr);
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = GetPixel(screen, x, y);
      const int red = GetRValue(c), green = GetGValue(c), b = GetBValue(c);
      if (red > 180 && green > 140 && b < 100) ++yellow;
      if (b > 150 && red < 100) ++blue;
    }
  }
  ReleaseDC(nullptr, screen);
  if (yellow > 20 && yellow > blue) return "warning";
  if (blue > 20 && blue > yellow) return "information";
  return "other";
}

int WriteOut(const wchar_t* path, const std::string& out) {
  FILE* f = _wfopen(path, L"wb");
  if (!f) return 4;
  std::fwrite(out.data(), 1, out.size(), f);
  std::fclose(f);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const std::wstring what = argv[2];
  if (what == L"box") {
    HWND box = FindWindowW(L"#32770", L"Draxel");
    if (!box) return 3;
    return WriteOut(argv[1], BoxIcon(box) + "\n" + Utf8(ControlText(GetDlgItem(box, 0xFFFF))));
  }
  HWND form = FindWindowW(L"DraxelForm1", nullptr);
  if (!form) return 3;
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
    out = Utf8(ControlText(GetDlgItem(form, kText1)));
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
  } else if (what == L"caption") {
    RECT r;
    GetWindowRect(GetDlgItem(form, kFrame1), &r);
    int light = 0;
    HDC screen = GetDC(nullptr);
    for (int y = r.top; y < r.top + 5; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF c = GetPixel(screen, x, y);
        if (GetRValue(c) > 150 && GetGValue(c) > 150 && GetBValue(c) > 150) ++light;
      }
    ReleaseDC(nullptr, screen);
    out = std::to_string(light);
  } else if (what == L"close") {
    PostMessageW(form, WM_CLOSE, 0, 0);
  } else {
    return 2;
  }
  return WriteOut(argv[1], out);
}
