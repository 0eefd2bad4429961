// The module reference a quote window holds, and its release once the
// window's thread has left the module's code.
#include "quote_popup/module_hold.h"

namespace quote_popup {
namespace {

constexpr wchar_t kReleaseClass[] = L"QuolanModuleRelease";
// Sent by the releasing thread: 1 when the window's thread runs no window
// procedure of this module (the helper window is then gone), 0 to ask again.
constexpr UINT kAskIdle = WM_APP + 2;
constexpr DWORD kAskAgainMs = 50;

int g_frames = 0;  // window procedure frames of this module on the window's thread
int g_holds = 0;   // references taken for windows and not yet handed to a releasing thread

HMODULE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

LRESULT CALLBACK ReleaseProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kAskIdle) {
    if (g_frames > 0) return 0;
    // Answering 1 lets the module go: by the time the asking thread sees the
    // answer this procedure has returned, and no window of the module is left
    // to call it again.
    DestroyWindow(window);
    return 1;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

struct Release {
  HMODULE module;
  HWND ask;  // a message-only window on the window's thread
};

DWORD WINAPI ReleaseThread(void* parameter) {
  const Release release = *static_cast<Release*>(parameter);
  delete static_cast<Release*>(parameter);
  // SendMessage returns only once the answering procedure has returned (a
  // timeout would let an answer still being given outlive the question).
  while (!SendMessageW(release.ask, kAskIdle, 0, 0)) {
    if (!IsWindow(release.ask)) break;  // the window's thread has ended, and its windows with it
    Sleep(kAskAgainMs);
  }
  // Frees the module this thread runs in without returning into it.
  FreeLibraryAndExitThread(release.module, 0);
  return 0;
}

HWND CreateAskWindow(HMODULE module) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExW(module, kReleaseClass, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &ReleaseProcedure;
    wc.hInstance = module;
    wc.lpszClassName = kReleaseClass;
    if (!RegisterClassExW(&wc)) return nullptr;
  }
  return CreateWindowExW(0, kReleaseClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, nullptr);
}

}  // namespace

ModuleCodeFrame::ModuleCodeFrame() { ++g_frames; }
ModuleCodeFrame::~ModuleCodeFrame() { --g_frames; }

void HoldModuleForWindow() {
  HMODULE module = nullptr;
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&HoldModuleForWindow),
                         &module))
    ++g_holds;
}

void ReleaseModuleWhenIdle() {
  if (g_holds == 0) return;
  const HMODULE module = ThisModule();
  HWND ask = CreateAskWindow(module);
  if (!ask) return;  // the reference stays: the module is then kept to the end of the process
  auto* release = new Release{module, ask};
  HANDLE thread = CreateThread(nullptr, 0, &ReleaseThread, release, 0, nullptr);
  if (!thread) {
    delete release;
    DestroyWindow(ask);
    return;
  }
  CloseHandle(thread);
  --g_holds;
}

}  // namespace quote_popup
