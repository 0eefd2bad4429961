// The install of one CorelDRAW version as a list of steps: what Draxel's
// install click executes, in order, each step tried on its own.
#pragma once

#include <vector>

#include "common/text.h"
#include "installer/detection.h"

namespace installer {

enum class StepKind {
  kShellCopy,          // the shell's copy of a folder (or file), creating missing folders
  kCopyFile,           // a file copy that replaces the destination
  kCopyIfAbsent,       // a file copy only when nothing exists at the destination
  kPause,              // let the window process its events
  kSaveLastWorkspace,  // SaveString(HKEY_CURRENT_USER, key, "LastWorkspaceUsed", data)
  kShowSuccess,        // the success message, modal
  kRunScript,          // start a batch file minimised, without waiting
};

struct InstallStep {
  StepKind kind;
  common::Text source;  // copy source; the registry key; the message; the script
  common::Text target;  // copy destination; the registry data

  bool operator==(const InstallStep& o) const { return kind == o.kind && source == o.source && target == o.target; }
};

struct InstallContext {
  common::Text install_folder;  // A: the folder that holds Draxel.exe
  common::Text windows_dir;     // S: GetSysDir
  PerVersion workspace;         // W of each version
  PerVersion macro;             // G of each version
};

// The steps for a version. A version without a workspace folder (none
// recorded, or too short for the colour folder's cut) leaves out the steps
// that would write into the root of the current drive: the colour folder,
// the MirraPS folder and workspace file, and LastWorkspaceUsed.
std::vector<InstallStep> InstallPlan(int version, const InstallContext& ctx);

// The steps for List1's selected text: none unless it is exactly a version's entry.
std::vector<InstallStep> InstallPlanForSelection(std::u16string_view selected, const InstallContext& ctx);

}  // namespace installer
