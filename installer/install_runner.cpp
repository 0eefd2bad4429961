// The install steps as Windows calls: shell copies, file copies, the registry,
// the success or warning message and the registration script.
#include "installer/install_runner.h"

#include <shellapi.h>

#include <memory>
#include <string>

#include "common/message_pump.h"
#include "installer/installer_texts.h"
#include "installer/registry_helpers.h"
#include "installer/script_process.h"
#include "installer/wide.h"

namespace installer {
namespace {

constexpr int kPumpPasses = 100;
// regsvr32 of a sound library takes a second; a script still running after
// this long is reported rather than waited for.
constexpr int kScriptSeconds = 120;

bool Exists(const common::Text& path) { return GetFileAttributesW(Wide(path)) != INVALID_FILE_ATTRIBUTES; }

common::Text Number(unsigned long n) {
  const std::string s = std::to_string(n);
  return common::Text(s.begin(), s.end());
}

}  // namespace

int ShellCopy(const common::Text& source, const common::Text& destination, bool silent) {
  // One path each, in a list that ends with two NULs.
  std::wstring from = std::wstring(Wide(source)) + L'\0';
  std::wstring to = std::wstring(Wide(destination)) + L'\0';
  SHFILEOPSTRUCTW op{};
  op.hwnd = nullptr;
  op.wFunc = FO_COPY;
  op.pFrom = from.c_str();
  op.pTo = to.c_str();
  op.fFlags = FOF_NOCONFIRMMKDIR;
  if (silent) op.fFlags |= FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
  const int rc = SHFileOperationW(&op);
  return rc != 0 ? rc : (op.fAnyOperationsAborted ? static_cast<int>(ERROR_CANCELLED) : 0);
}

void PumpEvents() {
  for (int i = 0; i < kPumpPasses; ++i) common::ProcessPendingMessages();
}

common::Text SystemReason(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  common::Text reason = n ? FromWide(text, n) : common::Text();
  if (text) LocalFree(text);
  while (!reason.empty() && (reason.back() == u'\r' || reason.back() == u'\n' || reason.back() == u' '))
    reason.pop_back();
  // Some codes have no text (the shell's own results among them): the number says it.
  return reason.empty() ? common::Text(kErrorCodeReason) + Number(error) : reason;
}

namespace {

common::Text ScriptStep(const common::Text& script, const common::Text& arguments) {
  return common::Text(kRunStep) + script + (arguments.empty() ? u"" : u" " + arguments);
}

// Starts the script; nullptr (and the failure noted) when it cannot start.
std::unique_ptr<ScriptProcess> StartScript(const common::Text& script, const common::Text& arguments,
                                           std::vector<StepFailure>& failures) {
  auto process = std::make_unique<ScriptProcess>();
  DWORD error = 0;
  if (process->Start(script, arguments, &error)) return process;
  failures.push_back({ScriptStep(script, arguments), SystemReason(error)});
  return nullptr;
}

void FinishScript(ScriptProcess& process, const common::Text& script, const common::Text& arguments, bool pump,
                  std::vector<StepFailure>& failures) {
  if (!process.Wait(kScriptSeconds, pump))
    failures.push_back({ScriptStep(script, arguments), kScriptTimeoutReason});
  else if (process.exit_status() != 0)
    failures.push_back(
        {ScriptStep(script, arguments), ScriptFailureReason(process.exit_status(), process.output())});
}

}  // namespace

void RunRegistrationScript(const common::Text& script, const common::Text& arguments, bool pump,
                           std::vector<StepFailure>& failures) {
  if (std::unique_ptr<ScriptProcess> process = StartScript(script, arguments, failures))
    FinishScript(*process, script, arguments, pump, failures);
}

InstallRun RunInstall(const std::vector<InstallStep>& steps, const RunOptions& options) {
  InstallRun run;
  const common::Text* script = nullptr;
  std::unique_ptr<ScriptProcess> process;
  const auto fail = [&](const InstallStep& step, DWORD error) {
    run.failures.push_back({StepDescription(step), SystemReason(error)});
  };
  // A copy's destination counts as Draxel's when nothing was there before,
  // or when an earlier install already made it Draxel's.
  const auto copied = [&](const InstallStep& step, bool existed) {
    if (!existed || HoldsPath(options.recorded, step.target)) run.outcome.created.push_back(step.target);
  };
  for (const InstallStep& step : steps) {
    switch (step.kind) {
      case StepKind::kShellCopy: {
        if (!Exists(step.source)) break;
        const bool existed = Exists(step.target);
        const int rc = ShellCopy(step.source, step.target, options.silent);
        if (rc != 0) fail(step, static_cast<DWORD>(rc));
        else copied(step, existed);
        break;
      }
      case StepKind::kCopyFile: {
        if (!Exists(step.source)) break;
        const bool existed = Exists(step.target);
        if (!CopyFileW(Wide(step.source), Wide(step.target), FALSE)) fail(step, GetLastError());
        else copied(step, existed);
        break;
      }
      case StepKind::kCopyIfAbsent:
        // The user's own settings: supplied, never recorded or removed.
        if (Exists(step.target) || !Exists(step.source)) break;
        if (!CopyFileW(Wide(step.source), Wide(step.target), TRUE)) fail(step, GetLastError());
        break;
      case StepKind::kPause:
        if (!options.silent) PumpEvents();
        break;
      case StepKind::kSaveLastWorkspace: {
        const std::optional<common::Text> before = ReadStringValue(HKEY_CURRENT_USER, step.source, kLastWorkspaceValue);
        const LONG rc = WriteStringValue(HKEY_CURRENT_USER, step.source, kLastWorkspaceValue, step.target);
        if (rc != ERROR_SUCCESS) {
          fail(step, static_cast<DWORD>(rc));
        } else {
          run.outcome.wrote_workspace = true;
          run.outcome.workspace_written = step.target;
          run.outcome.workspace_before = before;
        }
        break;
      }
      case StepKind::kShowSuccess:
        if (options.silent) break;
        if (run.failures.empty())
          MessageBoxW(options.owner, Wide(step.source), Wide(kProgramTitle), MB_OK | MB_ICONINFORMATION);
        else
          MessageBoxW(options.owner, Wide(FailureReport(InstallFailedHeader(options.version), run.failures)),
                      Wide(kProgramTitle), MB_OK | MB_ICONWARNING);
        break;
      case StepKind::kRunScript:
        // Started here, after the message; awaited once the last step is done.
        script = &step.source;
        process = StartScript(step.source, u"", run.script_failures);
        break;
    }
  }
  if (script) {
    if (process) FinishScript(*process, *script, u"", !options.silent, run.script_failures);
    if (!options.silent && !run.script_failures.empty())
      MessageBoxW(options.owner, Wide(FailureReport(InstallFailedHeader(options.version), run.script_failures)),
                  Wide(kProgramTitle), MB_OK | MB_ICONWARNING);
  }
  return run;
}

}  // namespace installer
