// Executes an install plan on Windows: each step tried on its own, failures skipped without a word.
#pragma once

#include <windows.h>

#include <vector>

#include "common/text.h"
#include "installer/install_plan.h"

namespace installer {

// The shell's copy of one path to another (FO_COPY, FOF_NOCONFIRMMKDIR only);
// the shell shows its own dialogs, and the outcome is not examined.
void ShellCopy(const common::Text& source, const common::Text& destination);

// Lets the window process its pending events 100 times in a row.
void PumpEvents();

// Runs the steps in order; `owner` owns the success message box.
void RunInstall(const std::vector<InstallStep>& steps, HWND owner);

}  // namespace installer
