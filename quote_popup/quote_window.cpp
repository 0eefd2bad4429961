// The quote window: creation, its background picture, mouse handling, the
// clipboard copy, and answers arriving through the message loop.
#include "quote_popup/quote_window.h"

#include <windowsx.h>

#include <optional>
#include <utility>

#include "com_server/module_state.h"
#include "common/message_pump.h"
#include "common/script_error.h"
#include "quote_popup/arrival_round.h"
#include "quote_popup/module_hold.h"
#include "quote_popup/quote_layout.h"
#include "quote_popup/quote_resources.h"
#include "quote_popup/shown_answer.h"

namespace quote_popup {
namespace {

constexpr wchar_t kClassName[] = L"QuolanQuoteWindow";
constexpr wchar_t kCaption[] = L"自动报价";
constexpr wchar_t kCopyCaption[] = L"复制信息";
// The caption of the message box that reports a failed read: the library's
// name, so the box is never taken for the window itself.
constexpr wchar_t kBoxCaption[] = L"QUOLAN";
constexpr UINT kSocketMessage = WM_APP + 1;

constexpr COLORREF kBackground = RGB(18, 115, 156);
constexpr COLORREF kPanel = RGB(255, 255, 255);
// The background picture's size: the window's less one pixel each way.
constexpr int kPictureWidth = 485;
constexpr int kPictureHeight = 182;

RECT ToRect(const PixelRect& p) { return RECT{p.left, p.top, p.left + p.width, p.top + p.height}; }

HINSTANCE ModuleInstance() {
  HINSTANCE module = com_server::Module();
  return module ? module : GetModuleHandleW(nullptr);
}

// "宋体" at the given tenths of a point, with the GB2312 character set.
HFONT SongTi(int tenths_of_point) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  LOGFONTW font{};
  font.lfHeight = -MulDiv(tenths_of_point, dpi, 720);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = GB2312_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  lstrcpyW(font.lfFaceName, L"宋体");
  return CreateFontIndirectW(&font);
}

}  // namespace

QuoteWindow& QuoteWindow::Instance() {
  // Never destroyed: at process exit the system takes back the window and
  // socket, and Winsock must not be cleaned up under the loader lock.
  static QuoteWindow* window = new QuoteWindow();
  return *window;
}

void QuoteWindow::Create() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &QuoteWindow::Procedure;
    wc.hInstance = ModuleInstance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
      throw common::ScriptError(static_cast<int>(GetLastError()), "The quote window cannot be registered");
    registered = true;
  }
  const PixelRect size = ToPixels(kWindowTwips);
  const Point at = CentredOn(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), size.width, size.height);
  // A tool window stays out of the task bar; WS_POPUP has no border or title bar.
  HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, kCaption, WS_POPUP | WS_CLIPCHILDREN,
                                at.x, at.y, size.width, size.height, nullptr, nullptr, ModuleInstance(), nullptr);
  if (!window) throw common::ScriptError(static_cast<int>(GetLastError()), "The quote window cannot be created");
  window_ = window;
  // The window outlives the objects that opened it: it keeps the module loaded.
  com_server::LockServer(true);

  text_font_ = SongTi(105);
  picture_ = LoadBitmapW(ModuleInstance(), MAKEINTRESOURCEW(IDB_QUOTE_BACKGROUND));
  const RECT text = ToRect(ToPixels(kText1Twips));
  text1_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, text.left,
                           text.top, text.right - text.left, text.bottom - text.top, window_, nullptr, ModuleInstance(),
                           nullptr);
  SendMessageW(text1_, WM_SETFONT, reinterpret_cast<WPARAM>(text_font_), FALSE);
  // Typing is held to the length an answer is cut to, so Text1 (and what
  // "复制信息" copies) never holds more.
  SendMessageW(text1_, EM_SETLIMITTEXT, kShownAnswerLimit, 0);
  // On load: above every normal window, without moving or resizing.
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void QuoteWindow::Show() {
  if (!window_) Create();
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

void QuoteWindow::BindPeer() { peer_.Bind(window_, kSocketMessage); }

void QuoteWindow::Close() {
  if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK QuoteWindow::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const ModuleCodeFrame frame;
  // The window holds the module from its first message to its last, so a
  // host that shuts COM down while it is open cannot unmap this procedure.
  if (message == WM_NCCREATE) HoldModuleForWindow();
  if (message == WM_NCDESTROY) {
    const LRESULT result = DefWindowProcW(window, message, wparam, lparam);
    ReleaseModuleWhenIdle();
    return result;
  }
  QuoteWindow& self = Instance();
  if (self.window_ == window) return self.OnMessage(message, wparam, lparam);
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT QuoteWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // Paint covers the whole window
    case WM_CTLCOLOREDIT: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      SetBkColor(dc, kPanel);
      SetTextColor(dc, RGB(0, 0, 0));
      return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      OnPress(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), message == WM_LBUTTONDOWN);
      return 0;
    case WM_LBUTTONUP:
      OnRelease(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      return 0;
    case kSocketMessage:
      if (WSAGETSELECTEVENT(lparam) == FD_READ) OnArrival();
      return 0;
    case WM_DESTROY:
      peer_.Close();
      window_ = nullptr;
      text1_ = nullptr;
      pressed_label_ = 0;
      DeleteObject(text_font_);
      DeleteObject(picture_);
      text_font_ = nullptr;
      picture_ = nullptr;
      com_server::LockServer(false);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

// The background picture over the window's colour, and Label2's caption
// centred on the picture's button.
void QuoteWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window_, &ps);
  RECT client;
  GetClientRect(window_, &client);
  HBRUSH background = CreateSolidBrush(kBackground);
  FillRect(dc, &client, background);
  DeleteObject(background);
  if (picture_) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old_bitmap = SelectObject(source, picture_);
    BitBlt(dc, 0, 0, kPictureWidth, kPictureHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old_bitmap);
    DeleteDC(source);
  }
  RECT label2 = ToRect(ToPixels(kLabel2Twips));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  HGDIOBJ old_font = SelectObject(dc, text_font_);
  DrawTextW(dc, kCopyCaption, -1, &label2, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old_font);
  EndPaint(window_, &ps);
}

