// Draxel's command line: the window without arguments, or an install or
// uninstall of one named version, with or without a window.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace installer {

enum class DraxelMode {
  kWindow,      // Form1, as the user starts it
  kInstall,     // /silent VERSION: installs without any window
  kUninstall,   // /uninstall VERSION: removes what the installs put in place
  kUsageError,  // anything else
};

struct DraxelCommand {
  DraxelMode mode = DraxelMode::kWindow;
  bool silent = false;  // no window and no message box at all
  int version = -1;     // the version table's row, for kInstall and kUninstall
};

// A version as an administrator names it: the list entry ("CorelDRAW X4"),
// its short name ("X4", "12"), or the program's major version ("14"); letters
// in any case. None for anything else.
std::optional<int> VersionOfName(std::u16string_view name);

// Switches start with "/" or "-" and are matched without case:
//   (none)                         kWindow
//   /silent VERSION                kInstall, silent
//   /uninstall VERSION             kUninstall, its outcome in a message box
//   /silent /uninstall VERSION     kUninstall, silent (either order)
// Anything else is kUsageError, silent when /silent was among the arguments.
DraxelCommand ParseDraxelCommandLine(const std::vector<common::Text>& args);

// Draxel's exit status: the outcome of a command-line install or uninstall.
enum DraxelExitStatus {
  kExitDone = 0,           // every step succeeded
  kExitStepFailed = 1,     // a step failed (each is reported)
  kExitUsage = 2,          // the command line is not understood
  kExitNotInstalled = 3,   // the version is not installed, lacks VBA, or holds nothing of Draxel's
};

}  // namespace installer
