// Form1: creation of the window and its controls, start-up detection, the
// activation warning, the "debug" switch and the install click.
#include "installer/form1.h"

#include <commctrl.h>

#include "common/sys_dir.h"
#include "installer/draxel_commands.h"
#include "installer/draxel_resources.h"
#include "installer/form1_layout.h"
#include "installer/install_plan.h"
#include "installer/installer_texts.h"
#include "installer/wide.h"

namespace installer {
namespace {

constexpr wchar_t kClassName[] = L"DraxelForm1";
constexpr wchar_t kOwnerClassName[] = L"DraxelOwner";
constexpr UINT kWarnMessage = WM_APP + 1;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
enum ControlId { kCommand1 = 101, kFrame1, kList1, kText1, kText2, kCommand3, kImage2 };

// The screen's DPI setting: the program declares itself DPI aware, so Windows
// does not stretch its window and the layout scales here (15 twips a pixel at 96).
int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

RECT PixelsOf(const TwipsRect& t) {
  const common::PixelRect p = common::ToPixels(t, ScreenDpi());
  return RECT{p.left, p.top, p.left + p.width, p.top + p.height};
}

// The controls' font: 宋体 9 point with the GB2312 character set.
HFONT ControlFont() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  LOGFONTW font{};
  font.lfHeight = -MulDiv(9, dpi, 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = GB2312_CHARSET;
  lstrcpyW(font.lfFaceName, L"宋体");
  return CreateFontIndirectW(&font);
}

void AddTooltip(HWND tooltip, HWND owner, HWND control, const common::Text& tip) {
  TTTOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = owner;
  info.uId = reinterpret_cast<UINT_PTR>(control);
  info.lpszText = const_cast<wchar_t*>(Wide(tip));
  SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace

bool Form1::Create(HINSTANCE instance, int show) {
  // Start-up, before the window is shown: the Windows directory, then the
  // versions' folders, the list entries and the debug log.
  windows_dir_ = common::GetSysDir();
  install_folder_ = ProgramFolder();
  found_ = DetectOnThisMachine();

  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  black_ = CreateSolidBrush(kBlack);
  font_ = ControlFont();

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.lpszClassName = kOwnerClassName;
  RegisterClassExW(&wc);
  wc.lpfnWndProc = &Form1::Procedure;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = black_;
  wc.lpszClassName = kClassName;
  if (!RegisterClassExW(&wc)) return false;

  // A fixed dialog frame without minimise or maximise buttons. An owned
  // window stays out of the task bar; its hidden owner is never shown.
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD ex_style = WS_EX_DLGMODALFRAME;
  RECT frame{0, 0, common::TwipsToPixels(kClientWidthTwips, ScreenDpi()),
             common::TwipsToPixels(kClientHeightTwips, ScreenDpi())};
  AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const common::Point at =
      common::CentredOn(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), width, height);
  HWND owner = CreateWindowExW(0, kOwnerClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  window_ = CreateWindowExW(ex_style, kClassName, Wide(kTagline), style, at.x, at.y, width, height, owner, nullptr,
                            instance, this);
  if (!window_) return false;
  CreateControls(instance);
  ShowWindow(window_, show);
  UpdateWindow(window_);
  return true;
}

void Form1::CreateControls(HINSTANCE instance) {
  const auto make = [&](DWORD ex_style, const wchar_t* cls, const common::Text& text, DWORD style, const RECT& r,
                        int id) {
    HWND control = CreateWindowExW(ex_style, cls, Wide(text), WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                   r.right - r.left, r.bottom - r.top, window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return control;
  };
  // Created in tab order.
  command1_ = make(0, L"BUTTON", kInstallCaption, WS_TABSTOP | BS_OWNERDRAW, PixelsOf(kCommand1Twips), kCommand1);
  frame1_ = make(0, L"BUTTON", kFrameCaption, BS_GROUPBOX, PixelsOf(kFrame1Twips), kFrame1);
  // The common controls 6 draw a group box's caption in the visual style's
  // colour (black under Wine too), whatever WM_CTLCOLORSTATIC sets: Frame1
  // paints itself, light grey on black.
  SetWindowLongPtrW(frame1_, GWLP_USERDATA, SetWindowLongPtrW(frame1_, GWLP_WNDPROC,
                                                              reinterpret_cast<LONG_PTR>(&Form1::FrameProcedure)));
  const TwipsRect list{kFrame1Twips.left + kList1InFrameTwips.left, kFrame1Twips.top + kList1InFrameTwips.top,
                       kList1InFrameTwips.width, kList1InFrameTwips.height};
  list1_ = make(WS_EX_CLIENTEDGE, L"LISTBOX", u"", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                PixelsOf(list), kList1);
  text1_ = make(WS_EX_CLIENTEDGE, L"EDIT", u"", WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL,
                PixelsOf(kText1Twips), kText1);
  text2_ = make(0, L"EDIT", kNotice, WS_TABSTOP | ES_AUTOHSCROLL, PixelsOf(kText2Twips), kText2);
  // Command3 ("添加到工作空间") has no action to offer: the installed workspace
  // and toolbar file already carry the start button, so the button is kept
  // in its place and tab order but never shown.
  command3_ = make(0, L"BUTTON", kWorkspaceCaption, WS_TABSTOP | BS_OWNERDRAW, PixelsOf(kCommand3Twips), kCommand3);
  ShowWindow(command3_, SW_HIDE);
  const RECT banner = PixelsOf(kImage2Twips);
  image2_ = make(0, L"STATIC", u"", SS_BITMAP, banner, kImage2);
  SendMessageW(image2_, STM_SETIMAGE, IMAGE_BITMAP,
               reinterpret_cast<LPARAM>(LoadImageW(instance, MAKEINTRESOURCEW(IDB_DRAXEL_BANNER), IMAGE_BITMAP,
                                                      banner.right - banner.left, banner.bottom - banner.top, 0)));
  SetWindowPos(image2_, nullptr, banner.left, banner.top, banner.right - banner.left, banner.bottom - banner.top,
               SWP_NOZORDER | SWP_NOACTIVATE);

  for (const common::Text& entry : found_.entries)
    SendMessageW(list1_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(entry)));
  SetWindowTextW(text1_, Wide(found_.debug_log));

  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
  AddTooltip(tooltip_, window_, command1_, kInstallTip);
  AddTooltip(tooltip_, window_, command3_, kWorkspaceTip);
}

LRESULT CALLBACK Form1::FrameProcedure(HWND frame, UINT message, WPARAM wp, LPARAM lp) {
  const auto base = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(frame, GWLP_USERDATA));
  if (message == WM_ERASEBKGND) return TRUE;
  if (message != WM_PAINT) return CallWindowProcW(base, frame, message, wp, lp);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(frame, &ps);
  RECT r;
  GetClientRect(frame, &r);
  HBRUSH black = CreateSolidBrush(kBlack);
  FillRect(dc, &r, black);
  HGDIOBJ old_font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(frame, WM_GETFONT, 0, 0)));
  wchar_t caption[64] = {};
  GetWindowTextW(frame, caption, 64);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // The classic group box: an etched frame from the middle of the caption's
  // line, the caption over it near the left.
  RECT edge = r;
  edge.top += tm.tmHeight / 2;
  DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
  RECT text{r.left + tm.tmAveCharWidth, r.top, r.right, r.top + tm.tmHeight};
  DrawTextW(dc, caption, -1, &text, DT_SINGLELINE | DT_CALCRECT);
  InflateRect(&text, 2, 0);
  FillRect(dc, &text, black);
  SetTextColor(dc, kLightGrey);
  SetBkColor(dc, kBlack);
  DrawTextW(dc, caption, -1, &text, DT_SINGLELINE | DT_CENTER);
  SelectObject(dc, old_font);
  DeleteObject(black);
  EndPaint(frame, &ps);
  return 0;
}