void QuoteWindow::OnPress(int x, int y, bool left_button) {
  const PixelRect label1 = ToPixels(kLabel1Twips), label2 = ToPixels(kLabel2Twips);
  if (label1.Contains(x, y) || label2.Contains(x, y)) {
    // A click on a label is a press and a release on it, left button.
    if (left_button) {
      pressed_label_ = label1.Contains(x, y) ? 1 : 2;
      SetCapture(window_);
    }
    return;
  }
  if (IsZoomed(window_)) return;
  // Move the window as a press on a title bar would.
  ReleaseCapture();
  SendMessageW(window_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void QuoteWindow::OnRelease(int x, int y) {
  const int label = pressed_label_;
  if (!label) return;
  pressed_label_ = 0;
  ReleaseCapture();
  const PixelRect area = ToPixels(label == 1 ? kLabel1Twips : kLabel2Twips);
  if (!area.Contains(x, y)) return;
  if (label == 1)
    Close();
  else
    CopyAndClose();
}

// Empties the clipboard, puts Text1's text on it as plain text (nothing when
// it is empty), and closes.
void QuoteWindow::CopyAndClose() {
  const int length = GetWindowTextLengthW(text1_);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(text1_, &text[0], length + 1);
  text.resize(static_cast<size_t>(length));
  if (OpenClipboard(window_)) {
    EmptyClipboard();
    if (!text.empty()) {
      HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
      if (memory) {
        memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
      }
    }
    CloseClipboard();
  }
  Close();
}

// Reads what has arrived, at most kDatagramsPerRound datagrams, and shows the
// newest answer from the pricing server in Text1, letting the host process
// its messages four times before and four times after. Datagrams from anyone
// else are read and dropped. Arrivals announced meanwhile, and datagrams
// left over at the bound, are taken up in a later round from the host's own
// loop, so one arrival never keeps the host's thread for long.
void QuoteWindow::OnArrival() {
  if (in_arrival_) {
    arrival_waiting_ = true;
    return;
  }
  in_arrival_ = true;
  arrival_waiting_ = false;
  ArrivalRound round(peer_.Server());
  bool failed = false;
  common::Text failure;
  while (round.MayRead()) {
    try {
      std::optional<Datagram> datagram = peer_.Receive();
      if (!datagram) break;  // nothing more waits
      round.Offer(datagram->from, std::move(datagram->bytes));
    } catch (const common::ScriptError& e) {
      failed = true;
      failure = common::FromUtf8(e.what());
      break;
    }
  }
  if (std::optional<common::Text> text = round.Shown()) {
    for (int i = 0; i < 4; ++i) common::ProcessPendingMessages();
    if (text1_) {  // not closed meanwhile
      SetWindowTextW(text1_, reinterpret_cast<const wchar_t*>(text->c_str()));
      for (int i = 0; i < 4; ++i) common::ProcessPendingMessages();
    }
  }
  // A failed read leaves Text1 as it was.
  if (failed && window_) MessageBoxW(window_, reinterpret_cast<const wchar_t*>(failure.c_str()), kBoxCaption, MB_OK);
  in_arrival_ = false;
  if (window_ && (arrival_waiting_ || round.Full()))
    PostMessageW(window_, kSocketMessage, static_cast<WPARAM>(0), WSAMAKESELECTREPLY(FD_READ, 0));
}

}  // namespace quote_popup
