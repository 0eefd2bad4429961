// Draxel without its window: the silent install, the uninstall and the usage
// message; and the install with its record, which the window uses too.
#include "installer/draxel_commands.h"

#include <string>

#include "common/sys_dir.h"
#include "installer/install_plan.h"
#include "installer/install_record_store.h"
#include "installer/installer_texts.h"
#include "installer/registry_helpers.h"
#include "installer/uninstall_runner.h"
#include "installer/wide.h"

namespace installer {
namespace {

constexpr char16_t kScript[] = u"\\regocx\\regocx.bat";

HKEY RootKey(RegistryRoot root) { return root == RegistryRoot::kClassesRoot ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER; }

// Writes each failure as a line to the standard error output, if there is one
// (a GUI program has one only when its starter handed it over, as a
// redirection does: "Draxel.exe /silent X4 2>draxel.log").
void WriteFailures(const std::vector<StepFailure>& failures) {
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (err == nullptr || err == INVALID_HANDLE_VALUE) return;
  for (const StepFailure& f : failures) {
    const std::string line = common::ToUtf8(f.what + kReasonSeparator + common::Replace(f.reason, u"\r\n", u" ")) + "\r\n";
    DWORD written = 0;
    WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  }
}

void Box(bool silent, const common::Text& text, UINT icon) {
  if (!silent) MessageBoxW(nullptr, Wide(text), Wide(kProgramTitle), MB_OK | icon);
}

int SilentInstall(int version) {
  const Detection found = DetectOnThisMachine();
  // The same guard as the window's: only a version listed under its plain entry.
  const common::Text entry = CorelVersions()[version].list_entry;
  bool listed = false;
  for (const common::Text& e : found.entries) listed = listed || e == entry;
  if (!listed) {
    WriteFailures({{entry, kNotReady}});
    return kExitNotInstalled;
  }
  const InstallContext ctx{ProgramFolder(), common::GetSysDir(), found.workspace, found.macro};
  RunOptions options;
  options.silent = true;
  options.version = version;
  const InstallRun run = InstallAndRecord(InstallPlan(version, ctx), options);
  WriteFailures(run.failures);
  WriteFailures(run.script_failures);
  return run.failures.empty() && run.script_failures.empty() ? kExitDone : kExitStepFailed;
}

int Uninstall(int version, bool silent) {
  const InstallRecords records = LoadInstallRecords();
  const common::Text entry = CorelVersions()[version].list_entry;
  if (!records[version]) {
    WriteFailures({{entry, kNothingRecorded}});
    Box(silent, entry + kNothingRecorded, MB_ICONINFORMATION);
    return kExitNotInstalled;
  }
  const UninstallPlan plan = PlanUninstall(
      version, records, ReadStringValue(HKEY_CURRENT_USER, CorelVersions()[version].settings_key, kLastWorkspaceValue));
  const UninstallRun run = RunUninstall(version, plan, *records[version], ProgramFolder() + kScript, silent);
  if (run.record) SaveInstallRecord(version, *run.record);
  else DeleteInstallRecord(version);
  WriteFailures(run.failures);
  if (run.failures.empty()) {
    Box(silent, entry + kUninstalled, MB_ICONINFORMATION);
    return kExitDone;
  }
  Box(silent, FailureReport(UninstallFailedHeader(version), run.failures), MB_ICONWARNING);
  return kExitStepFailed;
}

}  // namespace

common::Text ProgramFolder() {
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  common::Text text = FromWide(path, n);
  const size_t slash = text.rfind(u'\\');
  return slash == common::Text::npos ? common::Text() : text.substr(0, slash);
}

Detection DetectOnThisMachine() {
  return Detect([](RegistryRoot root, const common::Text& path,
                   const common::Text& value) { return GetString(RootKey(root), path, value); },
                [](const common::Text& path) { return GetFileAttributesW(Wide(path)) != INVALID_FILE_ATTRIBUTES; });
}

InstallRun InstallAndRecord(const std::vector<InstallStep>& steps, RunOptions options) {
  InstallRecords records = LoadInstallRecords();
  options.recorded = RecordedPaths(records);
  InstallRun run = RunInstall(steps, options);
  if (!run.outcome.created.empty() || run.outcome.wrote_workspace || records[options.version]) {
    const InstallRecord record = AfterInstall(records[options.version], run.outcome);
    if (!(records[options.version] && record == *records[options.version]))
      SaveInstallRecord(options.version, record);
  }
  return run;
}

int RunDraxelCommand(const DraxelCommand& command) {
  switch (command.mode) {
    case DraxelMode::kInstall: return SilentInstall(command.version);
    case DraxelMode::kUninstall: return Uninstall(command.version, command.silent);
    case DraxelMode::kUsageError:
    case DraxelMode::kWindow: break;
  }
  WriteFailures({{u"Draxel.exe", kUsage}});
  Box(command.silent, kUsage, MB_ICONINFORMATION);
  return kExitUsage;
}

}  // namespace installer
