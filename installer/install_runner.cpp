// The install steps as Windows calls: shell copies, file copies, the registry,
// the success message and the registration script.
#include "installer/install_runner.h"

#include <shellapi.h>

#include "common/message_pump.h"
#include "installer/installer_texts.h"
#include "installer/registry_helpers.h"
#include "installer/wide.h"

namespace installer {
namespace {

constexpr int kPumpPasses = 100;

bool Exists(const common::Text& path) { return GetFileAttributesW(Wide(path)) != INVALID_FILE_ATTRIBUTES; }

// A batch file (or program) as its own process, minimised and active, not waited for.
void StartMinimised(const common::Text& path) {
  std::wstring command = L"\"" + std::wstring(Wide(path)) + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWMINIMIZED;
  PROCESS_INFORMATION pi{};
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
}

}  // namespace

void ShellCopy(const common::Text& source, const common::Text& destination) {
  // One path each, in a list that ends with two NULs.
  std::wstring from = std::wstring(Wide(source)) + L'\0';
  std::wstring to = std::wstring(Wide(destination)) + L'\0';
  SHFILEOPSTRUCTW op{};
  op.hwnd = nullptr;
  op.wFunc = FO_COPY;
  op.pFrom = from.c_str();
  op.pTo = to.c_str();
  op.fFlags = FOF_NOCONFIRMMKDIR;
  SHFileOperationW(&op);
}

void PumpEvents() {
  for (int i = 0; i < kPumpPasses; ++i) common::ProcessPendingMessages();
}

void RunInstall(const std::vector<InstallStep>& steps, HWND owner) {
  for (const InstallStep& step : steps) {
    switch (step.kind) {
      case StepKind::kShellCopy: ShellCopy(step.source, step.target); break;
      case StepKind::kCopyFile: CopyFileW(Wide(step.source), Wide(step.target), FALSE); break;
      case StepKind::kCopyIfAbsent:
        if (!Exists(step.target)) CopyFileW(Wide(step.source), Wide(step.target), TRUE);
        break;
      case StepKind::kPause: PumpEvents(); break;
      case StepKind::kSaveLastWorkspace:
        SaveString(HKEY_CURRENT_USER, step.source, kLastWorkspaceValue, step.target);
        break;
      case StepKind::kShowSuccess:
        MessageBoxW(owner, Wide(step.source), Wide(kProgramTitle), MB_OK | MB_ICONINFORMATION);
        break;
      case StepKind::kRunScript: StartMinimised(step.source); break;
    }
  }
}

}  // namespace installer
