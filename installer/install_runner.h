// Executes an install plan on Windows: each step tried on its own; a failed
// step is skipped and reported, and what the install created is noted for
// the uninstall.
#pragma once

#include <windows.h>

#include <vector>

#include "common/text.h"
#include "installer/install_plan.h"
#include "installer/install_record.h"
#include "installer/step_failures.h"

namespace installer {

// The shell's copy of one path to another (FO_COPY, FOF_NOCONFIRMMKDIR, and
// no dialogs at all when `silent`). The shell's result: 0 when copied.
int ShellCopy(const common::Text& source, const common::Text& destination, bool silent = false);

// Lets the window process its pending events 100 times in a row.
void PumpEvents();

// The system's description of an error code, without its line end.
common::Text SystemReason(DWORD error);

struct RunOptions {
  HWND owner = nullptr;  // owns the message boxes; none when silent
  bool silent = false;   // no window, no box, no shell dialog, no pauses
  int version = -1;      // the version installed (for the warning box's header)
  std::vector<common::Text> recorded;  // paths Draxel's records already hold
};

struct InstallRun {
  // Failed steps up to the message, in order; then the registration script's.
  std::vector<StepFailure> failures;
  std::vector<StepFailure> script_failures;
  InstallOutcome outcome;
};

// Runs the steps in order. A source that is not in the install folder is
// skipped without a word (the print works ships what it has); every other
// failure is collected. The message step shows the version's success box
// when nothing failed before it, the warning box naming each failure
// otherwise. The registration script is awaited after the last step, with
// the window kept responsive, and a failure it reports (a non-zero exit
// status) gets a warning box of its own.
InstallRun RunInstall(const std::vector<InstallStep>& steps, const RunOptions& options);

// Runs install_folder\regocx\regocx.bat with `arguments` and waits for it;
// its failure, if any, is appended to `failures`.
void RunRegistrationScript(const common::Text& script, const common::Text& arguments, bool pump,
                           std::vector<StepFailure>& failures);

}  // namespace installer
