// Executes the uninstall of one version on Windows: the registration
// script's "/u", the removals, LastWorkspaceUsed, and the record left after.
#pragma once

#include <vector>

#include "common/text.h"
#include "installer/install_record.h"
#include "installer/step_failures.h"

namespace installer {

struct UninstallRun {
  std::vector<StepFailure> failures;
  // The version's record afterwards: what could not be removed (so that a
  // second uninstall tries again); nullopt when nothing is left.
  std::optional<InstallRecord> record;
};

// `script` is the install folder's regocx.bat; `silent` runs without any
// dialog or pumping of window messages.
UninstallRun RunUninstall(int version, const UninstallPlan& plan, const InstallRecord& record,
                          const common::Text& script, bool silent);

}  // namespace installer
