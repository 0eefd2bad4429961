// Stands in for CorelDRAW through a long day of calls, in one process: creates
// "VORE.WSTD" and "RADUVIvediva.WinQUOLANIACOM" by their ProgIDs each round,
// calls late bound every call of the round script (the service object's round
// that `kvx run` soaks natively) and IntSock and SendToserver against a
// pricing peer of its own on 127.0.0.1, whose answer it waits for in Text1
// before closing the window by its cross or its copy label; message boxes are
// answered OK as they open. After the warm-up rounds it reports working set,
// private bytes, handles and GDI and USER objects, and again after the last
// round. It fails when memory grew by more than the bound per 1,000 calls,
// when handles or GUI objects grew, when an object the macro handed in stayed
// referenced, or when a round did not answer exactly as the first round that
// closed the window the same way.
// Usage: soak_host ROUND.kvx ROUNDS MAX_KB_PER_1000
#include <winsock2.h>
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "gui_process_usage.h"
#include "late_bound.h"
#include "tests/wine/message_loop.h"
#include "tests/wine/quote_window_probe.h"
#include "tests/wine/wide_text.h"

namespace {

constexpr int kWarmUpRounds = 10;
constexpr u_short kQuotePort = 6058;
// Where the quote window's labels are, in its client area: the cross (Label1)
// and the copy label (Label2).
constexpr POINT kCrossLabel{456, 11};
constexpr POINT kCopyLabel{434, 159};

// ---------------------------------------------------------------------------
// Message boxes: answered OK as they are activated, and written into the
// record of the call that showed them.

HHOOK g_hook = nullptr;
std::string* g_box_log = nullptr;
HWND g_box = nullptr;

// Runs inside the box's own message loop, once its texts are in place.
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (!g_box) return;
  wchar_t caption[256] = L"", text[1024] = L"";
  GetWindowTextW(g_box, caption, 256);
  // The box's text: the static control that holds one (the icon's has none).
  for (HWND child = GetWindow(g_box, GW_CHILD); child && !text[0]; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t child_class[32] = L"";
    GetClassNameW(child, child_class, 32);
    if (lstrcmpiW(child_class, L"Static") == 0) GetWindowTextW(child, text, 1024);
  }
  if (g_box_log) *g_box_log += " [box " + Utf8(caption) + ": " + Utf8(text) + "]";
  PostMessageW(g_box, WM_COMMAND, IDOK, 0);
  g_box = nullptr;
}

LRESULT CALLBACK WatchForBoxes(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_ACTIVATE) {
    HWND window = reinterpret_cast<HWND>(wparam);
    wchar_t cls[32] = L"";
    GetClassNameW(window, cls, 32);
    if (lstrcmpW(cls, L"#32770") == 0) {
      g_box = window;
      SetTimer(nullptr, 0, 10, AnswerBox);
    }
  }
  return CallNextHookEx(g_hook, code, wparam, lparam);
}

// ---------------------------------------------------------------------------
// An object of the macro's own, handed to the service object's object
// properties; it counts its references so a reference kept by the service
// object shows.

class MacroObject : public IDispatch {
 public:
  ULONG refs = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }  // lives on the stack
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
};

// ---------------------------------------------------------------------------
// The round script: one call a line, words separated by spaces, "..." for a
// word with spaces or an empty one (\" inside), "#" starting a comment.

std::vector<std::string> SplitLine(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '"') ++i;
        word += line[i];
      }
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(word);
  }
  return words;
}

struct Soak {
  std::vector<std::vector<std::string>> calls;
  std::map<std::wstring, Member> wstd_members;
  MacroObject macro_object;
  SOCKET peer = INVALID_SOCKET;
  u_short peer_port = 0;
  long calls_made = 0;
  long last_error = 0;  // of the latest quote call
};

