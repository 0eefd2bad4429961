// Stands in for CorelDRAW in the quote popup's tests: creates
// "RADUVIvediva.WinQUOLANIACOM" by its ProgID, calls it late bound as a
// macro would, and keeps processing window messages while it waits. It runs
// the commands of a UTF-8 script file, one a line, and prints "ok ..." or
// "not ok ..." for each; it exits 1 when any failed.
//   create                          the object, by ProgID
//   release                         lets go of the object
//   intsock HOST PORT               IntSock; must succeed
//   send TEXT                       SendToserver; must succeed
//   intsock-fails HOST PORT NUMBER  IntSock fails with Err.Number NUMBER
//   send-fails NUMBER TEXT          SendToserver fails with Err.Number NUMBER
//   block-port PORT | unblock       another socket holds 127.0.0.1:PORT
//   wait-text SECONDS TEXT          pumps until Text1 shows exactly TEXT
//   check-window                    one window "自动报价", 486 x 183, top-most, no task bar button
//   check-picture                   the background picture's parts at their places
//   mark PATH                       writes PATH (the harness waits for it)
//   wait-closed SECONDS             pumps until the window is gone
//   clipboard TEXT | clipboard-empty  the clipboard's plain text
//   typelib                         the type information of the dispatch interface
//   bench COUNT                     prints arrival-to-Text1 times through the message loop
//   largest CAP BOUND_MS            the largest datagram (65,507 bytes, Latin and GBK): Text1 shows its
//                                   first CAP characters and no dispatch blocks longer than BOUND_MS
//   flood SECONDS RATE BOUND_MS     RATE answers a second for SECONDS: the loop keeps getting control
//                                   (no dispatch longer than BOUND_MS), and the answer after them is shown
//   await-file SECONDS PATH         pumps until PATH exists (the harness's turn is done)
//   hold-text SECONDS TEXT          pumps for SECONDS; Text1 must show TEXT throughout
//   com-uninitialize                CoUninitialize, as a host does at exit (the window may stay open)
//   module-loaded                   after a second of messages QUOLAN.dll is still mapped
//   module-unloaded SECONDS         pumps until QUOLAN.dll is no longer mapped
// The commands that answer (bench, largest, flood) act as the pricing server
// themselves: they point the window at a socket of their own with IntSock.
#include <winsock2.h>
#include <windows.h>
#include <oleauto.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/wine/message_loop.h"
#include "tests/wine/quote_window_probe.h"
#include "tests/wine/wide_text.h"

namespace {

constexpr wchar_t kTitle[] = L"自动报价";
bool g_failed = false;
IDispatch* g_object = nullptr;
SOCKET g_blocker = INVALID_SOCKET;
bool g_com_initialized = false;

void Report(bool passed, const std::string& what) {
  std::printf("%s %s\n", passed ? "ok" : "not ok", what.c_str());
  std::fflush(stdout);
  if (!passed) g_failed = true;
}

// Calls a method late bound with typed by-reference arguments, as VBA passes
// its variables; returns the HRESULT, the Err.Number and the description.
struct CallResult {
  HRESULT hr;
  long number;
  std::wstring description;
  VARTYPE result_type;
};
CallResult CallMethod(const wchar_t* name, std::vector<VARIANT> args_in_order) {
  CallResult r{E_FAIL, 0, L"", VT_EMPTY};
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  r.hr = g_object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(r.hr)) return r;
  std::reverse(args_in_order.begin(), args_in_order.end());
  DISPPARAMS params{args_in_order.data(), nullptr, static_cast<UINT>(args_in_order.size()), 0};
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO excep{};
  UINT arg_err = 0;
  r.hr = g_object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, &excep, &arg_err);
  r.result_type = result.vt;
  VariantClear(&result);
  if (r.hr == DISP_E_EXCEPTION) {
    // What VBA shows as Err.Number for a control-facility error.
    r.number = HRESULT_FACILITY(excep.scode) == FACILITY_CONTROL ? HRESULT_CODE(excep.scode) : excep.scode;
    if (excep.bstrDescription) r.description = excep.bstrDescription;
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
  }
  return r;
}

VARIANT RefTo(VARTYPE vt, void* p) {
  VARIANT v;
  VariantInit(&v);
  v.vt = static_cast<VARTYPE>(VT_BYREF | vt);
  v.byref = p;
  return v;
}

