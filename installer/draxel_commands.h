// What Draxel does on this machine, with or without its window: detection,
// an install with its record kept, and the command line's install and uninstall.
#pragma once

#include <windows.h>

#include "common/text.h"
#include "installer/detection.h"
#include "installer/draxel_command_line.h"
#include "installer/install_runner.h"

namespace installer {

// The folder that holds this program, without a trailing backslash.
common::Text ProgramFolder();

// Start-up detection from this machine's registry and folders.
Detection DetectOnThisMachine();

// Runs an install plan for `options.version` and keeps its record for the uninstall.
InstallRun InstallAndRecord(const std::vector<InstallStep>& steps, RunOptions options);

// Carries out a command-line install or uninstall (or reports a usage
// error) and returns Draxel's exit status. Failed steps are written, one a
// line in UTF-8, to the standard error output when there is one.
int RunDraxelCommand(const DraxelCommand& command);

}  // namespace installer