// One line of the round on the service object; returns its record.
std::string CallLine(Soak& soak, IDispatch* w, const std::vector<std::string>& words) {
  std::wstring key = Wide(words[0]);
  CharLowerW(&key[0]);
  const auto found = soak.wstd_members.find(key);
  if (found == soak.wstd_members.end()) return words[0] + ": no such member";
  const Member& m = found->second;
  std::string record = words[0];
  g_box_log = &record;
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO excep{};
  HRESULT hr;
  ++soak.calls_made;
  if (words.size() == 3 && words[1] == "=") {
    // A property put: a text, or an object (the macro's own, or Nothing).
    DISPID put = DISPID_PROPERTYPUT;
    VARIANT value;
    VariantInit(&value);
    WORD flags = DISPATCH_PROPERTYPUT;
    if (m.putref) {
      value.vt = VT_DISPATCH;
      value.pdispVal = words[2] == "Nothing" ? nullptr : &soak.macro_object;
      flags = DISPATCH_PROPERTYPUTREF;
    } else {
      value.vt = VT_BSTR;
      value.bstrVal = SysAllocString(Wide(words[2]).c_str());
    }
    DISPPARAMS params{&value, &put, 1, 1};
    hr = w->Invoke(m.id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, nullptr, &excep, nullptr);
    if (value.vt == VT_BSTR) VariantClear(&value);
    record += " = " + words[2];
  } else if (!m.method) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    hr = w->Invoke(m.id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, &excep, nullptr);
  } else {
    std::deque<Argument> args;
    for (size_t i = 1; i < words.size() && i - 1 < m.params.size(); ++i) {
      Argument& a = args.emplace_back();
      a.type = m.params[i - 1];
      const std::string& word = words[i];
      switch (a.type) {
        case VT_BSTR: a.text = SysAllocString(Wide(word).c_str()); break;
        case VT_BOOL: a.boolean = word == "True" ? VARIANT_TRUE : VARIANT_FALSE; break;
        case VT_I2: a.i2 = static_cast<short>(std::strtol(word.c_str(), nullptr, 10)); break;
        case VT_I4: a.i4 = std::strtol(word.c_str(), nullptr, 10); break;
        case VT_R4: a.r4 = std::strtof(word.c_str(), nullptr); break;
        case VT_R8: a.r8 = std::strtod(word.c_str(), nullptr); break;
        default: break;  // "()": an array not yet dimensioned
      }
    }
    std::vector<VARIANT> passed;
    for (auto it = args.rbegin(); it != args.rend(); ++it) passed.push_back(it->ByRef());
    DISPPARAMS params{passed.data(), nullptr, static_cast<UINT>(passed.size()), 0};
    hr = w->Invoke(m.id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, &excep, nullptr);
    for (Argument& a : args)
      if (a.type == (VT_ARRAY | VT_VARIANT)) record += " " + DescribeArray(a.array);
  }
  g_box_log = nullptr;
  if (hr == DISP_E_EXCEPTION) {
    record += " -> error " + std::to_string(excep.scode) + " " + Utf8(excep.bstrDescription ? excep.bstrDescription : L"");
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
  } else if (FAILED(hr)) {
    record += " -> failed " + std::to_string(hr);
  } else if (result.vt != VT_EMPTY) {
    record += " -> " + Describe(result);
  }
  VariantClear(&result);
  return record;
}

IDispatch* Create(const wchar_t* prog_id) {
  CLSID clsid;
  IDispatch* object = nullptr;
  if (SUCCEEDED(CLSIDFromProgID(prog_id, &clsid)))
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&object));
  return object;
}

std::string ServiceRound(Soak& soak) {
  IDispatch* w = Create(L"VORE.WSTD");
  if (!w) return "VORE.WSTD cannot be created";
  if (soak.wstd_members.empty()) soak.wstd_members = DescribeMembers(w);
  std::string record;
  for (const auto& words : soak.calls) record += CallLine(soak, w, words) + "\n";
  // The macro's own object in an object property, held until the service
  // object goes.
  record += CallLine(soak, w, {"mstream", "=", "macro's object"}) + "\n";
  w->Release();
  // The object let go of what the macro handed it.
  if (soak.macro_object.refs != 1)
    record += "the macro's object keeps " + std::to_string(soak.macro_object.refs - 1) + " references\n";
  return record;
}

// ---------------------------------------------------------------------------
// The quote popup's round.

HRESULT CallQuote(Soak& soak, IDispatch* q, const wchar_t* name, std::vector<VARIANT> args_in_order) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  HRESULT hr = q->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  std::vector<VARIANT> passed(args_in_order.rbegin(), args_in_order.rend());
  DISPPARAMS params{passed.data(), nullptr, static_cast<UINT>(passed.size()), 0};
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO excep{};
  ++soak.calls_made;
  hr = q->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, &excep, nullptr);
  // The Err.Number a macro sees for a control's error.
  soak.last_error = hr == DISP_E_EXCEPTION ? HRESULT_CODE(excep.scode) : 0;
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrHelpFile);
  VariantClear(&result);
  return hr;
}

