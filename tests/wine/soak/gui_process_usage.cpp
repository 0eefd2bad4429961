// Working set, private bytes, handles, GDI and USER objects of this process.
#include "gui_process_usage.h"

#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <cstdio>
#include <vector>

// Wine answers GetGuiResources with 0. Its GDI handle table shows the live
// objects instead: GetObjectType on a handle value without its upper 16 bits
// finds the entry at that index whatever its generation (so found with Wine 8:
// a brush left undeleted per round shows as one more object per round).
static long CountGdiObjects() {
  long n = 0;
  for (ULONG_PTR index = 1; index < 0x10000; ++index)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++n;
  return n;
}

// Where GetProcessHandleCount has no answer (Wine): this process's entries
// in the system's handle list.
static DWORD CountOwnHandles() {
  using Query = LONG(WINAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return 0;
  std::vector<char> buffer(1 << 20);
  ULONG needed = 0;
  LONG status;
  while ((status = query(SystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed)) ==
             static_cast<LONG>(0xC0000004L) &&  // STATUS_INFO_LENGTH_MISMATCH
         buffer.size() < (64u << 20))
    buffer.resize(buffer.size() * 2);
  if (status != 0) return 0;
  const auto* info = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buffer.data());
  DWORD n = 0;
  for (ULONG i = 0; i < info->Count; ++i)
    if (info->Handle[i].OwnerPid == GetCurrentProcessId()) ++n;
  return n;
}

static BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++*reinterpret_cast<long*>(count);
  return TRUE;
}
static BOOL CALLBACK CountOwnWindows(HWND window, LPARAM count) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == GetCurrentProcessId()) {
    ++*reinterpret_cast<long*>(count);
    EnumChildWindows(window, CountChild, count);
  }
  return TRUE;
}
static long CountUserWindows() {
  long n = 0;
  EnumWindows(CountOwnWindows, reinterpret_cast<LPARAM>(&n));
  return n;
}

Usage MeasureUsage() {
  Usage u;
  PROCESS_MEMORY_COUNTERS_EX m{};
  m.cb = sizeof m;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&m), sizeof m);
  u.working_set_kb = static_cast<double>(m.WorkingSetSize) / 1024.0;
  // Wine leaves PrivateUsage at 0 and reports the process's private memory
  // as PagefileUsage, which Windows keeps equal to PrivateUsage.
  u.private_kb = static_cast<double>(m.PrivateUsage ? m.PrivateUsage : m.PagefileUsage) / 1024.0;
  DWORD handles = 0;
  if (!GetProcessHandleCount(GetCurrentProcess(), &handles) || handles == 0) handles = CountOwnHandles();
  u.handles = static_cast<long>(handles);
  u.gdi = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
  if (u.gdi == 0) u.gdi = CountGdiObjects();
  u.user = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
  if (u.user == 0) u.user = CountUserWindows();
  return u;
}

void PrintUsage(const char* when, const Usage& u) {
  std::printf("%s: working set %.0f kB, private %.0f kB, %ld handles, %ld GDI objects, %ld USER objects\n", when,
              u.working_set_kb, u.private_kb, u.handles, u.gdi, u.user);
  std::fflush(stdout);
}
