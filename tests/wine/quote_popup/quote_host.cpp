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
#include <winsock2.h>
#include <windows.h>
#include <oleauto.h>

#include <algorithm>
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

// Times from sending a datagram to 127.0.0.1:6058 until Text1 shows it,
// through a GetMessage-style loop, and prints the median, 95th percentile
// and largest time in milliseconds.
void Bench(int count) {
  SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(6058);
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  std::vector<double> ms;
  for (int i = 0; i < count; ++i) {
    const std::string text = "bench " + std::to_string(i) + " \xb1\xa8\xbc\xdb";  // "报价" in GBK
    const std::wstring expected = Wide("bench " + std::to_string(i) + " 报价");
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    sendto(s, text.data(), static_cast<int>(text.size()), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    bool shown = false;
    for (int spins = 0; spins < 2000 && !shown; ++spins) {
      MSG msg;
      if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      shown = Text1Text() == expected;
    }
    QueryPerformanceCounter(&t1);
    if (!shown) {
      Report(false, "bench: answer " + std::to_string(i) + " shown");
      break;
    }
    ms.push_back(1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart));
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
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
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
  CoUninitialize();
  return g_failed ? 1 : 0;
}