template <typename Done>
bool PumpUntil(Done done, DWORD seconds) {
  const DWORD end = GetTickCount() + seconds * 1000;
  while (!done() && GetTickCount() < end) PumpFor(20);
  return done();
}

// IntSock, SendToserver, the peer's answer shown in Text1, then the window
// closed by a click on its cross (even rounds) or its copy label (odd ones,
// the clipboard then holding the answer), and SendToserver failing without
// its window.
std::string QuoteRound(Soak& soak, long round) {
  IDispatch* q = Create(L"RADUVIvediva.WinQUOLANIACOM");
  if (!q) return "RADUVIvediva.WinQUOLANIACOM cannot be created\n";
  std::string record;
  BSTR ips = SysAllocString(L"127.0.0.1");
  short ports = static_cast<short>(soak.peer_port);
  VARIANT ip_ref, port_ref;
  VariantInit(&ip_ref);
  VariantInit(&port_ref);
  ip_ref.vt = VT_BYREF | VT_BSTR;
  ip_ref.pbstrVal = &ips;
  port_ref.vt = VT_BYREF | VT_I2;
  port_ref.piVal = &ports;
  HRESULT hr = CallQuote(soak, q, L"IntSock", {ip_ref, port_ref});
  // Port 6058 is one per machine: while another program holds it, IntSock
  // fails with "Address in use" (10048). That is the machine's state, not
  // the round's: wait for the port (two minutes at most).
  for (int waited = 0; hr == DISP_E_EXCEPTION && soak.last_error == 10048 && waited < 120; ++waited) {
    if (waited == 0) std::fprintf(stderr, "round %ld: port 6058 is taken; waiting for it\n", round + 1);
    PumpFor(1000);
    hr = CallQuote(soak, q, L"IntSock", {ip_ref, port_ref});
  }
  SysFreeString(ips);
  record += "IntSock " + std::to_string(hr) + " " + std::to_string(soak.last_error) + "\n";

  const std::wstring request = L"名片 铜版纸300g 2000张 双面";
  BSTR sinfo = SysAllocString(request.c_str());
  VARIANT sinfo_ref;
  VariantInit(&sinfo_ref);
  sinfo_ref.vt = VT_BYREF | VT_BSTR;
  sinfo_ref.pbstrVal = &sinfo;
  hr = CallQuote(soak, q, L"SendToserver", {sinfo_ref});
  SysFreeString(sinfo);
  record += "SendToserver " + std::to_string(hr) + " " + std::to_string(soak.last_error) + "\n";

  // The pricing peer: the request in GBK from port 6058, answered there.
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(soak.peer, &readable);
  timeval wait{10, 0};
  char buffer[2048];
  sockaddr_in from{};
  int from_size = sizeof from;
  int n = select(0, &readable, nullptr, nullptr, &wait) == 1
              ? recvfrom(soak.peer, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &from_size)
              : -1;
  const bool request_ok = n >= 0 && std::string(buffer, static_cast<size_t>(n)) == Gbk(request) &&
                          ntohs(from.sin_port) == kQuotePort;
  record += std::string("the peer receives the request in GBK from port 6058: ") + (request_ok ? "yes" : "no") + "\n";
  const std::wstring answer = L"报价：" + request;
  const std::string answer_bytes = Gbk(answer);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(kQuotePort);
  sendto(soak.peer, answer_bytes.data(), static_cast<int>(answer_bytes.size()), 0, reinterpret_cast<sockaddr*>(&to),
         sizeof to);
  const bool shown = PumpUntil([&] { return Text1Text() == answer; }, 10);
  record += std::string("Text1 shows the answer: ") + (shown ? "yes" : "no") + "\n";

  const bool copy = round % 2 == 1;
  HWND window = QuoteWindow();
  const POINT at = copy ? kCopyLabel : kCrossLabel;
  if (window) {
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }
  const bool closed = PumpUntil([] { return QuoteWindow() == nullptr; }, 10);
  record += std::string(copy ? "the copy label" : "the cross") + " closes the window: " + (closed ? "yes" : "no") + "\n";
  if (copy) {
    std::wstring copied;
    for (int attempt = 0; attempt < 50 && !OpenClipboard(nullptr); ++attempt) Sleep(20);
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      copied = static_cast<const wchar_t*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    record += std::string("the clipboard holds the answer: ") + (copied == answer ? "yes" : "no") + "\n";
  }
  // With the window closed there is no peer: the call fails as the macro sees it.
  sinfo = SysAllocString(request.c_str());
  hr = CallQuote(soak, q, L"SendToserver", {sinfo_ref});
  SysFreeString(sinfo);
  record += "SendToserver after the window closed " + std::to_string(hr) + " " + std::to_string(soak.last_error) + "\n";
  q->Release();
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: soak_host ROUND.kvx ROUNDS MAX_KB_PER_1000\n");
    return 2;
  }
  const long rounds = std::atol(argv[2]);
  const double bound_kb = std::atof(argv[3]);
  Soak soak;
  std::ifstream script(argv[1]);
  std::string line;
  while (std::getline(script, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words = SplitLine(line);
    if (!words.empty()) soak.calls.push_back(words);
  }
  if (soak.calls.empty() || rounds < 1) {
    std::fprintf(stderr, "no calls in %s, or ROUNDS is not a count\n", argv[1]);
    return 2;
  }

  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  WSADATA wsa;
  WSAStartup(MAKEWORD(2, 2), &wsa);
  g_hook = SetWindowsHookExW(WH_CBT, WatchForBoxes, nullptr, GetCurrentThreadId());
  soak.peer = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof at;
  bind(soak.peer, reinterpret_cast<sockaddr*>(&at), sizeof at);
  getsockname(soak.peer, reinterpret_cast<sockaddr*>(&at), &size);
  soak.peer_port = ntohs(at.sin_port);

  int status = 0;
  // Even and odd rounds close the quote window each their own way: each round
  // answers as the first round of its kind.
  std::string first[2];
  Usage start;
  long calls_at_start = 0;
  const DWORD started = GetTickCount();
  for (long round = 0; round < kWarmUpRounds + rounds; ++round) {
    const std::string record = ServiceRound(soak) + QuoteRound(soak, round);
    std::string& reference = first[round % 2];
    if (reference.empty()) {
      reference = record;
      std::printf("round %ld:\n%s", round + 1, record.c_str());
    } else if (record != reference) {
      std::printf("not ok: round %ld answered otherwise than round %ld:\n%s", round + 1, round % 2 + 1,
                  record.c_str());
      status = 1;
      break;
    }
    if (round + 1 == kWarmUpRounds) {
      start = MeasureUsage();
      calls_at_start = soak.calls_made;
    }
  }
  if (status != 0 && calls_at_start == 0) return status;  // stopped before the warm-up ended: no figures
  const Usage end = MeasureUsage();
  const long calls = soak.calls_made - calls_at_start;
  std::printf("%ld rounds after %d to warm up: %ld calls (%ld a round), %lu s in all\n", rounds, kWarmUpRounds, calls,
              calls / rounds, (GetTickCount() - started) / 1000);
  PrintUsage("start", start);
  PrintUsage("end", end);
  const double ws_per_1000 = (end.working_set_kb - start.working_set_kb) * 1000.0 / static_cast<double>(calls);
  const double private_per_1000 = (end.private_kb - start.private_kb) * 1000.0 / static_cast<double>(calls);
  std::printf("growth per 1,000 calls: working set %.1f kB, private %.1f kB (bound %.1f kB); handles %+ld, GDI %+ld, "
              "USER %+ld\n",
              ws_per_1000, private_per_1000, bound_kb, end.handles - start.handles, end.gdi - start.gdi,
              end.user - start.user);
  if (ws_per_1000 > bound_kb || private_per_1000 > bound_kb) {
    std::printf("not ok: memory grows with the calls\n");
    status = 1;
  }
  if (end.handles > start.handles || end.gdi > start.gdi || end.user > start.user) {
    std::printf("not ok: handles or GUI objects grow with the calls\n");
    status = 1;
  }
  if (status == 0) std::printf("ok: flat, every round answered as the first\n");
  closesocket(soak.peer);
  UnhookWindowsHookEx(g_hook);
  WSACleanup();
  CoUninitialize();
  return status;
}