LRESULT CALLBACK Form1::Procedure(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self ? self->Handle(message, wp, lp) : DefWindowProcW(window, message, wp, lp);
}

LRESULT Form1::Handle(UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_ACTIVATE:
      // The warning, once the window is up and first becomes active.
      if (LOWORD(wp) != WA_INACTIVE && !warned_) {
        warned_ = true;
        PostMessageW(window_, kWarnMessage, 0, 0);
      }
      break;
    case kWarnMessage:
      MessageBoxW(window_, Wide(kWarningText), Wide(kWarningCaption), MB_OK | MB_ICONINFORMATION);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wp) == kCommand1 && HIWORD(wp) == BN_CLICKED) OnInstallClick();
      if (LOWORD(wp) == kText2 && HIWORD(wp) == EN_CHANGE) OnText2Change();
      return 0;
    case WM_DRAWITEM:
      DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      // Frame1's caption and the notice line: light grey on black. Text1 (the
      // log) keeps the system's colours.
      if (reinterpret_cast<HWND>(lp) == text1_) break;
      SetTextColor(reinterpret_cast<HDC>(wp), kLightGrey);
      SetBkColor(reinterpret_cast<HDC>(wp), kBlack);
      return reinterpret_cast<LRESULT>(black_);
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window_, message, wp, lp);
}

// The graphical buttons: a light grey face, raised or pressed, with the caption centred.
void Form1::DrawButton(const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  HBRUSH face = CreateSolidBrush(kLightGrey);
  FillRect(item.hDC, &r, face);
  DeleteObject(face);
  DrawEdge(item.hDC, &r, (item.itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  wchar_t caption[64] = {};
  GetWindowTextW(item.hwndItem, caption, 64);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, (item.itemState & ODS_DISABLED) ? RGB(128, 128, 128) : kBlack);
  if (item.itemState & ODS_SELECTED) OffsetRect(&r, 1, 1);
  DrawTextW(item.hDC, caption, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (item.itemState & ODS_FOCUS) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -4, -4);
    DrawFocusRect(item.hDC, &focus);
  }
}

void Form1::OnInstallClick() {
  common::Text selected;
  const LRESULT index = SendMessageW(list1_, LB_GETCURSEL, 0, 0);
  if (index != LB_ERR) {
    const LRESULT length = SendMessageW(list1_, LB_GETTEXTLEN, index, 0);
    if (length != LB_ERR) {
      std::wstring text(static_cast<size_t>(length) + 1, L'\0');
      const LRESULT got = SendMessageW(list1_, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
      if (got != LB_ERR) selected = FromWide(text.data(), static_cast<size_t>(got));
    }
  }
  InstallContext ctx{install_folder_, windows_dir_, found_.workspace, found_.macro};
  const std::vector<InstallStep> steps = InstallPlanForSelection(selected, ctx);
  if (steps.empty()) return;
  // The pauses let the window take input: no second install while one runs.
  EnableWindow(command1_, FALSE);
  RunOptions options;
  options.owner = window_;
  options.version = *VersionOfEntry(selected);
  InstallAndRecord(steps, options);
  EnableWindow(command1_, TRUE);
}

void Form1::OnText2Change() {
  const int length = GetWindowTextLengthW(text2_);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(text2_, text.data(), length + 1);
  if (FromWide(text.data(), static_cast<size_t>(got)) != kDebugKeyword) return;
  RECT r;
  GetWindowRect(window_, &r);
  SetWindowPos(window_, nullptr, 0, 0, r.right - r.left, common::TwipsToPixels(kDebugHeightTwips, ScreenDpi()),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace installer
