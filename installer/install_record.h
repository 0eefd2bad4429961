// What Draxel's installs put in place for one CorelDRAW version, kept so that
// an uninstall removes exactly that, and the uninstall worked out from it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "common/text.h"
#include "installer/corel_versions.h"

namespace installer {

struct InstallRecord {
  // Files and folders an install created (nothing was there before), in the
  // order they were first created. Files an install replaced are not listed:
  // they were someone else's and stay.
  std::vector<common::Text> created;
  // LastWorkspaceUsed as the latest install wrote it, and the user's value
  // it replaced (nullopt: the value did not exist).
  std::optional<common::Text> workspace_written;
  std::optional<common::Text> workspace_before;

  bool operator==(const InstallRecord& o) const {
    return created == o.created && workspace_written == o.workspace_written && workspace_before == o.workspace_before;
  }
};

// One install's outcome, as the record needs it.
struct InstallOutcome {
  std::vector<common::Text> created;               // paths this install created
  bool wrote_workspace = false;                    // LastWorkspaceUsed written
  common::Text workspace_written;                  // the value written
  std::optional<common::Text> workspace_before;    // the value just before this install
};

// The record after one more install. A reinstall adds what it created and
// keeps the saved LastWorkspaceUsed when it found the value an earlier
// install wrote; a value the user chose in between is saved instead.
InstallRecord AfterInstall(std::optional<InstallRecord> record, const InstallOutcome& outcome);

using InstallRecords = std::array<std::optional<InstallRecord>, kVersionCount>;

struct UninstallPlan {
  // Run "regocx.bat /u" first: the COM libraries this version's install put
  // in the system folder go, and no other version's install still needs them.
  bool unregister = false;
  // Paths to remove, newest first (files before the folders that hold them).
  // A path another version's record also holds stays for that version, and
  // one that is not removable (IsRemovablePath) is never touched.
  std::vector<common::Text> remove;
  // LastWorkspaceUsed: restored to the saved value, or deleted when there
  // was none before, but only while it still holds what the install wrote
  // (a workspace the user chose since is left alone).
  enum class Workspace { kLeave, kRestore, kDelete } workspace = Workspace::kLeave;
  common::Text workspace_restore;
};

// Whether paths holds path (letters compared without case, as Windows does).
bool HoldsPath(const std::vector<common::Text>& paths, std::u16string_view path);

// Every path some version's record holds: what an install writes there
// counts as Draxel's even where it replaced an existing file.
std::vector<common::Text> RecordedPaths(const InstallRecords& records);

// Whether a path names one of the COM libraries regocx.bat registers.
bool IsComLibraryPath(std::u16string_view path);

// Whether an uninstall may remove the path: a full path (drive or network
// share) naming something below its root, with no empty, "." or ".." steps.
bool IsRemovablePath(std::u16string_view path);

// The uninstall of `version` from every version's record and the current
// LastWorkspaceUsed of `version` (nullopt: the value does not exist).
// `version`'s record must exist.
UninstallPlan PlanUninstall(int version, const InstallRecords& records,
                            const std::optional<common::Text>& current_workspace);

}  // namespace installer
