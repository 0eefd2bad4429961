// The five CorelDRAW versions the add-in installs into, in their fixed order,
// with every key, folder and text detection and install take from them.
#pragma once

#include <array>
#include <optional>

#include "common/text.h"

namespace installer {

struct CorelVersion {
  const char16_t* list_entry;     // the entry List1 shows
  const char16_t* command_key;    // under HKEY_CLASSES_ROOT; its default value is the program command
  const char16_t* settings_key;   // under HKEY_CURRENT_USER; holds LastWorkspaceUsed
  const char16_t* payload;        // payload folder of the install folder; empty: none
  int colour_cut;                 // characters cut from the workspace folder for the colour folder
  const char16_t* ado_library;    // the database-access library of the system files
  const char16_t* success;        // the message after the install
};

inline constexpr int kVersionCount = 5;
enum VersionIndex { kDraw12 = 0, kDrawX3 = 1, kDrawX4 = 2, kDrawX5 = 3, kDrawX6 = 4 };

const std::array<CorelVersion, kVersionCount>& CorelVersions();

// The row whose list entry equals the text exactly (case-sensitive); none for
// a marked entry or an empty selection.
std::optional<int> VersionOfEntry(std::u16string_view entry);

}  // namespace installer