CallResult IntSock(const std::wstring& host, int port, bool* unchanged) {
  BSTR ips = SysAllocString(host.c_str());
  short ports = static_cast<short>(port);
  CallResult r = CallMethod(L"IntSock", {RefTo(VT_BSTR, &ips), RefTo(VT_I2, &ports)});
  *unchanged = host == ips && ports == static_cast<short>(port);
  SysFreeString(ips);
  return r;
}

CallResult Send(const std::wstring& text, bool* unchanged) {
  BSTR sinfo = SysAllocString(text.c_str());
  CallResult r = CallMethod(L"SendToserver", {RefTo(VT_BSTR, &sinfo)});
  *unchanged = text == sinfo;
  SysFreeString(sinfo);
  return r;
}

std::string Describe(const CallResult& r) {
  std::ostringstream s;
  s << "hr=0x" << std::hex << static_cast<unsigned long>(r.hr) << std::dec << " Err.Number=" << r.number << " \""
    << Utf8(r.description) << "\"";
  return s.str();
}

std::wstring ClipboardText(bool* present) {
  *present = false;
  std::wstring text;
  for (int attempt = 0; attempt < 50 && !OpenClipboard(nullptr); ++attempt) Sleep(20);
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data) {
    *present = true;
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void CheckTypeLibrary() {
  ITypeInfo* info = nullptr;
  HRESULT hr = g_object->GetTypeInfo(0, 0x409, &info);
  Report(SUCCEEDED(hr) && info, "the object describes its dispatch interface");
  if (!info) return;
  TYPEATTR* attr = nullptr;
  info->GetTypeAttr(&attr);
  wchar_t iid[40];
  StringFromGUID2(attr->guid, iid, 40);
  Report(std::wstring(iid) == L"{EC97CE46-2F7A-46C8-BBAE-9F6CACD45079}", "the interface is _WinQUOLANIACOM");
  struct Expected {
    const wchar_t* name;
    MEMBERID id;
    std::vector<VARTYPE> params;
  } expected[] = {{L"IntSock", 0x60030000, {VT_BYREF | VT_BSTR, VT_BYREF | VT_I2}},
                  {L"SendToserver", 0x60030001, {VT_BYREF | VT_BSTR}}};
  std::vector<std::wstring> seen;
  for (UINT i = 0; i < attr->cFuncs; ++i) {
    FUNCDESC* f = nullptr;
    if (FAILED(info->GetFuncDesc(i, &f))) continue;
    BSTR name = nullptr;
    info->GetDocumentation(f->memid, &name, nullptr, nullptr, nullptr);
    if (f->memid >= 0x60030000) {
      seen.push_back(name ? name : L"");
      for (const Expected& e : expected) {
        if (e.name != std::wstring(name ? name : L"")) continue;
        bool same = f->memid == e.id && f->cParams == static_cast<SHORT>(e.params.size()) &&
                    f->elemdescFunc.tdesc.vt == VT_VARIANT;
        for (SHORT p = 0; same && p < f->cParams; ++p) {
          const TYPEDESC& t = f->lprgelemdescParam[p].tdesc;
          same = t.vt == VT_PTR && t.lptdesc && static_cast<VARTYPE>(VT_BYREF | t.lptdesc->vt) == e.params[p];
        }
        Report(same, Utf8(e.name) + ": its dispatch identifier, by-reference parameters and Variant result");
      }
    }
    SysFreeString(name);
    info->ReleaseFuncDesc(f);
  }
  Report(seen == std::vector<std::wstring>{L"IntSock", L"SendToserver"}, "the methods in interface order");
  info->ReleaseTypeAttr(attr);
  ITypeLib* lib = nullptr;
  UINT index = 0;
  if (SUCCEEDED(info->GetContainingTypeLib(&lib, &index))) {
    TLIBATTR* la = nullptr;
    lib->GetLibAttr(&la);
    BSTR lib_name = nullptr;
    lib->GetDocumentation(-1, &lib_name, nullptr, nullptr, nullptr);
    Report(la->wMajorVerNum == 1 && la->wMinorVerNum == 0 && la->lcid == 0x409 &&
               std::wstring(lib_name ? lib_name : L"") == L"RADUVIvediva",
           "type library RADUVIvediva 1.0, locale 0x409");
    SysFreeString(lib_name);
    lib->ReleaseTLibAttr(la);
    lib->Release();
  }
  info->Release();
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(freq.QuadPart);
}

// A socket on 127.0.0.1 that the window is pointed at with IntSock, so that
// what it sends comes from the pricing server.
SOCKET ServerSocket() {
  SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int length = sizeof at;
  if (bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
    Report(false, "a pricing server socket on 127.0.0.1");
    closesocket(s);
    return INVALID_SOCKET;
  }
  bool unchanged = false;
  CallResult r = IntSock(L"127.0.0.1", ntohs(at.sin_port), &unchanged);
  if (r.hr != S_OK) Report(false, "IntSock points the window at the server socket (" + Describe(r) + ")");
  return s;
}

sockaddr_in QuolanPort() {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(6058);
  return to;
}

// The host's loop, measured: dispatches what arrives until done() or the
// deadline, and keeps the longest time one dispatch held the thread.
template <typename Done>
bool LoopUntil(DWORD deadline_ms, double* longest_dispatch, Done done) {
  const DWORD end = GetTickCount() + deadline_ms;
  while (!done()) {
    if (GetTickCount() > end) return false;
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      continue;
    }
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    QueryPerformanceCounter(&t1);
    *longest_dispatch = std::max(*longest_dispatch, Milliseconds(t0, t1));
  }
  return true;
}

