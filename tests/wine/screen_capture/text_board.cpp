// The Snipz tests' screen: a white window over the whole screen showing two
// lines of English and two lines of Chinese at fixed places, which the test
// script drags Snipz's rectangle over. Runs until the file named on its
// command line exists (the script creates it when it is done).
#include <windows.h>

namespace {

struct Line {
  int x, y;
  const wchar_t* face;
  const wchar_t* text;
};

// Places the test script's drags are made for (screen pixels, 40 px type).
constexpr Line kLines[] = {
    {110, 110, L"DejaVu Sans", L"Business cards 500 boxes"},
    {110, 165, L"DejaVu Sans", L"Matte lamination both sides"},
    {110, 410, L"WenQuanYi Micro Hei", L"名片印刷"},
    {110, 470, L"WenQuanYi Micro Hei", L"价格表"},
};
constexpr int kTypeHeight = 40;
constexpr UINT_PTR kStopCheck = 1;
const wchar_t* g_stop_file = nullptr;

LRESULT CALLBACK BoardProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT all;
    GetClientRect(hwnd, &all);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (const auto& line : kLines) {
      HFONT font = CreateFontW(-kTypeHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, line.face);
      HGDIOBJ old = SelectObject(dc, font);
      TextOutW(dc, line.x, line.y, line.text, lstrlenW(line.text));
      SelectObject(dc, old);
      DeleteObject(font);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (message == WM_TIMER && GetFileAttributesW(g_stop_file) != INVALID_FILE_ATTRIBUTES) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR stop_file, int) {
  if (!stop_file || !*stop_file) return 2;
  g_stop_file = stop_file;
  WNDCLASSW wc{};
  wc.lpfnWndProc = BoardProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"snipz_text_board";
  RegisterClassW(&wc);
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"snipz_text_board", WS_POPUP | WS_VISIBLE, 0, 0,
                              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                              instance, nullptr);
  if (!hwnd) return 1;
  SetTimer(hwnd, kStopCheck, 100, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
