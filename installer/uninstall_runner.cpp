// The uninstall as Windows calls: regocx.bat /u, deletions, the registry.
#include "installer/uninstall_runner.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "installer/corel_versions.h"
#include "installer/install_runner.h"
#include "installer/installer_texts.h"
#include "installer/registry_helpers.h"
#include "installer/wide.h"

namespace installer {
namespace {

// Removes a file, or a folder with everything in it; the system's error code.
DWORD Remove(const common::Text& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) return ERROR_SUCCESS;  // already gone
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return DeleteFileW(Wide(path)) ? ERROR_SUCCESS : GetLastError();
  std::wstring from = std::wstring(Wide(path)) + L'\0';
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
  const int rc = SHFileOperationW(&op);
  if (rc == 0 && GetFileAttributesW(Wide(path)) == INVALID_FILE_ATTRIBUTES) return ERROR_SUCCESS;
  return rc != 0 ? static_cast<DWORD>(rc) : ERROR_DIR_NOT_EMPTY;
}

}  // namespace

UninstallRun RunUninstall(int version, const UninstallPlan& plan, const InstallRecord& record,
                          const common::Text& script, bool silent) {
  UninstallRun run;
  InstallRecord left;
  // Unregistered while the libraries are still there to answer.
  if (plan.unregister) RunRegistrationScript(script, u"/u", !silent, run.failures);
  const bool unregistered = run.failures.empty();
  for (const common::Text& path : plan.remove) {
    // A library whose unregistration failed stays, registered, for a retry.
    if (!unregistered && IsComLibraryPath(path)) {
      left.created.insert(left.created.begin(), path);
      continue;
    }
    const DWORD rc = Remove(path);
    if (rc == ERROR_SUCCESS) continue;
    run.failures.push_back({common::Text(kRemoveStep) + path, SystemReason(rc)});
    left.created.insert(left.created.begin(), path);
  }
  const common::Text key = CorelVersions()[version].settings_key;
  const common::Text what =
      common::Text(kRegistryStep) + u"HKEY_CURRENT_USER\\" + key + u"\\" + kLastWorkspaceValue;
  LONG rc = ERROR_SUCCESS;
  if (plan.workspace == UninstallPlan::Workspace::kRestore)
    rc = WriteStringValue(HKEY_CURRENT_USER, key, kLastWorkspaceValue, plan.workspace_restore);
  else if (plan.workspace == UninstallPlan::Workspace::kDelete)
    rc = DeleteValue(HKEY_CURRENT_USER, key, kLastWorkspaceValue);
  if (rc != ERROR_SUCCESS) {
    run.failures.push_back({what, SystemReason(static_cast<DWORD>(rc))});
    left.workspace_written = record.workspace_written;
    left.workspace_before = record.workspace_before;
  }
  if (!left.created.empty() || left.workspace_written) run.record = left;
  return run;
}

}  // namespace installer