// Times from sending a datagram from the server until Text1 shows it,
// through a GetMessage-style loop, and prints the median, 95th percentile
// and largest time in milliseconds.
void Bench(int count) {
  SOCKET s = ServerSocket();
  if (s == INVALID_SOCKET) return;
  sockaddr_in to = QuolanPort();
  std::vector<double> ms;
  for (int i = 0; i < count; ++i) {
    const std::string text = "bench " + std::to_string(i) + " \xb1\xa8\xbc\xdb";  // "报价" in GBK
    const std::wstring expected = Wide("bench " + std::to_string(i) + " 报价");
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    sendto(s, text.data(), static_cast<int>(text.size()), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    double longest = 0;
    const bool shown = LoopUntil(10000, &longest, [&] { return Text1Text() == expected; });
    QueryPerformanceCounter(&t1);
    if (!shown) {
      Report(false, "bench: answer " + std::to_string(i) + " shown");
      break;
    }
    ms.push_back(Milliseconds(t0, t1));
  }
  closesocket(s);
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  Report(ms.size() == static_cast<size_t>(count), "bench: every answer shown");
  // The figures are a measurement, not a check: they depend on the machine's load.
  std::printf("bench: %zu answers, median %.3f ms, p95 %.3f ms, max %.3f ms\n", ms.size(), ms[ms.size() / 2],
              ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], ms.back());
  std::fflush(stdout);
}

// The largest datagram UDP carries, once of Latin letters and once of GBK
// characters: Text1 shows the first `cap` characters of it, and no dispatch
// of the host's loop holds the thread longer than bound_ms.
void Largest(size_t cap, double bound_ms) {
  SOCKET s = ServerSocket();
  if (s == INVALID_SOCKET) return;
  sockaddr_in to = QuolanPort();
  struct Fill {
    const char* name;
    std::string bytes;
    std::wstring text;
  } fills[] = {{"Latin letters", "", L""}, {"GBK characters", "", L""}};
  const size_t kLargest = 65507;
  for (size_t i = 0; fills[0].bytes.size() < kLargest; ++i) {
    fills[0].bytes += static_cast<char>('a' + i % 26);
    fills[0].text += static_cast<wchar_t>(L'a' + i % 26);
  }
  while (fills[1].bytes.size() + 2 <= kLargest) {
    fills[1].bytes += "\xb1\xa8";  // 报
    fills[1].text += L'\x62a5';
  }
  fills[1].bytes += 'z';
  fills[1].text += L'z';
  for (Fill& f : fills) {
    const std::wstring expected = f.text.substr(0, cap);
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    const int sent = sendto(s, f.bytes.data(), static_cast<int>(f.bytes.size()), 0,
                            reinterpret_cast<sockaddr*>(&to), sizeof to);
    double longest = 0;
    const bool shown = LoopUntil(120000, &longest, [&] { return Text1Text() == expected; });
    QueryPerformanceCounter(&t1);
    char line[200];
    std::snprintf(line, sizeof line, "largest: %d bytes of %s, shown as %zu characters after %.1f ms, longest dispatch %.1f ms",
                  sent, f.name, Text1Text().size(), Milliseconds(t0, t1), longest);
    std::printf("%s\n", line);
    Report(sent == static_cast<int>(kLargest) && shown, std::string("the largest datagram of ") + f.name +
                                                         " shows its first " + std::to_string(cap) + " characters");
    std::snprintf(line, sizeof line, "the largest datagram of %s holds the host's thread at most %.0f ms (%.1f ms)",
                  f.name, bound_ms, longest);
    Report(shown && longest <= bound_ms, line);
  }
  closesocket(s);
}

