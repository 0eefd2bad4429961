// Programs started with CreateProcess and watched through their process handle.
#include <windows.h>

#include "common/text.h"
#include "screen_capture/recognition/program_runner.h"

namespace screen_capture {

namespace {

std::wstring Wide(const std::string& utf8) {
  common::Text text = common::FromUtf8(utf8);
  return std::wstring(text.begin(), text.end());
}

// One argument as the C runtime's command-line parser reads it back.
std::wstring Quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

// This process's environment with the given variables set, as a Unicode block.
std::wstring EnvironmentBlock(const EnvironmentVariables& environment) {
  std::wstring block;
  wchar_t* strings = GetEnvironmentStringsW();
  for (const wchar_t* e = strings; e && *e; e += wcslen(e) + 1) {
    std::wstring entry = e;
    bool replaced = false;
    for (const auto& [name, value] : environment) {
      std::wstring prefix = Wide(name) + L"=";
      replaced = replaced || CompareStringOrdinal(entry.c_str(), static_cast<int>(prefix.size()), prefix.c_str(),
                                                  static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL;
    }
    if (!replaced) block.append(entry).push_back(L'\0');
  }
  if (strings) FreeEnvironmentStringsW(strings);
  for (const auto& [name, value] : environment) block.append(Wide(name) + L"=" + Wide(value)).push_back(L'\0');
  block.push_back(L'\0');
  return block;
}

class Win32Program : public RunningProgram {
 public:
  explicit Win32Program(HANDLE process) : process_(process) {
    // Under Wine a Linux program's handle is no process handle: waits fail at once.
    end_visible_ = WaitForSingleObject(process_, 0) != WAIT_FAILED;
  }
  ~Win32Program() override {
    Stop();
    if (process_) CloseHandle(process_);
  }

  std::optional<int> WaitForEnd(int milliseconds) override {
    if (status_) return status_;
    if (!end_visible_) {
      Sleep(static_cast<DWORD>(milliseconds));
      return std::nullopt;
    }
    if (WaitForSingleObject(process_, static_cast<DWORD>(milliseconds)) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 1;
    GetExitCodeProcess(process_, &code);
    return status_ = static_cast<int>(code);
  }

  bool EndVisible() const override { return end_visible_; }

  void Stop() override {
    if (status_ || !end_visible_) return;
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 1000);
    status_ = 1;
  }

 private:
  HANDLE process_;
  bool end_visible_ = true;
  std::optional<int> status_;
};

class Win32Runner : public ProgramRunner {
 public:
  std::unique_ptr<RunningProgram> Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                        const std::filesystem::path& working_folder,
                                        const EnvironmentVariables& environment) override {
    std::wstring command = Quoted(program.wstring());
    for (const auto& argument : arguments) command += L" " + Quoted(Wide(argument));
    std::wstring block = EnvironmentBlock(environment);

    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (nul != INVALID_HANDLE_VALUE) {
      startup.dwFlags = STARTF_USESTDHANDLES;
      startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
    }
    // "A child process inherits the error mode of its parent process"
    // (GetErrorMode, Microsoft's documentation): with SEM_NOGPFAULTERRORBOX a
    // crash ends tesseract at once instead of keeping it alive behind a
    // Windows Error Reporting box nobody sees.
    const UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    PROCESS_INFORMATION process{};
    BOOL started = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, nul != INVALID_HANDLE_VALUE,
                                  CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, block.data(),
                                  working_folder.c_str(), &startup, &process);
    SetErrorMode(old_mode);
    if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
    if (!started) return nullptr;
    if (process.hThread) CloseHandle(process.hThread);
    return std::make_unique<Win32Program>(process.hProcess);
  }

  unsigned long ProcessId() const override { return GetCurrentProcessId(); }
};

}  // namespace

std::unique_ptr<ProgramRunner> PlatformProgramRunner() { return std::make_unique<Win32Runner>(); }

}  // namespace screen_capture
