// Starting regocx.bat with its output piped back, and waiting for it.
#include "installer/script_process.h"

#include "common/message_pump.h"
#include "installer/wide.h"

namespace installer {

ScriptProcess::~ScriptProcess() {
  if (process_) CloseHandle(process_);
  if (output_) CloseHandle(output_);
}

bool ScriptProcess::Start(const common::Text& path, const common::Text& arguments, DWORD* error) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) {
    *error = GetLastError();
    return false;
  }
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  // A batch file started by CreateProcess runs in the command processor.
  std::wstring command = L"\"" + std::wstring(Wide(path)) + L"\"";
  if (!arguments.empty()) command += L" " + std::wstring(Wide(arguments));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  si.wShowWindow = SW_SHOWMINIMIZED;
  si.hStdInput = nul;
  si.hStdOutput = write;
  si.hStdError = write;
  PROCESS_INFORMATION pi{};
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  *error = started ? ERROR_SUCCESS : GetLastError();
  CloseHandle(write);
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
  if (!started) {
    CloseHandle(read);
    return false;
  }
  CloseHandle(pi.hThread);
  process_ = pi.hProcess;
  output_ = read;
  return true;
}

void ScriptProcess::Drain() {
  DWORD available = 0;
  while (PeekNamedPipe(output_, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    char buffer[4096];
    DWORD got = 0;
    if (!ReadFile(output_, buffer, sizeof buffer < available ? sizeof buffer : available, &got, nullptr) || got == 0)
      return;
    collected_.append(buffer, got);
  }
}

bool ScriptProcess::Wait(int seconds, bool pump) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  for (;;) {
    const DWORD left = static_cast<DWORD>(end > GetTickCount64() ? end - GetTickCount64() : 0);
    const DWORD slice = left < 100 ? left : 100;
    const DWORD woke = pump ? MsgWaitForMultipleObjects(1, &process_, FALSE, slice, QS_ALLINPUT)
                            : WaitForSingleObject(process_, slice);
    Drain();
    if (woke == WAIT_OBJECT_0) break;
    if (pump) common::ProcessPendingMessages();
    if (left == 0) return false;
  }
  Drain();
  GetExitCodeProcess(process_, &exit_status_);
  return true;
}

common::Text ScriptProcess::output() const {
  if (collected_.empty()) return {};
  const UINT cp = GetOEMCP();
  const int n = MultiByteToWideChar(cp, 0, collected_.data(), static_cast<int>(collected_.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(cp, 0, collected_.data(), static_cast<int>(collected_.size()), wide.data(), n);
  return FromWide(wide.data(), wide.size());
}

}  // namespace installer
