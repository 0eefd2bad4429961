// frm_capture: a borderless full-screen window off the task bar showing the
// screen as it was at start, an XOR rubber band redrawn by Timer1, and the
// capture, save, recognition and output once the button is released.
#include "screen_capture/frm_capture.h"

#include <memory>
#include <optional>
#include <string>

#include "common/message_pump.h"
#include "screen_capture/capture.h"
#include "screen_capture/hand_cursor.h"
#include "screen_capture/recognition/choose_recogniser.h"
#include "screen_capture/recognition/recognise_picture.h"
#include "screen_capture/save_picture.h"
#include "screen_capture/selection_rect.h"
#include "screen_capture/snipz_files.h"

namespace screen_capture {

namespace {

constexpr wchar_t kClassName[] = L"frm_capture";
constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kTimer1Interval = 120;
constexpr COLORREF kBandColour = RGB(255, 125, 0);
constexpr int kFileWaitRounds = 20000;

enum class Selection { kFinished = 0, kWaitingForPress = 1, kDragging = 2 };

struct CaptureWindow {
  HWND hwnd = nullptr;
  int language_digit = 0;
  Selection state = Selection::kWaitingForPress;
  IPicture* background = nullptr;
  bool timer_enabled = false;
  bool closed = false;
  ScreenPoint press_point, release_point;  // screen pixels
  POINT anchor{}, last_corner{}, current{};  // window coordinates
};

CaptureWindow g_window;

// Where the cursor was when the message being handled was posted: a read of
// the live position may already see the moves queued after the button event.
ScreenPoint CursorPositionOfMessage() {
  DWORD at = GetMessagePos();
  return {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
}

// The band's outline from the anchor to a corner, both corners included,
// drawn with the XOR pen so a second drawing restores the picture under it.
void DrawBand(POINT from, POINT to) {
  HDC dc = GetDC(g_window.hwnd);
  int old_mode = SetROP2(dc, R2_XORPEN);
  HPEN pen = CreatePen(PS_SOLID, 1, kBandColour);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  POINT corners[5] = {{from.x, from.y}, {to.x, from.y}, {to.x, to.y}, {from.x, to.y}, {from.x, from.y}};
  Polyline(dc, corners, 5);
  SelectObject(dc, old_pen);
  DeleteObject(pen);
  SetROP2(dc, old_mode);
  ReleaseDC(g_window.hwnd, dc);
  GdiFlush();
}

// Wine keeps a window's drawing in a surface it copies to the screen when the
// thread goes idle; the desktop capture reads the screen, so the erased band
// must get there first. A zero wait for input lets that copy happen.
void LetDrawingReachTheScreen() {
  GdiFlush();
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
}

void PaintBackground(HDC dc) {
  if (!g_window.background) return;
  OLE_HANDLE handle = 0;
  if (FAILED(g_window.background->get_Handle(&handle))) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)));
  BITMAP bm{};
  GetObjectW(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), sizeof(bm), &bm);
  BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

void Close() {
  g_window.state = Selection::kFinished;
  if (!g_window.closed) DestroyWindow(g_window.hwnd);
}

void KeepPictureForTests() {
  wchar_t copy_to[MAX_PATH];
  DWORD length = GetEnvironmentVariableW(kKeepPictureVariable, copy_to, MAX_PATH);
  if (length > 0 && length < MAX_PATH) CopyFileW(kPicturePath, copy_to, FALSE);
}

void WriteText(const std::string& bytes) {
  HANDLE f = CreateFileW(kTextPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(f);
}

void OnRelease() {
  g_window.release_point = CursorPositionOfMessage();
  CaptureRect rect = NormalisedRect(g_window.press_point, g_window.release_point);
  g_window.state = Selection::kFinished;
  KillTimer(g_window.hwnd, kTimer1);  // a late tick would draw the band again
  g_window.timer_enabled = false;
  ReleaseCapture();
  DrawBand(g_window.anchor, g_window.last_corner);
  LetDrawingReachTheScreen();

  // The window shows the frozen start image, so the desktop holds it now.
  if (IPicture* picture = CaptureRegion(GetDesktopWindow(), true, rect.left, rect.top, rect.width, rect.height)) {
    SavePicture(picture, kPicturePath);
    picture->Release();
  }
  common::ProcessPendingMessages();
  for (int round = 0; round < kFileWaitRounds && GetFileAttributesW(kPicturePath) == INVALID_FILE_ATTRIBUTES;
       ++round)
    common::ProcessPendingMessages();

  if (!g_window.closed) {  // Escape while waiting ends without output
    std::unique_ptr<Recogniser> recogniser = ChooseRecogniser();
    std::optional<std::string> content = RecognisedFileContent(
        recogniser.get(), reinterpret_cast<const char16_t*>(kPicturePath), g_window.language_digit);
    if (content) WriteText(*content);
  }
  KeepPictureForTests();
  DeleteFileW(kPicturePath);
  Close();
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
  switch (message) {
    case WM_ERASEBKGND:
      PaintBackground(reinterpret_cast<HDC>(wparam));
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintBackground(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (g_window.state == Selection::kWaitingForPress) {
        g_window.press_point = CursorPositionOfMessage();
        g_window.state = Selection::kDragging;
        g_window.anchor = g_window.last_corner = g_window.current = at;
        SetCapture(hwnd);
      }
      return 0;
    case WM_MOUSEMOVE:
      if (g_window.state == Selection::kDragging) {
        g_window.current = at;
        if (!g_window.timer_enabled) {  // enabling a running timer does not restart it
          SetTimer(hwnd, kTimer1, kTimer1Interval, nullptr);
          g_window.timer_enabled = true;
        }
      }
      return 0;
    case WM_TIMER:
      if (wparam == kTimer1) {
        DrawBand(g_window.anchor, g_window.last_corner);
        DrawBand(g_window.anchor, g_window.current);
        g_window.last_corner = g_window.current;
        KillTimer(hwnd, kTimer1);
        g_window.timer_enabled = false;
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (g_window.state == Selection::kDragging) OnRelease();
      return 0;
    case WM_KEYDOWN:
      if (wparam == VK_ESCAPE) Close();
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lparam) == HTCLIENT) {
        SetCursor(reinterpret_cast<HCURSOR>(GetClassLongPtrW(hwnd, GCLP_HCURSOR)));
        return TRUE;
      }
      break;
    case WM_DESTROY:
      g_window.closed = true;
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

void RunCaptureWindow(HINSTANCE instance, int language_digit) {
  g_window = CaptureWindow{};
  g_window.language_digit = language_digit;

  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = CreateHandCursor(instance);
  wc.lpszClassName = kClassName;
  RegisterClassW(&wc);

  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  // Borderless, off the task bar, at the top-left corner, the screen's size.
  g_window.hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"Snipz", WS_POPUP, 0, 0, width, height, nullptr,
                                  nullptr, instance, nullptr);
  if (!g_window.hwnd) return;

  // The screen as it is now becomes the window's background: frozen.
  g_window.background = CaptureRegion(GetDesktopWindow(), false, 0, 0, width, height);

  ShowWindow(g_window.hwnd, SW_SHOW);
  UpdateWindow(g_window.hwnd);
  SetForegroundWindow(g_window.hwnd);
  SetFocus(g_window.hwnd);
  g_window.state = Selection::kWaitingForPress;

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (g_window.background) g_window.background->Release();
  g_window.background = nullptr;
  DestroyCursor(wc.hCursor);
}

}  // namespace screen_capture