struct FloodStream {
  SOCKET s;
  int seconds, rate;
  std::atomic<int> sent{0};
  std::atomic<bool> done{false};
};

// Sends seconds * rate datagrams "flood N" to 127.0.0.1:6058, keeping to the rate.
DWORD WINAPI SendFlood(void* p) {
  FloodStream& st = *static_cast<FloodStream*>(p);
  sockaddr_in to = QuolanPort();
  const DWORD start = GetTickCount();
  const int total = st.seconds * st.rate;
  for (int i = 0; i < total; ++i) {
    while (GetTickCount() - start < static_cast<DWORD>(static_cast<long long>(i) * 1000 / st.rate)) Sleep(1);
    const std::string text = "flood " + std::to_string(i);
    sendto(st.s, text.data(), static_cast<int>(text.size()), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ++st.sent;
  }
  st.done = true;
  return 0;
}

// A steady stream from the pricing server, sent by a thread of its own:
// the host's loop keeps getting control, and the last answer is shown.
void Flood(int seconds, int rate, double bound_ms) {
  SOCKET s = ServerSocket();
  if (s == INVALID_SOCKET) return;
  FloodStream stream{s, seconds, rate};
  HANDLE sender = CreateThread(nullptr, 0, &SendFlood, &stream, 0, nullptr);
  double longest = 0;
  LoopUntil(static_cast<DWORD>(seconds) * 1000 + 60000, &longest, [&] { return stream.done.load(); });
  WaitForSingleObject(sender, INFINITE);
  CloseHandle(sender);
  // What the stream left queued is read; then one more answer must be the one shown.
  LoopUntil(200, &longest, [] { return false; });
  const std::string end = "flood end";
  sockaddr_in to = QuolanPort();
  sendto(s, end.data(), static_cast<int>(end.size()), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  const bool shown = LoopUntil(30000, &longest, [&] { return Text1Text() == L"flood end"; });
  closesocket(s);
  char line[200];
  std::snprintf(line, sizeof line, "flood: %d answers in %d s, longest dispatch %.1f ms, Text1 shows \"%s\"",
                stream.sent.load(), seconds, longest, Utf8(Text1Text()).c_str());
  std::printf("%s\n", line);
  Report(shown, "after a stream of answers the next answer is shown");
  std::snprintf(line, sizeof line, "a stream of %d answers a second lets the host's loop run (longest dispatch %.1f ms, bound %.0f ms)",
                rate, longest, bound_ms);
  Report(longest <= bound_ms, line);
}

bool QuolanMapped() { return GetModuleHandleW(L"QUOLAN.dll") != nullptr; }

void Run(const std::string& command, std::istringstream& rest) {
  std::string remainder;
  auto tail = [&]() {
    std::getline(rest, remainder);
    if (!remainder.empty() && remainder[0] == ' ') remainder.erase(0, 1);
    return Wide(remainder);
  };
  if (command == "create") {
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(L"RADUVIvediva.WinQUOLANIACOM", &clsid);
    if (SUCCEEDED(hr))
      hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&g_object));
    Report(SUCCEEDED(hr), "the object is created by its ProgID");
  } else if (command == "release") {
    if (g_object) g_object->Release();
    g_object = nullptr;
    Report(true, "the object is released");
  } else if (command == "intsock" || command == "intsock-fails") {
    std::string host;
    int port = 0;
    long number = 0;
    rest >> host >> port;
    if (command == "intsock-fails") rest >> number;
    bool unchanged = false;
    CallResult r = IntSock(Wide(host), port, &unchanged);
    if (command == "intsock")
      Report(r.hr == S_OK && r.result_type == VT_EMPTY && unchanged,
             "IntSock " + host + " " + std::to_string(port) + " returns Empty, arguments unchanged (" + Describe(r) + ")");
    else
      Report(r.hr == DISP_E_EXCEPTION && r.number == number && !r.description.empty(),
             "IntSock fails with Err.Number " + std::to_string(number) + " (" + Describe(r) + ")");
  } else if (command == "send") {
    bool unchanged = false;
    CallResult r = Send(tail(), &unchanged);
    Report(r.hr == S_OK && r.result_type == VT_EMPTY && unchanged,
           "SendToserver " + remainder + " returns Empty, argument unchanged (" + Describe(r) + ")");
  } else if (command == "send-fails") {
    long number = 0;
    rest >> number;
    bool unchanged = false;
    CallResult r = Send(tail(), &unchanged);
    Report(r.hr == DISP_E_EXCEPTION && r.number == number && !r.description.empty() && !QuoteWindow(),
           "SendToserver fails with Err.Number " + std::to_string(number) + " and shows nothing (" + Describe(r) + ")");
  } else if (command == "block-port") {
    int port = 0;
    rest >> port;
    g_blocker = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(static_cast<u_short>(port));
    Report(bind(g_blocker, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0,
           "another socket holds 127.0.0.1:" + std::to_string(port));
  } else if (command == "unblock") {
    closesocket(g_blocker);
    g_blocker = INVALID_SOCKET;
    Report(true, "the other socket lets go of its port");
  } else if (command == "wait-text") {
    int seconds = 0;
    rest >> seconds;
    const std::wstring expected = tail();
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    while (Text1Text() != expected && GetTickCount() < end) PumpFor(50);
    Report(Text1Text() == expected, "Text1 shows \"" + remainder + "\" (it shows \"" + Utf8(Text1Text()) + "\")");
  } else if (command == "check-window") {
    int windows = 0;
    HWND w = nullptr;
    while ((w = FindWindowExW(nullptr, w, nullptr, kTitle)) != nullptr)
      if (IsWindowVisible(w)) ++windows;
    HWND q = QuoteWindow();
    RECT r{};
    if (q) GetWindowRect(q, &r);
    const LONG style = q ? GetWindowLongW(q, GWL_STYLE) : 0, ex = q ? GetWindowLongW(q, GWL_EXSTYLE) : 0;
    char line[200];
    std::snprintf(line, sizeof line, "one window titled 自动报价 (%d), %ld x %ld, top-most, no border, no task bar button",
                  windows, r.right - r.left, r.bottom - r.top);
    Report(windows == 1 && r.right - r.left == 486 && r.bottom - r.top == 183 && (ex & WS_EX_TOPMOST) &&
               (ex & WS_EX_TOOLWINDOW) && !(ex & WS_EX_APPWINDOW) && (style & WS_POPUP) && !(style & WS_CAPTION) &&
               !(style & WS_THICKFRAME),
           line);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - 486) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - 183) / 2;
    std::snprintf(line, sizeof line, "the window opens centred on the screen (at %ld,%ld)", r.left, r.top);
    Report(r.left == x && r.top == y, line);
    // Text1: borderless, multi-line, 宋体 10.5 point (14 pixels at 96 dpi) with the GB2312 character set.
    HWND text = Text1();
    LOGFONTW font{};
    HFONT handle = text ? reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)) : nullptr;
    if (handle) GetObjectW(handle, sizeof font, &font);
    const LONG text_style = text ? GetWindowLongW(text, GWL_STYLE) : 0;
    RECT tr{};
    if (text) GetWindowRect(text, &tr);
    Report(handle && std::wstring(font.lfFaceName) == L"宋体" && font.lfCharSet == GB2312_CHARSET &&
               font.lfHeight == -14 && (text_style & ES_MULTILINE) && !(text_style & WS_BORDER) &&
               !(GetWindowLongW(text, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) && tr.left - r.left == 15 &&
               tr.top - r.top == 42 && tr.right - tr.left == 454 && tr.bottom - tr.top == 94,
           "Text1: borderless, multi-line, 宋体 10.5 point GB2312, 454 x 94 at 15,42");
  } else if (command == "check-picture") {
    struct Spot {
      int x, y;
      COLORREF colour;
      const char* part;
    } spots[] = {{300, 12, RGB(22, 88, 176), "the blue title bar"},
                 {440, 5, RGB(196, 64, 52), "the close button under Label1"},
                 {11, 38, RGB(255, 255, 255), "the white panel round Text1"},
                 {100, 170, RGB(236, 236, 236), "the light grey footer"},
                 {400, 160, RGB(222, 222, 222), "the button under Label2"},
                 {3, 30, RGB(18, 115, 156), "the window's own colour between them"}};
    HWND q = QuoteWindow();
    HDC dc = q ? GetDC(q) : nullptr;
    for (const Spot& s : spots) {
      const COLORREF seen = dc ? GetPixel(dc, s.x, s.y) : CLR_INVALID;
      char line[160];
      std::snprintf(line, sizeof line, "%s at %d,%d (colour %06lx)", s.part, s.x, s.y, static_cast<unsigned long>(seen));
      Report(seen == s.colour, line);
    }
    if (dc) ReleaseDC(q, dc);
  } else if (command == "mark") {
    std::string path;
    std::getline(rest, path);
    path.erase(0, path.find_first_not_of(' '));
    std::ofstream(path) << "ready\n";
  } else if (command == "wait-closed") {
    int seconds = 0;
    rest >> seconds;
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    while (QuoteWindow() && GetTickCount() < end) PumpFor(50);
    Report(!QuoteWindow(), "the window is closed");
  } else if (command == "clipboard" || command == "clipboard-empty") {
    bool present = false;
    const std::wstring text = ClipboardText(&present);
    if (command == "clipboard-empty")
      Report(!present, "the clipboard holds no text");
    else
      Report(present && text == tail(), "the clipboard holds \"" + Utf8(text) + "\"");
  } else if (command == "typelib") {
    CheckTypeLibrary();
  } else if (command == "bench") {
    int count = 0;
    rest >> count;
    Bench(count);
  } else if (command == "largest") {
    size_t cap = 0;
    double bound = 0;
    rest >> cap >> bound;
    Largest(cap, bound);
  } else if (command == "flood") {
    int seconds = 0, rate = 0;
    double bound = 0;
    rest >> seconds >> rate >> bound;
    Flood(seconds, rate, bound);
  } else if (command == "await-file") {
    int seconds = 0;
    rest >> seconds;
    std::string path;
    std::getline(rest, path);
    path.erase(0, path.find_first_not_of(' '));
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    auto exists = [&] { return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; };
    while (!exists() && GetTickCount() < end) PumpFor(50);
    Report(exists(), "the harness wrote " + path);
  } else if (command == "hold-text") {
    int seconds = 0;
    rest >> seconds;
    const std::wstring expected = tail();
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    std::wstring seen = Text1Text();
    while (seen == expected && GetTickCount() < end) {
      PumpFor(20);
      seen = Text1Text();
    }
    Report(seen == expected, "Text1 keeps showing \"" + remainder + "\" (it shows \"" + Utf8(seen) + "\")");
  } else if (command == "com-uninitialize") {
    CoUninitialize();
    g_com_initialized = false;
    Report(true, "COM is shut down on the host's thread");
  } else if (command == "module-loaded") {
    PumpFor(1000);  // the window keeps getting messages meanwhile
    PumpFor(0);
    Report(QuolanMapped(), "QUOLAN.dll stays mapped while its window is open");
  } else if (command == "module-unloaded") {
    int seconds = 0;
    rest >> seconds;
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    while (QuolanMapped() && GetTickCount() < end) PumpFor(50);
    Report(!QuolanMapped(), "QUOLAN.dll is unmapped once its window is gone");
  } else {
    Report(false, "unknown command " + command);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quote_host SCRIPT.txt\n");
    return 2;
  }
  g_com_initialized = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  WSADATA wsa;
  WSAStartup(MAKEWORD(2, 2), &wsa);
  std::ifstream script(argv[1]);
  std::string line;
  while (std::getline(script, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::printf("# %s\n", line.c_str());
    std::istringstream words(line);
    std::string command;
    words >> command;
    Run(command, words);
  }
  if (g_object) g_object->Release();
  WSACleanup();
  if (g_com_initialized) CoUninitialize();
  return g_failed ? 1 : 0;
}
